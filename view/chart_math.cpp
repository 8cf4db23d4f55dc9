// The pixel maths of the chart panels. Products that become pixel coordinates are formed in
// long double and cut towards zero: the 64-bit scales lie a hair below their exact values,
// and the labels and columns fall where that makes them fall (hour 12 at 148, not 149).
#include "chart_math.h"

#include <algorithm>
#include <cmath>

#include "numbers.h"

namespace powermix::chart {

namespace {

/// The largest 1–2–5 value that a 32-bit scale holds.
constexpr long long LargestScale = 2'000'000'000;

struct Digits {
    int count = 1;       ///< number of decimal digits
    int first = 0;       ///< leading digit
    long long unit = 1;  ///< 10^(count−1)
};

// Divides by ten until one digit is left, so 4700 gives count 4, first 4 and unit 1000. The sign
// is dropped, and 0 gives first 0 with unit 1.
Digits DigitsOf(long long value) {
    Digits digits;
    value = value < 0 ? -value : value;
    while (value >= 10) {
        value /= 10;
        digits.unit *= 10;
        ++digits.count;
    }
    digits.first = int(value);
    return digits;
}

}  // namespace

int TruncPixel(long double value) {
    // A NaN passes through std::clamp unchanged, and converting it to int is undefined, so it has
    // to be caught before the limit is applied. Infinities are handled by the clamp.
    if (std::isnan(value)) {
        return 0;
    }
    const long double limited = std::clamp<long double>(value, -PixelLimit, PixelLimit);
    return int(limited);
}

double AxisXScale() {
    return double(PlotWidth) / 24;
}

double ValueYScale(int scale) {
    return double(PlotHeight) / scale;
}

// The 24 hourly points have 23 gaps between them, while AxisXScale cuts the plot into 24 columns.
// The two scales are not interchangeable: curves and marker use this one, labels and clicks the
// other.
double CurveStep() {
    return double(CurveWidth) / 23;
}

int CurveX(int hour) {
    return TruncPixel(static_cast<long double>(hour) * CurveStep());
}

int ValueHeight(double value, double yScale) {
    return TruncPixel(static_cast<long double>(yScale) * value);
}

// Rows count downwards, so the height is taken from the bottom row. At scale 100 a pixel step is 2
// per unit: value 50 lands on row 99, and value −10 on row 219, below the bitmap.
int LineY(double value, double yScale) {
    return CurveHeight - ValueHeight(value, yScale);
}

int StackedHeight(double value, double yScale) {
    return ValueHeight(value > 0 ? value : 0, yScale);
}

int MarkerLeft(int plotLeft, int hour) {
    return plotLeft + CurveX(hour);
}

int AxisHourX(int hour, double xScale) {
    return OriginX + TruncPixel(static_cast<long double>(hour) * xScale);
}

int AxisTopY(int scale, double yScale) {
    return OriginY - TruncPixel(static_cast<long double>(scale) * yScale);
}

int ScaleLabelLeft(int textWidth) {
    return OriginX - textWidth - 5;
}

int ScaleLabelTop(int scale, double yScale, int textHeight) {
    return AxisTopY(scale, yScale) - textHeight / 2;
}

// Walks the hours with the same AxisHourX that places the labels, so the cut of the pixel values
// is the same in both. Column 150 becomes axis x 206, which lies between hour 12 at 203 and hour
// 13 at 216, so the answer is 12. The loop starts at 0 and stops at 23, which bounds the result
// for any x.
int HourAtPlotX(int plotX) {
    // The curve surface starts one pixel right of the axis origin.
    const int axisX = OriginX + 1 + plotX;
    const double xScale = AxisXScale();
    int hour = 0;
    while (hour + 1 < HoursPerDay && AxisHourX(hour + 1, xScale) <= axisX) {
        ++hour;
    }
    return hour;
}

int HourLabelLeft(int hour, double xScale, int textWidth) {
    return AxisHourX(hour, xScale) - textWidth / 2;
}

int HourLabelTop(int textHeight) {
    return OriginY - 4 + textHeight / 2;
}

std::string ScaleLabel(int scale) {
    return FormatInt(scale, 5);
}

std::string HourLabel(std::string_view formattedTime) {
    const auto colon = formattedTime.find(':');
    if (colon == std::string_view::npos) {
        return {};
    }
    return std::string(formattedTime.substr(0, colon));
}

double Interpolate(StackPoint p0, StackPoint p1, int x) {
    // Two points in one column have no slope; the later point's level is used instead of dividing
    // by zero.
    if (p0.x == p1.x) {
        return p1.y;
    }
    // The coordinates are widened before subtracting so that the differences cannot overflow an
    // int. From (10, 20) to (20, 40) the slope is 2, and column 15 gives 30. A column outside the
    // two points is extrapolated, not held.
    const double slope = static_cast<long double>(static_cast<long long>(p1.y) - p0.y) /
                         (static_cast<long long>(p1.x) - p0.x);
    return double(p0.y + static_cast<long double>(static_cast<long long>(x) - p0.x) * slope);
}

int ScaleAbove(double m) {
    if (m < MinScale) {
        // The leading digit 9 then leads to 10 * 10, which is exactly the lowest scale, 100.
        m = 90;
    }
    // Beyond this the next 1–2–5 value would not fit the 32-bit scale.
    if (!(m < double(LargestScale))) {
        // The negated comparison is also true for NaN, so NaN ends here and never reaches the
        // rounding.
        return int(LargestScale);
    }
    const Digits digits = DigitsOf(RoundHalfEven(m));
    long long scale = 0;
    // The result is strictly above the rounded maximum: 100 gives 200, 230 gives 500 and 500 gives
    // 1000.
    if (digits.first == 1) {
        scale = 2 * digits.unit;
    } else if (digits.first >= 2 && digits.first <= 4) {
        scale = 5 * digits.unit;
    } else {
        scale = 10 * digits.unit;
    }
    // A maximum just under the limit can round up to 2,000,000,000, whose next value of
    // 5,000,000,000 would not fit an int.
    return int(std::min(scale, LargestScale));
}

// Steps by the leading digit alone; lower digits are dropped, so 250 goes up to 500. Digits
// outside the series move by one, 300 to 400, except 9, which is treated like 5.
int StepScale(int scale, bool up) {
    const Digits digits = DigitsOf(scale);
    const int d = digits.first;
    const long long unit = digits.unit;
    long long stepped = 0;
    if (up) {
        if (d == 1) {
            stepped = 2 * unit;
        } else if (d == 2) {
            stepped = 5 * unit;
        } else if (d == 5 || d == 9) {
            stepped = 10 * unit;
        } else {
            stepped = (d + 1) * unit;
        }
    } else {
        if (d == 1) {
            stepped = 5 * unit / 10;
        } else if (d == 2) {
            stepped = unit;
        } else if (d == 5 || d == 9) {
            stepped = 2 * unit;
        } else {
            stepped = (d - 1) * unit;
        }
    }
    // The step up from 50,000,000 is 100,000,000, which is turned back into MaxManualScale here.
    // At the other end, 100 steps down to 50 and is raised to MinScale again.
    if (stepped > 99'000'000) {
        return MaxManualScale;
    }
    return int(std::max<long long>(stepped, MinScale));
}

int RequestForStep(int steppedScale) {
    // Stepped scales are whole hundreds, so 99 % of them is exact in integers.
    return int(static_cast<long long>(steppedScale) * 99 / 100);
}

bool IsHourlyRow(int row) {
    return row >= 0 && row < HourlyRows;
}

double LinesMaximum(const HourlySeries& hourly, std::span<const int> rows) {
    double m = 0;
    for (const int row : rows) {
        // The row must be checked before it indexes the table; unknown rows are skipped, not
        // reported.
        if (!IsHourlyRow(row)) {
            continue;
        }
        for (const double value : hourly[row]) {
            if (value > m) {
                m = value;
            }
        }
    }
    return m;
}

// Sums are compared hour by hour, so peaks of 300 and 200 in different hours do not make 500.
// Leaving out negative values matches StackedHeight, which gives them no height.
double StackedMaximum(const HourlySeries& hourly, std::span<const int> rows) {
    double m = 0;
    for (int hour = 0; hour < HoursPerDay; ++hour) {
        double sum = 0;
        for (const int row : rows) {
            if (IsHourlyRow(row) && hourly[row][hour] > 0) {
                sum += hourly[row][hour];
            }
        }
        if (sum > m) {
            m = sum;
        }
    }
    return m;
}

int SeriesListHeight(int count) {
    return 15 * count + 3;
}

int ListFrameHeight(int count) {
    return SeriesListHeight(count) + 10;
}

}  // namespace powermix::chart
