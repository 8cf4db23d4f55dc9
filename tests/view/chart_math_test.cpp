// The chart's pixel maths and scale rules against the figures the charts must show.
#include "chart_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace powermix::chart {
namespace {

// The scale must lie above the rounded maximum, not on it: 199.4 rounds to 199 and keeps 200,
// while 199.5 rounds to 200 and needs 500. Anything below 100, negative values included, gets the
// least scale, so 99.9 still gives 100.
TEST(ChartScaleRule, AutomaticScaleIsTheNextOneTwoFiveValueAboveTheRoundedMaximum) {
    struct Case {
        double maximum;
        int scale;
    };
    const Case cases[] = {
        {0, 100},
        {-50, 100},
        {99.9, 100},
        {100, 200},
        {149.5, 200},
        {150, 200},
        {199.4, 200},
        {199.5, 500},
        {200, 500},
        {250.5, 500},
        {499.4, 500},
        {500, 1000},
        {999, 1000},
        {1000, 2000},
        {18500, 20000},
        {3'999'999, 5'000'000},
        {1.5e9, 2'000'000'000},
        // Beyond what a 32-bit scale holds the largest 1–2–5 value that fits is kept.
        {3e9, 2'000'000'000},
        {std::numeric_limits<double>::infinity(), 2'000'000'000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleAbove(c.maximum), c.scale) << "maximum " << c.maximum;
    }
}

// At either end of the range the arrow leaves the scale where it is: 100 stays 100 going down, and
// 50,000,000 stays going up.
TEST(ChartScaleRule, ArrowsStepAlongOneTwoFiveWithinTheManualRange) {
    struct Case {
        int scale;
        bool up;
        int stepped;
    };
    const Case cases[] = {
        {5000, true, 10000},
        {1000, false, 500},
        {200, false, 100},
        {100, false, 100},
        {50'000'000, true, 50'000'000},
        {100, true, 200},
        {200, true, 500},
        {500, true, 1000},
        {500, false, 200},
        {20'000'000, true, 50'000'000},
        {50'000'000, false, 20'000'000},
        // Before the first scale is worked out it is 0: either arrow gives the least scale.
        {0, true, 100},
        {0, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << (c.up ? " up" : " down"));
        EXPECT_EQ(StepScale(c.scale, c.up), c.stepped);
        // The request is 99 % of the step, which the automatic rule turns back into it.
        EXPECT_EQ(ScaleAbove(RequestForStep(StepScale(c.scale, c.up))), c.stepped);
    }
    // A request equal to the step would come out one scale too high, as 200 gives 500. Staying 1 %
    // below avoids that: 198 leads to 200, 495 to 500 and 99 to 100.
    EXPECT_EQ(RequestForStep(200), 198);
    EXPECT_EQ(RequestForStep(500), 495);
    EXPECT_EQ(RequestForStep(100), 99);
}

TEST(ChartScaleRule, UpArrowWalksTheWholeLadderAndDownArrowWalksItBack) {
    std::vector<int> ladder;
    for (long long unit = 100; unit <= 10'000'000; unit *= 10) {
        ladder.insert(ladder.end(), {int(unit), int(2 * unit), int(5 * unit)});
    }
    // Ties the ladder built here to the limit in the code: six decades of three scales, ending at
    // 50,000,000. If the two part, the test stops before comparing steps.
    ASSERT_EQ(ladder.back(), MaxManualScale);
    for (std::size_t i = 0; i + 1 < ladder.size(); ++i) {
        const int up = ScaleAbove(RequestForStep(StepScale(ladder[i], true)));
        const int down = ScaleAbove(RequestForStep(StepScale(ladder[i + 1], false)));
        EXPECT_EQ(up, ladder[i + 1]) << "up from " << ladder[i];
        EXPECT_EQ(down, ladder[i]) << "down from " << ladder[i + 1];
    }
}

// The curves spread their 23 steps over 296 pixels and the axis over 285, so their columns drift
// apart: at hour 12 the curve is 12 × 296 / 23 = 154.4, cut to 154, while the axis stands at 148.
// The marker must follow the curves, not the axis.
TEST(ChartPixels, HourColumnsOfCurvesMarkerAndAxis) {
    struct Case {
        int hour;
        int markerLeft;  // with the plot surface at 202
        int axisX;       // on the axes surface
    };
    const Case cases[] = {
        {0, 202, 55}, {1, 214, 67}, {12, 356, 55 + 148}, {22, 485, 55 + 273}, {23, 498, 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hour " << c.hour);
        EXPECT_EQ(MarkerLeft(202, c.hour), c.markerLeft);
        EXPECT_EQ(202 + CurveX(c.hour), c.markerLeft);
        EXPECT_EQ(AxisHourX(c.hour, AxisXScale()), c.axisX);
    }
    // After the last hour the areas reach one past the bitmap's last column.
    EXPECT_EQ(CurveX(23), CurveWidth);
}

TEST(ChartPixels, AClickExplainsTheHourOfTheAxisUnderIt) {
    // The curve surface starts one pixel right of the axis origin.
    const auto plotX = [](int axisX) { return axisX - OriginX - 1; };
    for (int hour = 0; hour < HoursPerDay; ++hour) {
        SCOPED_TRACE(testing::Message() << "hour " << hour);
        const int tick = AxisHourX(hour, AxisXScale());
        EXPECT_EQ(HourAtPlotX(plotX(tick)), hour) << "on the label's tick";
        // Hour 0 has no hour before it, so a click left of its tick stays at 0.
        EXPECT_EQ(HourAtPlotX(plotX(tick) - 1), std::max(hour - 1, 0)) << "just left of it";
        // The last hour has no next label; 12 pixels, about one step of the axis, stand for its
        // end.
        const int next = hour + 1 < HoursPerDay ? AxisHourX(hour + 1, AxisXScale()) : tick + 12;
        EXPECT_EQ(HourAtPlotX(plotX(next) - 1), hour) << "just before the next label";
        // The curves run ahead of the axis but must not reach the next tick. Hour 22 is the
        // tightest: its point is at 283, and the tick of hour 23 is at 284.
        EXPECT_EQ(HourAtPlotX(CurveX(hour)), hour) << "on the hour's point of the curves";
    }
    // Positions outside the surface are held to the first and last hour.
    EXPECT_EQ(HourAtPlotX(-500), 0);
    EXPECT_EQ(HourAtPlotX(PlotWidth + 500), HoursPerDay - 1);
}

TEST(ChartPixels, YAxisTopIsOneLowerFromFiftyMillionOn) {
    const struct {
        int scale;
        int top;
    } cases[] = {{100, 30}, {200, 30}, {5000, 30}, {20'000'000, 30}, {50'000'000, 31}};
    for (const auto& c : cases) {
        EXPECT_EQ(AxisTopY(c.scale, ValueYScale(c.scale)), c.top) << "scale " << c.scale;
    }
}

// At a scale of 1000 one unit is 0.2 pixels, and the row is 199 less the cut height: 500 gives 199
// - 100 = 99. Rows may fall outside the bitmap on either side.
TEST(ChartPixels, ValuesMapToRowsOfTheCurveBitmap) {
    const double yScale = ValueYScale(1000);
    EXPECT_EQ(LineY(0, yScale), 199);    // just below the last row
    EXPECT_EQ(LineY(1000, yScale), -1);  // just above the first row
    EXPECT_EQ(LineY(500, yScale), 99);
    EXPECT_EQ(LineY(-100, yScale), 219);  // falls below the bitmap
    EXPECT_EQ(LineY(4.99, yScale), 199);  // 0.998 pixels, cut
    // Unlike a line, a stacked area never goes below zero, but its height is not held to the
    // bitmap at the top.
    EXPECT_EQ(StackedHeight(-100, yScale), 0);
    EXPECT_EQ(StackedHeight(2000, yScale), 400);
}

// Cuts toward zero and holds the result within PixelLimit. Converting a NaN or an out-of-range
// value to an integer is undefined in C++, so these cases must be settled before the conversion.
TEST(ChartPixels, PixelCutKeepsAbsurdValuesFarOutOfSight) {
    EXPECT_EQ(TruncPixel(-2.7L), -2);
    EXPECT_EQ(TruncPixel(2.7L), 2);
    EXPECT_EQ(TruncPixel(1e30L), PixelLimit);
    EXPECT_EQ(TruncPixel(-1e30L), -PixelLimit);
    EXPECT_EQ(TruncPixel(std::nanl("")), 0);
    EXPECT_EQ(LineY(1e300, ValueYScale(100)), CurveHeight - PixelLimit);
}

TEST(ChartPixels, InterpolateBetweenStackedPoints) {
    // With both points in one column the slope would divide by zero, so this case needs its own
    // answer.
    EXPECT_EQ(Interpolate({13, 40}, {13, 70}, 13), 70);  // same column: the later point
    EXPECT_EQ(Interpolate({0, 10}, {10, 30}, 0), 10);
    EXPECT_EQ(Interpolate({0, 10}, {10, 30}, 5), 20);
    EXPECT_EQ(Interpolate({0, 10}, {10, 30}, 10), 30);
    EXPECT_EQ(Interpolate({13, 50}, {26, 24}, 20), 36);
    EXPECT_NEAR(Interpolate({0, 0}, {12, 100}, 6), 50, 1e-12);
    // Levels far out of sight must not overflow on the way.
    EXPECT_EQ(Interpolate({0, -PixelLimit * 11}, {1, PixelLimit * 11}, 1), PixelLimit * 11);
}

TEST(ChartLabels, ScaleAndHourTexts) {
    EXPECT_EQ(ScaleLabel(100), "  100");
    EXPECT_EQ(ScaleLabel(50'000'000), "50000000");
    const struct {
        const char* time;
        const char* label;
    } hours[] = {{"0:00:00", "0"}, {"00:00:00 CET", "00"}, {"12:00:00 AM", "12"},
                 {"22:00", "22"},  {"12.00.00", ""},       {"", ""},
                 {":00", ""}};
    // The label is whatever stands before the first colon. A time without a colon, or with nothing
    // before it, gives an empty label.
    for (const auto& h : hours) {
        EXPECT_EQ(HourLabel(h.time), h.label) << '"' << h.time << '"';
    }
}

TEST(ChartLabels, LabelPositionsAroundTheAxes) {
    const double xScale = AxisXScale();
    // Half the text's width is taken off to centre it on the tick, in whole pixels: 14 gives 7,
    // and 7 gives 3.
    EXPECT_EQ(HourLabelLeft(12, xScale, 14), 55 + 148 - 7);
    EXPECT_EQ(HourLabelLeft(0, xScale, 7), 55 - 3);
    EXPECT_EQ(HourLabelTop(15), 230 - 4 + 7);
    // The text ends 5 pixels left of the axis at 55, whatever its width.
    EXPECT_EQ(ScaleLabelLeft(30), 55 - 30 - 5);
    EXPECT_EQ(ScaleLabelTop(100, ValueYScale(100), 15), 30 - 7);
}

TEST(ChartSeries, ListAndFrameHeights) {
    // Each row takes 15 pixels and the list 3 more: 3 × 15 + 3 = 48. The frame adds another 10.
    EXPECT_EQ(SeriesListHeight(3), 48);
    EXPECT_EQ(ListFrameHeight(3), 58);
    EXPECT_EQ(SeriesListHeight(7), 108);
    EXPECT_EQ(ListFrameHeight(7), 118);
}

class ChartMaximum : public testing::Test {
  protected:
    void SetUp() override {
        for (int hour = 0; hour < HoursPerDay; ++hour) {
            hourly[0][hour] = 100;
            hourly[1][hour] = hour == 20 ? 150 : 50;  // a peak late in the day
            hourly[2][hour] = -300;                   // a store that only charges
        }
        // The rest of this row is zero, so a search that stops before the last hour misses it.
        hourly[9][23] = 180;
    }
    HourlySeries hourly{};
};

TEST_F(ChartMaximum, LinesTakeTheLargestValueOfTheGivenRowsOverAllHours) {
    EXPECT_EQ(LinesMaximum(hourly, std::vector<int>{}), 0);
    EXPECT_EQ(LinesMaximum(hourly, std::vector<int>{2}), 0);  // negatives never raise it
    EXPECT_EQ(LinesMaximum(hourly, std::vector<int>{0, 1}), 150);
    EXPECT_EQ(LinesMaximum(hourly, std::vector<int>{0, 9}), 180);
    EXPECT_EQ(LinesMaximum(hourly, std::vector<int>{0, -1, 16, 99}), 100);  // bad rows left out
}

TEST_F(ChartMaximum, StackedTakesTheLargestHourlySumWithNegativesAsZero) {
    EXPECT_EQ(StackedMaximum(hourly, std::vector<int>{}), 0);
    // Hour 20 gives 100 + 150 + 0 = 250. Adding the -300 as it stands would pull every sum below
    // zero.
    EXPECT_EQ(StackedMaximum(hourly, std::vector<int>{0, 1, 2}), 250);
    EXPECT_EQ(StackedMaximum(hourly, std::vector<int>{2}), 0);
    // The largest sum is not where row 1 peaks: hour 20 gives 150 + 0, the last hour 50 + 180 =
    // 230.
    EXPECT_EQ(StackedMaximum(hourly, std::vector<int>{1, 9}), 50 + 180);  // the last hour
    EXPECT_EQ(StackedMaximum(hourly, std::vector<int>{0, 1, 77}), 250);
}

}  // namespace
}  // namespace powermix::chart
