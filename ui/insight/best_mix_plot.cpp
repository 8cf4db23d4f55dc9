// Drawing the front with Qt Charts.
#include "best_mix_plot.h"

#include <QChart>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "numbers.h"

namespace powermix {

namespace {

// Cheap to dear: green, yellow-green, yellow, orange, red.
const std::array<QColor, CostBands> BandColours = {QColor(0, 150, 60), QColor(140, 190, 40),
                                                   QColor(230, 200, 0), QColor(240, 130, 20),
                                                   QColor(210, 30, 30)};

QScatterSeries* AddMark(QChart& chart, const QString& name, const search::MixFigures& figures,
                        QScatterSeries::MarkerShape shape, const QColor& colour) {
    auto* series = new QScatterSeries;
    series->setName(name);
    series->setMarkerShape(shape);
    series->setMarkerSize(16);
    series->setColor(colour);
    series->setBorderColor(Qt::black);
    series->append(figures.co2_per_energy, figures.relative_deviation);
    chart.addSeries(series);
    return series;
}

}  // namespace

void DrawBestMixPlot(QChart& chart, const std::vector<search::MixResult>& front,
                     const std::optional<search::MixFigures>& ownMix,
                     const std::optional<search::MixFigures>& ownResult,
                     const BestMixPlotTexts& texts) {
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    double lowest = 0;
    double highest = 0;
    if (!front.empty()) {
        auto [low, high] = std::minmax_element(
            front.begin(), front.end(),
            [](const auto& a, const auto& b) { return a.figures.unit_cost < b.figures.unit_cost; });
        lowest = low->figures.unit_cost;
        highest = high->figures.unit_cost;
    }
    std::array<QScatterSeries*, CostBands> bands{};
    for (int b = 0; b < CostBands; ++b) {
        const auto [from, to] = CostBandBounds(b, lowest, highest);
        bands[b] = new QScatterSeries;
        bands[b]->setName(texts.costBand.arg(QString::fromStdString(FormatFixed(from, 0, 1)),
                                             QString::fromStdString(FormatFixed(to, 0, 1))));
        bands[b]->setMarkerSize(9);
        bands[b]->setColor(BandColours[b]);
        bands[b]->setBorderColor(BandColours[b].darker(140));
    }
    for (const search::MixResult& r : front) {
        bands[CostBand(r.figures.unit_cost, lowest, highest)]->append(r.figures.co2_per_energy,
                                                                      r.figures.relative_deviation);
    }
    for (QScatterSeries* band : bands) {
        chart.addSeries(band);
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
