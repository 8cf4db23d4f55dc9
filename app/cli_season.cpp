// powermix-cli season: the day set up as run sets it, run on every day, and its spread.
#include "cli_season.h"

#include <algorithm>

#include "csv_field.h"
#include "numbers.h"
#include "priority_list.h"
#include "season_view.h"
#include "text_width.h"

namespace powermix::cli {

namespace {

// A day may lack a figure. It then becomes an empty CSV field, so the row keeps its columns and a
// missing value cannot be mistaken for 0.
std::string Optional(const std::optional<double>& value) {
    return value ? FormatShortest(*value) : "";
}

// Judges by the days actually present, not by the --month option. The last branch is also the
// fallback, so an empty list is titled as August.
std::string MonthsText(const std::vector<SeasonDay>& days, const StringTable& strings) {
    const bool january = std::any_of(days.begin(), days.end(),
                                     [](const SeasonDay& d) { return d.month == Month::January; });
    const bool august = std::any_of(days.begin(), days.end(),
                                    [](const SeasonDay& d) { return d.month == Month::August; });
    return strings.LangString(january && august ? view::SeasonBothText
                              : january         ? view::SeasonJanuaryText
                                                : view::SeasonAugustText);
}

}  // namespace

std::vector<SeasonDay> RunSeasonDays(const SeasonOptions& options) {
    // Checked before any set-up work, so a mistyped month fails first. "both" is allowed
    // separately because it names no single month.
    if (!MonthOfCode(options.month) && options.month != "both") {
        throw UsageError("--month: \"" + options.month + "\" is not jan, aug or both");
    }
    RunOptions setup = options.setup;
    // A day is set up for one month only. Past the check above, MonthOfCode can come back empty
    // only for "both", and August then stands in; the days to run are chosen separately at the
    // end.
    setup.month = MonthCode(MonthOfCode(options.month).value_or(Month::August));
    SimState state;
    ResetState(state);
    ProfileTables tables;
    // SetUpDay fills the state and the tables as well as returning the lists, so it has to come
    // before the orders are read and the season is run.
    const DayLists lists = SetUpDay(state, tables, setup);
    StartSettings settings;
    settings.up = ReadPriorityOrder(lists.up);
    settings.down = ReadPriorityOrder(lists.down);
    // Each flag excludes the other month's code: "jan" gives (true, false), "aug" gives (false,
    // true) and "both" gives (true, true).
    return RunSeason(state, tables, settings,
                     SeasonMonths(options.month != "aug", options.month != "jan"));
}

void WriteSeasonCsv(std::ostream& out, const std::vector<SeasonDay>& days,
                    const StringTable& strings) {
    out << CsvField(strings.LangString(view::SeasonDateText)) << ','
        << CsvField(strings.LangString(view::SeasonMonthHeadText)) << ','
        << CsvField(strings.LangString(view::SeasonRowText));
    // The heads follow SeasonFigureTexts, while the rows below name Deviation, Co2 and Cost one by
    // one; a change of order in one place needs the same change in the other.
    for (int text : view::SeasonFigureTexts) {
        out << ',' << CsvField(strings.LangString(text));
    }
    out << '\n';
    for (const SeasonDay& day : days) {
        out << view::SeasonDayLabel(day) << ',' << MonthCode(day.month) << ',' << day.row << ','
            << Optional(FigureOf(day, SeasonFigure::Deviation)) << ','
            << Optional(FigureOf(day, SeasonFigure::Co2)) << ','
            << Optional(FigureOf(day, SeasonFigure::Cost)) << '\n';
    }
}

void WriteSeasonTable(std::ostream& out, const std::vector<SeasonDay>& days,
                      const StringTable& strings) {
    const SeasonStatistics statistics = StatisticsOf(days);
    const view::SeasonTable table = view::SeasonTableOf(days, statistics, strings);
    out << strings.LangString(view::SeasonTitleText) << ": " << MonthsText(days, strings) << '\n'
        << '\n';
    // The statistics' names head the lines here, so the longest must be known before anything is
    // padded. Their text numbers are consecutive from SeasonFirstColumnText.
    std::size_t headWidth = 0;
    for (int c = 0; c < view::SeasonColumns; ++c) {
        headWidth =
            std::max(headWidth, TextWidth(strings.LangString(view::SeasonFirstColumnText + c)));
    }
    std::array<std::size_t, 3> widths{};
    out << std::string(headWidth, ' ');
    for (int f = 0; f < 3; ++f) {
        const std::string head = strings.LangString(view::SeasonFigureTexts[f]);
        // At least ten places for the figures plus two as a gap: a head 6 wide gives a column of
        // 12, one 14 wide gives 16.
        widths[f] = std::max<std::size_t>(TextWidth(head), 10) + 2;
        out << PadLeft(head, widths[f]);
    }
    out << '\n';
    for (int c = 0; c < view::SeasonColumns; ++c) {
        out << PadRight(strings.LangString(view::SeasonFirstColumnText + c), headWidth);
        for (int f = 0; f < 3; ++f) {
            // The table is indexed by figure first and statistic second, so printing one statistic
            // per line walks it crosswise.
            out << PadLeft(table[f][c], widths[f]);
        }
        out << '\n';
    }
    out << '\n' << view::SeasonSummaryLine(days, statistics, strings) << '\n';
    out << strings.LangString(view::SeasonMethodText) << '\n';
}

}  // namespace powermix::cli
