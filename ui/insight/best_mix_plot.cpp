// Drawing the front with Qt Charts.
#include "best_mix_plot.h"

#include <QChart>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

namespace powermix {

namespace {

// Cheap to dear: green, yellow-green, yellow, orange, red.
const std::array<QColor, CostBands> BandColours = {QColor(0, 150, 60), QColor(140, 190, 40),
                                                   QColor(230, 200, 0), QColor(240, 130, 20),
                                                   QColor(210, 30, 30)};

// A series is added to the chart once its points are in: the chart sizes its axes then.
QScatterSeries* NewSeries(const QString& name, QScatterSeries::MarkerShape shape, qreal size,
                          const QColor& colour, const QColor& border) {
    auto* series = new QScatterSeries;
    series->setName(name);
    series->setMarkerShape(shape);
    series->setMarkerSize(size);
    series->setColor(colour);
    series->setBorderColor(border);
    return series;
}

void AddMark(QChart& chart, const QString& name, const search::MixFigures& figures,
             QScatterSeries::MarkerShape shape, const QColor& colour) {
    QScatterSeries* series = NewSeries(name, shape, 16, colour, Qt::black);
    series->append(figures.co2_per_energy, figures.relative_deviation);
    chart.addSeries(series);
}

// Each pick an outline of its own over its member's point, so the band's colour still shows.
QScatterSeries::MarkerShape PickShape(view::PickMark mark) {
    switch (mark) {
        case view::PickMark::LowestCo2:
            return QScatterSeries::MarkerShapeTriangle;
        case view::PickMark::LowestCost:
            return QScatterSeries::MarkerShapeRotatedRectangle;
        case view::PickMark::Balanced:
            break;
    }
    return QScatterSeries::MarkerShapeCircle;
}

}  // namespace

void DrawBestMixPlot(QChart& chart, const view::BestMixPlotView& plot,
                     const std::optional<search::MixFigures>& ownMix,
                     const std::optional<search::MixFigures>& ownResult,
                     const BestMixPlotTexts& texts) {
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    std::array<QScatterSeries*, CostBands> bands{};
    for (int b = 0; b < CostBands; ++b) {
        bands[b] =
            NewSeries(QString::fromStdString(plot.bandNames[b]), QScatterSeries::MarkerShapeCircle,
                      9, BandColours[b], BandColours[b].darker(140));
    }
    for (const view::BestMixPlotView::Member& m : plot.members) {
        bands[m.band]->append(m.at.co2, m.at.deviation);
    }
    for (QScatterSeries* band : bands) {
        chart.addSeries(band);
    }
    for (const view::BestMixPlotView::Pick& pick : plot.picks) {
        QScatterSeries* series = NewSeries(QString::fromStdString(pick.name), PickShape(pick.mark),
                                           20, Qt::transparent, Qt::black);
        QPen outline = series->pen();
        outline.setWidthF(2);
        series->setPen(outline);
        series->append(pick.at.co2, pick.at.deviation);
        chart.addSeries(series);
    }
    if (ownMix) {
        AddMark(chart, texts.ownMix, *ownMix, QScatterSeries::MarkerShapeRectangle, Qt::white);
    }
    if (ownResult) {
        AddMark(chart, texts.ownResult, *ownResult, QScatterSeries::MarkerShapeStar,
                QColor(40, 90, 220));
    }
    chart.setTitle(texts.title);
    chart.createDefaultAxes();
    const auto horizontal = chart.axes(Qt::Horizontal);
    const auto vertical = chart.axes(Qt::Vertical);
    if (!horizontal.isEmpty() && !vertical.isEmpty()) {
        horizontal.first()->setTitleText(texts.xTitle);
        vertical.first()->setTitleText(texts.yTitle);
        // A little room around the points, so the marks at the edges show whole.
        for (QAbstractAxis* axis : {horizontal.first(), vertical.first()}) {
            if (auto* values = qobject_cast<QValueAxis*>(axis)) {
                const double span = std::max(values->max() - values->min(), 1.0);
                // The figures are never negative: the room below stops at 0.
                const double low = values->min() >= 0 ? std::max(0.0, values->min() - span * 0.05)
                                                      : values->min() - span * 0.05;
                values->setRange(low, values->max() + span * 0.05);
                // Ticks at round values: the range widens to the nearest round bounds.
                values->applyNiceNumbers();
            }
        }
    }
}

}  // namespace powermix
