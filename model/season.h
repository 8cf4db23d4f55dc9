// One set-up run on every day of a month or of both months, each day through the same DayRun
// as the window, and the spread of the days' figures.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "day_figure.h"
#include "day_run.h"

namespace powermix {

/// One day of the season and its figures as model/figures gives them.
struct SeasonDay {
    Month month = Month::August;
    int row = 0;  ///< DayIndex: the row of the month's tables
    CalendarDate date;
    std::optional<double> relativeDeviation;  ///< %
    std::optional<double> co2PerEnergy;       ///< t/GWh; nothing when nothing was produced
    std::optional<double> unitCost;           ///< $/MWh; nothing when nothing was produced
};

/// The months a season covers, in the order they are run.
std::vector<Month> SeasonMonths(bool january, bool august);

/// Runs the set-up on every row 0..309 of each month, in the order given. `setup` is the
/// state as Start would find it: its plants (units, outputs, stores, automatic control) and
/// AvDemand; each day starts from it afresh. `settings` gives the lists; its month and day
/// choice are replaced. The days are answered in run order (month by month, row by row).
std::vector<SeasonDay> RunSeason(const SimState& setup, const ProfileTables& tables,
                                 const StartSettings& settings, const std::vector<Month>& months);

/// Puts the set-up a season ran from back into `state` before one of the season's days runs
/// there: the plants as they stood (units, outputs, stores, automatic control, what each output
/// entry showed) and AvDemand. A day started from it with the season's lists is the day the
/// season listed, whatever ran in `state` since. The clock, the day and the rest stay.
void TakeSeasonSetUp(SimState& state, const SimState& setup);

using SeasonFigure = DayFigure;
inline constexpr const std::array<DayFigure, 3>& SeasonFigures = EveryDayFigure;

/// The day's figure, unrounded; nothing when the day has none or its value is not finite.
std::optional<double> FigureOf(const SeasonDay& day, SeasonFigure figure);
/// The day's figure as it is shown: the deviation to 0.001 %, the others to 0.01.
std::optional<double> ShownFigureOf(const SeasonDay& day, SeasonFigure figure);

/// The spread of one figure over the days that have it.
struct FigureSpread {
    int days = 0;  ///< days with a value; the rest produced nothing
    double minimum = 0;
    double lowerQuartile = 0;
    double median = 0;
    double upperQuartile = 0;
    double maximum = 0;
    double mean = 0;
    int best = -1;   ///< index of the day with the smallest shown figure; -1 without days
    int worst = -1;  ///< index of the day with the largest shown figure
};

struct SeasonStatistics {
    int days = 0;
    std::array<FigureSpread, 3> figures{};  ///< in the order of SeasonFigures
    int withinOnePercent = 0;               ///< days whose shown deviation is 1.000 % or less

    const FigureSpread& Of(SeasonFigure figure) const { return figures[static_cast<int>(figure)]; }
};

/// The quartiles interpolate linearly between the two nearest of the sorted values: the
/// q-quartile of n values lies at 0-based position q × (n − 1), so the median of an even
/// count is the mean of the middle two. Best and worst days compare the figures as shown;
/// among days that show the same, the earliest date is taken.
SeasonStatistics StatisticsOf(const std::vector<SeasonDay>& days);

/// The value at fraction q (0..1) of the sorted, non-empty values, interpolated as above.
double QuantileOf(const std::vector<double>& sorted, double q);

}  // namespace powermix
