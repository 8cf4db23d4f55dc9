// What a chart panel draws: the axes with the scale and hour labels, then the curves of the
// checked series into the off-screen bitmap, which reaches the plot in one copy.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

#include "chart_image.h"
#include "chart_panel.h"
#include "chart_raster.h"
#include "colours.h"
#include "state.h"

namespace powermix {

namespace {

QRgb RgbOf(std::uint32_t bgr) {
    return FromBgr(bgr).rgb();
}

void WriteText(QPainter& painter, int left, int top, const QString& text) {
    // drawText takes the baseline, so the ascent is added to make `top` the upper edge of the
    // text.
    painter.drawText(left, top + painter.fontMetrics().ascent(), text);
}

/// `picture` at `ratio` device pixels to the pixel: every pixel repeated, so a line stays one
/// pixel of the layout wide and as sharp as at 1x.
QImage AtDevicePixels(const QImage& picture, qreal ratio) {
    // At ratio 1.5 a 400x200 picture becomes 600x300. The fast transformation picks existing
    // pixels and blends none, so no new colours appear along the lines.
    QImage dense = picture.scaled((QSizeF(picture.size()) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                  Qt::FastTransformation);
    // With the ratio set, a painter on this image works in layout pixels, so the 1x coordinates
    // still hold.
    dense.setDevicePixelRatio(ratio);
    return dense;
}

}  // namespace

void TSpPlot::Redraw() {
    // The scale is settled before anything is drawn, because the axis, its label and the curves
    // all read Scale and YScale. With AutoBox off, the scale last set stays.
    if (AutoBox->isChecked()) {
        UpdateScale();
    }
    AxesImage->Picture().fill(FromBgr(BackColour));
    CurveBitmap.fill(FromBgr(BackColour));
    DrawAxes();
    if (Stacked) {
        DrawStacked();
    } else {
        DrawLines();
    }
    {
        // The block ends the painter before DrawAtDevicePixels reads the plot picture.
        QPainter painter(&PlotImage->Picture());
        painter.drawImage(0, 0, CurveBitmap);
    }
    // Comes after the copy into PlotImage, since the dense plot is scaled up from that finished
    // picture.
    DrawAtDevicePixels();
    AxesImage->update();
    PlotImage->update();
}

void TSpPlot::DrawAxes() {
    QImage& surface = AxesImage->Picture();
    chart::ChartPen pen(surface);
    DrawAxisLines(pen);
    {
        // The painter is ended by its block before the pen goes on to draw the frame on the same
        // image.
        QPainter painter(&surface);
        DrawAxisTexts(painter);
    }
    DrawAxesFrame(pen, surface.size());
}

void TSpPlot::DrawAxisLines(chart::ChartPen& pen) const {
    pen.SetColour(qRgb(255, 255, 255));
    pen.MoveTo(OriginX, OriginY);
    // The hour axis ends at hour 23, the last of the day's hours counted from 0.
    pen.LineTo(chart::AxisHourX(23, XScale), OriginY);
    pen.MoveTo(OriginX, OriginY);
    pen.LineTo(OriginX, chart::AxisTopY(Scale, YScale));
}

void TSpPlot::DrawAxisTexts(QPainter& painter) {
    QFont font("Arial");
    font.setPointSize(9);
    painter.setFont(font);
    painter.setPen(QColor(Qt::white));
    const QFontMetrics metrics = painter.fontMetrics();

    const QString scaleText = QString::fromStdString(chart::ScaleLabel(Scale));
    // The edit box is filled from the same text as the axis label, so the two agree after each
    // drawing. A text typed into the box is overwritten here.
    ScaleEdit->setText(scaleText);
    WriteText(painter, chart::ScaleLabelLeft(metrics.horizontalAdvance(scaleText)),
              chart::ScaleLabelTop(Scale, YScale, metrics.height()), scaleText);

    const std::array<QString, HoursPerDay>& labels = HourLabels();
    // Every second hour is labelled, from 0 up to 22.
    for (int hour = 0; hour < HoursPerDay; hour += 2) {
        const QString& text = labels[hour];
        WriteText(painter, chart::HourLabelLeft(hour, XScale, metrics.horizontalAdvance(text)),
                  chart::HourLabelTop(metrics.height()), text);
    }
}

void TSpPlot::DrawAxesFrame(chart::ChartPen& pen, QSize size) const {
    pen.SetColour(qRgb(255, 255, 255));
    // In a picture 300 pixels wide the right side runs down column 298 of 0 to 299, and the left
    // side down column 2.
    const int right = size.width() - 2;
    const int bottom = size.height() - 2;
    pen.MoveTo(2, bottom);
    pen.LineTo(right, bottom);
    pen.LineTo(right, 2);
    pen.LineTo(2, 2);
    pen.LineTo(2, bottom);
}

void TSpPlot::DrawAtDevicePixels() {
    const qreal ratio = devicePixelRatioF();
    if (ratio <= 1) {
        // Null pictures make ChartImage paint the 1x picture, and drop any left from a denser
        // screen.
        AxesImage->SetDevicePicture({});
        PlotImage->SetDevicePicture({});
        return;
    }
    // The lines are the 1x lines with every pixel repeated; the texts are drawn anew at the
    // device pixels, where the same layout places them.
    QImage lines(AxesImage->Picture().size(), QImage::Format_RGB32);
    lines.fill(FromBgr(BackColour));
    chart::ChartPen pen(lines);
    DrawAxisLines(pen);
    DrawAxesFrame(pen, lines.size());
    QImage axes = AtDevicePixels(lines, ratio);
    {
        QPainter painter(&axes);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Texts go on after the enlargement, so the glyphs are formed at the device resolution
        // instead of being blown up with the lines.
        DrawAxisTexts(painter);
    }
    AxesImage->SetDevicePicture(std::move(axes));
    PlotImage->SetDevicePicture(AtDevicePixels(PlotImage->Picture(), ratio));
}

void TSpPlot::DrawLines() {
    const int count = SeriesCount();
    // Minute 125 falls in hour 2, so hours 0 to 2 are drawn. The cap keeps a clock at minute 1440,
    // hour 24, from reading past the last column of the table.
    const int last = std::min(m_state.SimMinute / 60, HoursPerDay - 1);
    chart::ChartPen pen(CurveBitmap);
    for (int k = 0; k < count; ++k) {
        // The list shows the entries in reverse: with three series, entry 0 sits in row 2. Here
        // DataRows is read by row but SeriesColours by entry, so both indices are needed. Entry 0
        // is drawn first, and later entries paint over it where curves cross.
        const int row = count - 1 - k;
        const int dataRow = DataRows[row];
        if (!RowChecked(row) || !chart::IsHourlyRow(dataRow)) {
            continue;
        }
        pen.SetColour(RgbOf(SeriesColours[k]));
        for (int hour = 0; hour <= last; ++hour) {
            const int x = chart::CurveX(hour);
            const int y = chart::LineY(m_state.HourlyPlantOutput[dataRow][hour], YScale);
            // At x 0 the pen is only moved, so no line joins the end of the previous series to the
            // start of this one.
            if (x == 0) {
                pen.MoveTo(x, y);
            } else {
                pen.LineTo(x, y);
            }
        }
    }
}

void TSpPlot::DrawStacked() {
    const int count = SeriesCount();
    // No cap is needed here: the hour loop below stops at the end of the day by itself, and `last`
    // is only compared with its counter.
    const int last = m_state.SimMinute / 60;
    const int bottom = CurveBitmap.height();

    // Which entries add to the pile, and in what colour; the swatches do not change while
    // the chart draws.
    std::array<bool, chart::MaxSeries> drawn{};
    std::array<std::uint32_t, chart::MaxSeries> colours{};
    for (int k = 0; k < count; ++k) {
        const int plant = DataRows[k];
        // The range check comes before the table and the colour lookup are indexed by plant; an
        // entry outside it is left out of the pile.
        drawn[k] = RowChecked(count - 1 - k) && plant >= 0 && plant < KindCount;
        colours[k] = drawn[k] ? ToBgr(m_kindColour(plant)) : 0xFFFFFF;
    }

    std::array<chart::StackPoint, ColourSlots> previous{};
    std::array<chart::StackPoint, ColourSlots> current{};
    chart::ChartPen pen(CurveBitmap);
    for (int hour = 0; hour < HoursPerDay; ++hour) {
        int level = 0;
        for (int k = 0; k < count; ++k) {
            if (drawn[k]) {
                // Levels are running sums from the bottom. Heights 10 and 5 with an unchecked
                // entry between them give the levels 10, 10 and 15, so the unchecked one adds no
                // band.
                level += chart::StackedHeight(m_state.HourlyPlantOutput[DataRows[k]][hour], YScale);
            }
            current[k] = {chart::CurveX(hour), level, colours[k]};
            // Hour 0 has no hour before it. Making both ends equal fails the x test below, so no
            // area is painted until hour 1.
            if (hour == 0) {
                previous[k] = current[k];
            }
        }
        if (hour <= last && previous[0].x < current[0].x) {
            // Each pixel column between the two hours is painted upwards. The pen goes on from the
            // level where the last entry ended, so an entry's colour covers only its own band. The
            // x of entry 0 serves for the whole pile, since the points of one hour share it.
            for (int x = previous[0].x; x <= current[0].x; ++x) {
                pen.MoveTo(x, bottom);
                for (int k = 0; k < count; ++k) {
                    pen.SetColour(RgbOf(current[k].colour));
                    pen.LineTo(x, bottom - chart::TruncPixel(
                                               chart::Interpolate(previous[k], current[k], x)));
                }
            }
        }
        // Copied even when the hour was not painted, so `previous` is the hour just before in the
        // next round.
        previous = current;
    }
}

}  // namespace powermix
