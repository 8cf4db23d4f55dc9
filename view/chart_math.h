// The pixel maths of the chart panels: scales, columns, heights, interpolation and the
// y-scale rules. Plain functions, no widgets, so every number can be checked on its own.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "state.h"

namespace powermix::chart {

constexpr int PanelWidth = 520;
constexpr int PanelHeight = 270;
constexpr int OriginX = 55;  ///< axis origin on the axes surface
constexpr int OriginY = 230;
constexpr int PlotWidth = 298;  ///< size of the surface that shows the curves
constexpr int PlotHeight = 200;
constexpr int CurveWidth = PlotWidth - 2;  ///< the off-screen curve bitmap
constexpr int CurveHeight = PlotHeight - 1;
constexpr int MaxSeries = 11;
constexpr int MinScale = 100;
constexpr int MaxManualScale = 50'000'000;
/// Levels are kept this far outside the bitmap at most: far enough to stay out of sight,
/// near enough that sums of eleven of them fit 32 bits.
constexpr int PixelLimit = 100'000'000;

/// A pixel coordinate from an extended-precision value: cut towards zero, and held within
/// ±PixelLimit so that absurd values stay out of sight without overflowing.
int TruncPixel(long double value);

/// Pixels per hour of the axis and hour labels: PlotWidth / 24.
double AxisXScale();
/// Pixels per unit of value: PlotHeight / scale.
double ValueYScale(int scale);
/// Pixels per hour of the curves and the hour marker: CurveWidth / 23.
double CurveStep();

/// Column of an hour on the curve bitmap (and offset of the hour marker).
int CurveX(int hour);
/// Height in pixels of a value above the bitmap's bottom (y = CurveHeight).
int ValueHeight(double value, double yScale);
/// Row of a value on the curve bitmap in the lines mode; negative values fall below it.
int LineY(double value, double yScale);
/// Height a stacked series adds: negative values count as 0.
int StackedHeight(double value, double yScale);
/// Left of the hour marker, given the left of the plot surface.
int MarkerLeft(int plotLeft, int hour);

/// x of an hour on the axes surface.
int AxisHourX(int hour, double xScale);
/// The hour a click or tap on the curve surface explains: the hour whose stretch of the hour
/// axis, from its label's tick up to the next label's, holds the pointer, so a click on the
/// label "14" explains 14:00–15:00 and every curve point lies in its own hour. Any x outside
/// the day answers its first or last hour.
int HourAtPlotX(int plotX);
/// Top of the y-axis on the axes surface.
int AxisTopY(int scale, double yScale);
/// Top-left of the scale label, ending five pixels left of the axis, centred on its top.
int ScaleLabelLeft(int textWidth);
int ScaleLabelTop(int scale, double yScale, int textHeight);
/// Top-left of an hour label, centred under the hour.
int HourLabelLeft(int hour, double xScale, int textWidth);
int HourLabelTop(int textHeight);

/// "%5d" of the scale: "  100".
std::string ScaleLabel(int scale);
/// The text before the first ":" of a formatted time; empty when it holds none.
std::string HourLabel(std::string_view formattedTime);

/// One series at one hour in the stacked mode.
struct StackPoint {
    int x = 0;                 ///< column on the curve bitmap
    int y = 0;                 ///< cumulative height in pixels from the bottom
    std::uint32_t colour = 0;  ///< 0x00BBGGRR
};

/// The level between two stacked points at column x.
double Interpolate(StackPoint p0, StackPoint p1, int x);

/// The smallest value of the 1–2–5 series strictly above the rounded maximum m
/// (a maximum below 100 counts as 90, so the scale is never below 100).
int ScaleAbove(double m);
/// One place up or down the 1–2–5 series from the scale, kept within 100 .. 50,000,000.
int StepScale(int scale, bool up);
/// The request that ScaleAbove turns back into the stepped value: 99 % of it, cut.
int RequestForStep(int steppedScale);

/// Largest value of the given rows over all 24 hours, starting from 0.
double LinesMaximum(const HourlySeries& hourly, std::span<const int> rows);
/// Largest hourly sum of the given rows, each value counted as at least 0.
double StackedMaximum(const HourlySeries& hourly, std::span<const int> rows);

/// Whether a row number addresses a row of the hourly table.
bool IsHourlyRow(int row);

/// Height of the series list for a number of series, and of the frame round it.
int SeriesListHeight(int count);
int ListFrameHeight(int count);

}  // namespace powermix::chart
