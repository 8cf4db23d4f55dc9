// What a chart panel draws: stacked areas, lines, axes and labels, read back from its images.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>
#include <vector>

#include "chart_image.h"
#include "chart_panel.h"
#include "chart_series.h"
#include "colours.h"
#include "qt_app.h"

namespace powermix {
namespace {

using namespace testing_charts;

// The alpha byte takes part in the comparisons, and QColor::rgb() returns it as 0xFF, so these
// constants carry it too.
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

// The argument holds blue in its high byte and red in its low one: 0x00FFFF is yellow, 0xFF00FF
// magenta and 0x0000FF red.
QRgb Rgb(std::uint32_t bgr) {
    return FromBgr(bgr).rgb();
}

class ChartDrawingTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    // The plot works on state itself, so a test may change state later and see the effect at the
    // next Redraw. The C locale keeps the hour labels independent of the machine's settings.
    ChartDrawingTest() {
        GiveKindColours(state);
        plot = std::make_unique<TSpPlot>(nullptr, state);
        plot->SetTimeLocale(QLocale::c());
    }

    const QImage& Plot() const { return plot->PlotImage->Picture(); }
    const QImage& Axes() const { return plot->AxesImage->Picture(); }
    QRgb At(int x, int y) const { return Plot().pixel(x, y); }

    /// True when no pixel of the curve area (296 × 199) holds anything but black.
    bool CurvesBlack() const {
        for (int y = 0; y < chart::CurveHeight; ++y) {
            for (int x = 0; x < chart::CurveWidth; ++x) {
                if (At(x, y) != Black) {
                    return false;
                }
            }
        }
        return true;
    }
    /// The right-most column of the curve area that holds anything but black, or −1.
    int LastPaintedColumn() const {
        // Scanning from the right lets the first painted pixel settle the answer.
        for (int x = chart::CurveWidth - 1; x >= 0; --x) {
            for (int y = 0; y < chart::CurveHeight; ++y) {
                if (At(x, y) != Black) {
                    return x;
                }
            }
        }
        return -1;
    }
    // Sets the hours that have not run yet as well; how far the curves go depends on SimMinute
    // alone.
    void Fill(int row, double value) { state.HourlyPlantOutput[row].fill(value); }

    // Declared before plot and so destroyed after it: the plot works on this object and must not
    // outlive it.
    SimState state;
    std::unique_ptr<TSpPlot> plot;
};

// Only completed hours count, so minute 59 is still hour 0 and paints nothing. The expected
// columns follow trunc(hour × 296 / 23): hour 5 gives 64 and hour 12 gives 154. Hour 23 gives 296,
// one past the curve area, so painting stops at 295, and the end of the day is held to hour 23.
TEST_F(ChartDrawingTest, StackedAreasReachTheColumnOfTheLastHourRun) {
    SetUpUpperChart(*plot);
    Fill(Nuclear, 800);
    Fill(Gas, 300);
    const struct {
        int minute;
        int lastColumn;
    } cases[] = {{0, -1},        {59, -1},       {60, 12},       {5 * 60 + 30, 64},
                 {12 * 60, 154}, {22 * 60, 283}, {23 * 60, 295}, {MinutesPerDay, 295}};
    for (const auto& c : cases) {
        state.SimMinute = c.minute;
        plot->Redraw();
        EXPECT_EQ(LastPaintedColumn(), c.lastColumn) << "minute " << c.minute;
    }
    // The plot's two right-most columns and its bottom row are never painted over.
    EXPECT_EQ(At(296, 100), White);
    EXPECT_EQ(At(297, 0), White);
    EXPECT_EQ(At(0, 199), White);
}

// A panel 200 pixels high at scale 1000 gives 0.2 pixels per unit. Nuclear's 60 pixels have their
// top at row 199 − 60 + 1 = 140, and Coal goes on from 139 up to 199 − 100 + 1 = 100.
TEST_F(ChartDrawingTest, StackedLayersPileUpInListOrderWithTheKindColours) {
    SetUpUpperChart(*plot);
    Fill(Nuclear, 300);  // bottom: 60 pixels at scale 1000
    Fill(Coal, 200);     // then 40 pixels
    state.SimMinute = 6 * 60;
    plot->Redraw();
    // The sum is exactly 500, yet the scale is 1000: a peak equal to a step takes the next one.
    // The pixel rows below hold for this scale only.
    ASSERT_EQ(plot->Scale, 1000);
    for (int x : {0, 40, 77}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(At(x, 198), Rgb(KindColours[Nuclear]));
        EXPECT_EQ(At(x, 140), Rgb(KindColours[Nuclear]));
        EXPECT_EQ(At(x, 139), Rgb(KindColours[Coal]));
        EXPECT_EQ(At(x, 100), Rgb(KindColours[Coal]));
        EXPECT_EQ(At(x, 99), Black);
    }
    EXPECT_EQ(At(78, 198), Black);  // hour 6 ends at column 77
}

// Worked for the three columns: x = 1 has level 8 and top row 192, x = 6 has level 50 and top row
// 150, x = 12 has level 100 and top row 100. Truncating the level, not rounding it, is what puts
// the first top at 192.
TEST_F(ChartDrawingTest, StackedSlopesRunStraightBetweenTheHours) {
    SetUpUpperChart(*plot);
    state.HourlyPlantOutput[Nuclear][0] = 0;
    state.HourlyPlantOutput[Nuclear][1] = 500;  // 100 pixels at scale 1000
    state.SimMinute = 60;
    plot->Redraw();
    ASSERT_EQ(plot->Scale, 1000);
    // Column x of the first stretch (0 .. 12) rises to a level of trunc(x × 100 / 12); a
    // level of n pixels fills the rows 199 − n + 1 .. 198.
    for (int x : {1, 6, 12}) {
        const int top = 200 - (x * 100) / 12;
        EXPECT_EQ(At(x, top), Rgb(KindColours[Nuclear])) << x;
        EXPECT_EQ(At(x, top - 1), Black) << x;
    }
    EXPECT_EQ(At(0, 198), Black);  // level 0 at hour 0
}

TEST_F(ChartDrawingTest, UncheckingEveryRowLeavesThePlotBlack) {
    SetUpUpperChart(*plot);
    FillSyntheticDay(state);
    plot->Redraw();
    // Shows that the day does paint something; without this the black plot at the end would prove
    // nothing about the check marks.
    ASSERT_FALSE(CurvesBlack());
    for (int row = 0; row < plot->RowCount(); ++row) {
        plot->SetRowChecked(row, false);
    }
    plot->Redraw();
    EXPECT_TRUE(CurvesBlack());
}

// The list runs from Reserve in row 0 to Nuclear in row 6, which makes Coal row 5. Had Coal still
// counted, the sum would be 500 and the scale 1000. Reserve stays checked with the value 0, so a
// layer without height must not leave even one row of its colour.
TEST_F(ChartDrawingTest, AnUncheckedLayerAddsNoHeightAndNeverShows) {
    SetUpUpperChart(*plot);
    Fill(Nuclear, 300);
    Fill(Coal, 200);
    Fill(Reserve, 0);
    state.SimMinute = MinutesPerDay;
    plot->SetRowChecked(5, false);  // Coal
    plot->Redraw();
    ASSERT_EQ(plot->Scale, 500);                              // 300 alone
    EXPECT_EQ(At(50, 199 - 119), Rgb(KindColours[Nuclear]));  // 120 pixels high
    EXPECT_EQ(At(50, 199 - 120), Black);  // no white from Coal or Reserve on top
}

// Coal must start from the base line, not from 400 below it: 250 at scale 500 is 100 pixels, rows
// 100 to 198.
TEST_F(ChartDrawingTest, StackedNegativesCountAsZero) {
    SetUpUpperChart(*plot);
    Fill(Nuclear, -400);
    Fill(Coal, 250);
    state.SimMinute = MinutesPerDay;
    plot->Redraw();
    ASSERT_EQ(plot->Scale, 500);
    EXPECT_EQ(At(30, 198), Rgb(KindColours[Coal]));
    EXPECT_EQ(At(30, 100), Rgb(KindColours[Coal]));
    EXPECT_EQ(At(30, 99), Black);
}

// With nothing positive the scale takes its smallest value, 100, at 2 pixels per unit. A value of
// −300 then lies 600 pixels under the base line, far outside the image.
TEST_F(ChartDrawingTest, LinesFallOutOfSightBelowZero) {
    SetUpLowerChart(*plot);
    Fill(HourlyStorage, -300);
    state.SimMinute = MinutesPerDay;
    plot->Redraw();
    EXPECT_EQ(plot->Scale, 100);
    EXPECT_TRUE(CurvesBlack());
}

TEST_F(ChartDrawingTest, ValuesAboveTheScaleAreClippedAtTheTop) {
    SetUpUpperChart(*plot);
    Fill(Nuclear, 400);
    Fill(Coal, 250);
    state.SimMinute = MinutesPerDay;
    plot->Redraw();
    ASSERT_EQ(plot->Scale, 1000);
    // The click turns the automatic scale off and redraws by itself, so the pixels can be read
    // without another Redraw.
    plot->ScaleArrowsClick(TSpPlot::ScaleButton::Down);  // 500: the sum 650 no longer fits
    ASSERT_EQ(plot->Scale, 500);
    EXPECT_EQ(At(100, 198), Rgb(KindColours[Nuclear]));
    EXPECT_EQ(At(100, 199 - 159), Rgb(KindColours[Nuclear]));  // 160 pixels high
    EXPECT_EQ(At(100, 199 - 160), Rgb(KindColours[Coal]));
    // The sum of 650 would need 260 pixels; the part that fits is still painted up to row 0.
    EXPECT_EQ(At(100, 0), Rgb(KindColours[Coal]));

    // The same panel now draws lines. Demand at 700 lies 280 pixels up and so above the image; a
    // line, unlike an area, leaves nothing in sight when it is clipped. The other two lines are at
    // zero and must not show either.
    SetUpLowerChart(*plot);
    Fill(HourlyDemand, 700);
    plot->Redraw();  // the manual scale of 500 stays
    ASSERT_EQ(plot->Scale, 500);
    EXPECT_TRUE(CurvesBlack());
}

// The three lines have the same value and cover one another, so the visible colour tells which was
// drawn last. Unchecking the top row uncovers the next one, while the rows left at 400 keep the
// scale, and with it y, unchanged.
TEST_F(ChartDrawingTest, LinesAreDrawnInListOrderSoTheTopRowLiesOnTop) {
    SetUpLowerChart(*plot);
    Fill(HourlyStorage, 400);
    Fill(HourlyDemand, 400);
    Fill(HourlyProduction, 400);
    state.SimMinute = MinutesPerDay;
    plot->Redraw();
    ASSERT_EQ(plot->Scale, 500);
    const int y = chart::LineY(400, plot->YScale);
    EXPECT_EQ(y, 39);
    EXPECT_EQ(At(150, y), White);  // storage, row 0
    plot->SetRowChecked(0, false);
    plot->Redraw();
    EXPECT_EQ(At(150, y), Rgb(0x00FFFF));  // demand, row 1
    plot->SetRowChecked(1, false);
    plot->Redraw();
    EXPECT_EQ(At(150, y), Rgb(0xFF00FF));  // production, row 2
}

// Different heights keep the lines apart: at 0.4 pixels per unit they lie at rows 159, 79 and 19.
// A mix-up of rows or colours would show at one of them.
TEST_F(ChartDrawingTest, EachLineShowsItsOwnRowInItsOwnColour) {
    SetUpLowerChart(*plot);
    Fill(HourlyStorage, 100);
    Fill(HourlyDemand, 300);
    Fill(HourlyProduction, 450);
    state.SimMinute = MinutesPerDay;
    plot->Redraw();
    ASSERT_EQ(plot->Scale, 500);
    EXPECT_EQ(At(150, chart::LineY(100, plot->YScale)), White);
    EXPECT_EQ(At(150, chart::LineY(300, plot->YScale)), Rgb(0x00FFFF));
    EXPECT_EQ(At(150, chart::LineY(450, plot->YScale)), Rgb(0xFF00FF));
}

TEST_F(ChartDrawingTest, LinesReachOnlyTheCurrentHour) {
    SetUpLowerChart(*plot);
    Fill(HourlyDemand, 250);
    state.SimMinute = 0;
    plot->Redraw();
    EXPECT_TRUE(CurvesBlack());  // hour 0 only moves to the first point

    state.SimMinute = 5 * 60;
    plot->Redraw();
    const int y = chart::LineY(250, plot->YScale);
    EXPECT_EQ(At(0, y), Rgb(0x00FFFF));
    EXPECT_EQ(At(63, y), Rgb(0x00FFFF));
    EXPECT_EQ(LastPaintedColumn(), 63);  // hour 5 is column 64, the end point left out

    // Minute 2040 would be hour 34; it is held to hour 23, whose point is column 296, and leaving
    // out the end point gives 295.
    state.SimMinute = MinutesPerDay + 600;  // the clock never takes the lines past hour 23
    plot->Redraw();
    EXPECT_EQ(LastPaintedColumn(), 295);
}

// The lookup's colour must replace the one from KindColours. Red for the other plants would give
// away a call with the wrong plant number.
TEST_F(ChartDrawingTest, StackedColoursAreTheSwatchesAtTheTimeOfDrawing) {
    SetUpUpperChart(*plot);
    Fill(Hydro, 300);
    state.SimMinute = MinutesPerDay;
    plot->SetKindColourLookup(
        [](int plant) { return plant == Hydro ? QColor(10, 20, 30) : QColor(Qt::red); });
    plot->Redraw();
    EXPECT_EQ(At(120, 198), qRgb(10, 20, 30));
}

// The axes image starts at (146, 10) in the panel and the plot at (202, 40), so the plot covers
// the axes image from (56, 30). Column 55 and row 230 are therefore the lines just outside its
// left and bottom edges.
TEST_F(ChartDrawingTest, AxesFrameAndScaleLabelBeforeTheDayHasRun) {
    SetUpUpperChart(*plot);
    plot->Redraw();
    EXPECT_EQ(plot->ScaleEdit->text(), "  100");
    EXPECT_TRUE(CurvesBlack());
    EXPECT_EQ(Axes().pixel(55, 230), White);
    EXPECT_EQ(Axes().pixel(339, 230), White);
    EXPECT_EQ(Axes().pixel(55, 31), White);
    EXPECT_EQ(Axes().pixel(54, 100), Black);
    EXPECT_EQ(Axes().pixel(2, 248), White);
    EXPECT_EQ(Axes().pixel(362, 2), White);
    EXPECT_EQ(Axes().pixel(200, 2), White);
    EXPECT_EQ(Axes().pixel(1, 100), Black);
    EXPECT_EQ(Axes().pixel(363, 249), Black);
    // The scale label ends left of the axis.
    bool labelInk = false;
    for (int y = 20; y < 40; ++y) {
        for (int x = 10; x < 50; ++x) {
            labelInk = labelInk || Axes().pixel(x, y) != Black;
        }
        // Column 50 must stay clear over the label's whole height, or the text would run towards
        // the axis in column 55.
        EXPECT_EQ(Axes().pixel(50, y), Black);
    }
    EXPECT_TRUE(labelInk);
}

/// Runs of columns with ink in the band of the hour labels, as [first, last] pairs.
std::vector<std::pair<int, int>> LabelRuns(const QImage& axes) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 4; x < 360; ++x) {
        bool ink = false;
        for (int y = 232; y < 247; ++y) {
            ink = ink || axes.pixel(x, y) != Black;
        }
        if (ink && (runs.empty() || runs.back().second != x - 1)) {
            runs.push_back({x, x});
        } else if (ink) {
            runs.back().second = x;
        }
    }
    return runs;
}

TEST_F(ChartDrawingTest, TwelveHourLabelsUnderTheEvenHours) {
    plot->Redraw();
    const auto runs = LabelRuns(Axes());
    // Must stop the test on failure, since the loop indexes runs up to 11.
    ASSERT_EQ(runs.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const int centre = chart::AxisHourX(2 * i, plot->XScale);
        EXPECT_LE(runs[i].first, centre) << "hour " << 2 * i;
        // A label may end one column short of its centre, which allows for widths that cannot be
        // halved evenly.
        EXPECT_GE(runs[i].second, centre - 1) << "hour " << 2 * i;
    }
}

TEST_F(ChartDrawingTest, HourLabelsAreEmptyWhenTheTimeFormatHasNoColon) {
    QLocale dotted(QLocale::Finnish, QLocale::Finland);
    // The test rests on Qt's locale data; if that format ever had a colon, this stops here instead
    // of blaming the panel.
    ASSERT_FALSE(dotted.timeFormat(QLocale::LongFormat).contains(':'));
    plot->SetTimeLocale(dotted);
    plot->Redraw();
    EXPECT_TRUE(LabelRuns(Axes()).empty());
}

}  // namespace
}  // namespace powermix
