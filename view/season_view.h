// A season as the window, the page and powermix-cli show it: the statistics as shown, the
// bars of the deviation histogram, the days' labels and the JSON of it all.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "best_mix_figures.h"
#include "season.h"
#include "string_table.h"

namespace powermix::view {

/// String table keys of the season's texts, for every front end.
enum SeasonText : int {
    SeasonMenuText = 1300,   ///< "This mix on every day…"
    SeasonTitleText = 1301,  ///< "This mix on every day"
    SeasonMonthText = 1302,  ///< "Days of:"
    SeasonAugustText = 1303,
    SeasonJanuaryText = 1304,
    SeasonBothText = 1305,
    SeasonFirstColumnText = 1306,  ///< minimum … maximum, then best, worst
    SeasonWithinText = 1314,       ///< "Days within 1 % deviation:"
    SeasonBarHintText = 1315,      ///< how the bars and the days are used
    SeasonCountText = 1316,        ///< "Number of days"
    SeasonDateText = 1317,         ///< "Date"
    SeasonMonthHeadText = 1318,
    SeasonNoOutputText = 1319,  ///< days without production
    SeasonBarDaysText = 1320,   ///< "Days of the bar %1 %: %2"
    SeasonRunningText = 1321,   ///< no day can be run while one runs
    SeasonMethodText = 1322,    ///< how the quartiles are taken
    SeasonRowText = 1323,       ///< "Row"
    SeasonRunDayText = 1324,    ///< "Run this day"
    SeasonComputingText = 1325,
    SeasonNoDeviationText = 1655,      ///< days whose deviation is not finite
    SeasonBeyondHistogramText = 1656,  ///< days whose deviation lies beyond the histogram
    SeasonRunsThisDayText = 1753,      ///< a best or worst day's cell runs that day
};
/// The columns of the table: minimum … maximum, then the best and the worst day.
inline constexpr int SeasonColumns = 8;
/// The figures' names with their units, as the best mixes name them: relative deviation, CO2
/// per energy, unit cost.
inline constexpr std::array<int, 3> SeasonFigureTexts = {NamesOf(DayFigure::Deviation).head,
                                                         NamesOf(DayFigure::Co2).head,
                                                         NamesOf(DayFigure::Cost).head};

/// The most bars of the histogram.
inline constexpr int MaxSeasonBins = 20;
/// The largest shown deviation (%) either way that the histogram places in a bar; the days
/// beyond it are counted in the summary line instead.
inline constexpr double HistogramLimit = 1e12;

/// One bar: the days whose shown deviation lies in [from, to) (thousandths of a per cent).
struct SeasonBin {
    long long from = 0;
    long long to = 0;
    std::string label;      ///< "1.2–1.4"
    std::vector<int> days;  ///< indices of the season's days, in run order
};

/// Bars of one width from 0.001, 0.002, 0.005, 0.01 … %, the first starting at a multiple of
/// the width at or below the least shown deviation, as few as cover every day with at most
/// MaxSeasonBins bars. Each day falls in a bar by its shown deviation, so a day on a border
/// always goes to the bar above it. Bars between the first and the last may hold no day; no
/// bars without a day with a deviation. Days without a deviation or beyond ±HistogramLimit are
/// in no bar.
std::vector<SeasonBin> DeviationHistogram(const std::vector<SeasonDay>& days);

/// The table of the statistics as shown: one row per figure, the columns minimum, lower
/// quartile, median, mean, upper quartile, maximum, best day and worst day (dates); "-" for a
/// figure that no day has, the word of NoFigureWord for a value that is not finite.
using SeasonTable = std::array<std::array<std::string, SeasonColumns>, 3>;
SeasonTable SeasonTableOf(const std::vector<SeasonDay>& days, const SeasonStatistics& statistics,
                          const StringTable& strings);

/// "YYYY-MM-DD" of a day.
std::string SeasonDayLabel(const SeasonDay& day);
/// A day's figure with its shown decimals, "-" without one.
std::string ShownSeasonFigure(const SeasonDay& day, SeasonFigure figure);
/// A day as a bar's list shows it: its date and its three figures as shown, each right-aligned
/// in twelve characters.
std::string SeasonDayLine(const SeasonDay& day);
/// The headings of a bar's list, lined up with its days' lines: "Date", then the three
/// figures' short names with their units.
std::string SeasonDayHeading(const StringTable& strings);
/// "Days within 1 % deviation: n / N", then, when there are any, the days without production,
/// the days whose deviation is no figure and the days beyond the histogram.
std::string SeasonSummaryLine(const std::vector<SeasonDay>& days,
                              const SeasonStatistics& statistics, const StringTable& strings);

/// {"months", "days", "within_one_percent", "no_output_days", "relative_deviation",
/// "co2_per_energy", "unit_cost" (each {"days", "minimum", "lower_quartile", "median",
/// "mean", "upper_quartile", "maximum", "best", "worst"}; the days {"date", "month", "row",
/// "value"}), "histogram" (bars {"from", "to", "days"}), "each_day"}.
nlohmann::ordered_json SeasonJson(const std::vector<SeasonDay>& days,
                                  const SeasonStatistics& statistics);

}  // namespace powermix::view
