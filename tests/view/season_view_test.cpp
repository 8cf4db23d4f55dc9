// The season as every front end shows it: the histogram's bars by the shown deviation, the
// table's texts and a day's line.
#include <gtest/gtest.h>

#include <limits>

#include "season_view.h"
#include "text_width.h"

namespace powermix::view {
namespace {

// Checks the season's bars, texts and JSON against values worked out by hand. DaysWithDeviations
// turns a list of deviations into days: each day's row equals its place in the list, dates follow
// one another within one month, and CO2 grows by one from 100 while the unit cost stays at 50. A
// test then changes single days where it needs gaps or another order. The days go straight to
// DeviationHistogram, but the table, the summary line and the JSON also need the result of
// StatisticsOf for the same days.
std::vector<SeasonDay> DaysWithDeviations(const std::vector<double>& deviations) {
    std::vector<SeasonDay> days;
    for (std::size_t i = 0; i < deviations.size(); ++i) {
        SeasonDay day;
        day.row = static_cast<int>(i);
        day.date = {2007, 8, static_cast<int>(i) + 1};
        day.relativeDeviation = deviations[i];
        day.co2PerEnergy = 100 + static_cast<double>(i);
        day.unitCost = 50;
        days.push_back(day);
    }
    return days;
}

TEST(SeasonHistogram, BarsOfOneRoundWidthCoverEveryDayByItsShownDeviation) {
    // 0.1234 to 2.49 needs bars of 0.2 %: 13 of them from 0.0. 0.19996 shows 0.200 and 1.0
    // lies on a border: both go to the bar above.
    const std::vector<SeasonDay> days = DaysWithDeviations({0.1234, 0.5, 1.0, 2.49, 0.19996});
    const std::vector<SeasonBin> bins = DeviationHistogram(days);
    // A wrong count ends the test here, before bins[12] is read beyond the end.
    ASSERT_EQ(bins.size(), 13u);
    EXPECT_EQ(bins[0].label, "0.0–0.2");
    EXPECT_EQ(bins[12].label, "2.4–2.6");
    EXPECT_EQ(bins[0].from, 0);
    // Borders are whole thousandths of a per cent, so 200 means 0.2 % and no border suffers from
    // binary fractions.
    EXPECT_EQ(bins[0].to, 200);
    // The place in the list is the bar and the numbers are day indices: day 1 (0.5) falls in bar
    // 2, which starts at 0.4, and day 3 (2.49) in bar 12, which starts at 2.4. Bars without days
    // stay in the list, so the axis has no gaps.
    const std::vector<std::vector<int>> expected = {{0}, {4}, {1}, {}, {}, {2}, {},
                                                    {},  {},  {},  {}, {}, {3}};
    for (std::size_t b = 0; b < bins.size(); ++b) {
        EXPECT_EQ(bins[b].days, expected[b]) << bins[b].label;
    }
}

TEST(SeasonHistogram, TheWidthFollowsTheSpread) {
    struct Case {
        std::vector<double> deviations;
        std::size_t bars;
        std::string first;
    };
    // Bars start at multiples of their width. From 0.700 to 0.720 there are 21 thousandths, so the
    // width doubles and 11 bars are enough. For 3.2 to 81.7 the width is 5: the first bar starts
    // at 0 and 81.7 falls in the one from 80, the 17th.
    const Case cases[] = {
        {{0.7, 0.7, 0.7}, 1, "0.700–0.701"},  // all alike: one narrowest bar
        {{0.700, 0.719}, 20, "0.700–0.701"},  // twenty thousandths still fit
        {{0.700, 0.720}, 11, "0.700–0.702"},  // one more: bars of 0.002
        {{3.2, 81.7}, 17, "0–5"},             // whole per cents
    };
    for (const Case& c : cases) {
        const std::vector<SeasonBin> bins = DeviationHistogram(DaysWithDeviations(c.deviations));
        ASSERT_EQ(bins.size(), c.bars) << c.first;
        EXPECT_EQ(bins.front().label, c.first);
        // The total would differ if a day were dropped or put into two bars.
        std::size_t counted = 0;
        for (const SeasonBin& bin : bins) {
            counted += bin.days.size();
        }
        EXPECT_EQ(counted, c.deviations.size()) << c.first;
    }
    // A day left at its defaults gives no bars at all, not one empty bar.
    SeasonDay none;
    EXPECT_TRUE(DeviationHistogram({none}).empty());
}

StringTable English() {
    StringTable strings;
    // The expected sentences and cells below are written in English, so the tests rely on the
    // English table being the second built-in one.
    strings.Load(BuiltinTables().at(1).text);
    return strings;
}

// Set-ups at the edge give deviations of 1e16 % or none at all (infinite, undefined): the bars
// hold the days they can place, and the summary line counts the rest in words.
TEST(SeasonHistogram, AnyDeviationGivesSoundBarsOrAWord) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> deviations;
        std::size_t placed;  // days in the bars
        std::string summary;
    };
    // The summary line starts with the days within 1 %; the two other counts follow in this order,
    // and a count of zero leaves its part out.
    const std::string within = "Days within 1 % deviation: ";
    const std::string none = "    Days without a computable deviation: ";
    const std::string beyond =
        "    Days left out of the histogram, deviation beyond ±1000000000000 %: ";
    // In the mixed case 0.5, 3 and both values of 1e12 get bars, NaN counts as not computable and
    // 2e12 as beyond the limit. The limit itself still belongs to the bars, on both sides. The
    // count within 1 % takes the signed value, so it holds 0.5 and -1e12.
    const Case cases[] = {
        {"far beyond a bar", {8.5e15, 1.2e16, 1e308}, 0, within + "0 / 3" + beyond + "3"},
        {"undefined", {nan, nan, nan, nan}, 0, within + "0 / 4" + none + "4"},
        {"infinite", {inf, -inf}, 0, within + "0 / 2" + none + "2"},
        {"mixed",
         {0.5, 2e12, nan, 1e12, -1e12, 3},
         4,
         within + "2 / 6" + none + "1" + beyond + "1"},
        {"at the limit both ways", {-1e12, 1e12}, 2, within + "1 / 2"},
    };
    for (const Case& c : cases) {
        const std::vector<SeasonDay> days = DaysWithDeviations(c.deviations);
        const std::vector<SeasonBin> bins = DeviationHistogram(days);
        // Even a spread of 2e12 % must fit in this many bars, so the width has to grow with it.
        ASSERT_LE(bins.size(), std::size_t(MaxSeasonBins)) << c.name;
        std::size_t placed = 0;
        for (const SeasonBin& bin : bins) {
            EXPECT_LT(bin.from, bin.to) << c.name;
            EXPECT_EQ(bin.label.find("inf"), std::string::npos) << c.name;
            EXPECT_EQ(bin.label.find("nan"), std::string::npos) << c.name;
            for (int index : bin.days) {
                // The check uses the rounded figure, as the bars do: a raw 0.19996 would seem to
                // lie outside the bar from 0.2. The lower border belongs to the bar and the upper
                // one to the next.
                const double shown = *ShownFigureOf(days[index], SeasonFigure::Deviation);
                EXPECT_LE(double(bin.from) / 1000, shown) << c.name;
                EXPECT_LT(shown, double(bin.to) / 1000) << c.name;
            }
            placed += bin.days.size();
        }
        EXPECT_EQ(placed, c.placed) << c.name;
        EXPECT_EQ(SeasonSummaryLine(days, StatisticsOf(days), English()), c.summary) << c.name;
        // The JSON library writes a number that is not finite as null, so a match here could only
        // come from a text.
        const std::string json = SeasonJson(days, StatisticsOf(days)).dump();
        EXPECT_EQ(json.find("inf"), std::string::npos) << c.name;
        EXPECT_EQ(json.find("NaN"), std::string::npos) << c.name;
        for (const auto& row : SeasonTableOf(days, StatisticsOf(days), English())) {
            for (const std::string& cell : row) {
                EXPECT_EQ(cell.find("inf"), std::string::npos) << c.name;
                EXPECT_EQ(cell.find("nan"), std::string::npos) << c.name;
            }
        }
    }
}

TEST(SeasonTable, ShowsEachFigureWithItsDecimalsAndTheDaysByDate) {
    std::vector<SeasonDay> days = DaysWithDeviations({1.23456, 0.5});
    // The second day loses its CO2 and cost, so the first is the only one left for these figures
    // and is both their best and worst day.
    days[1].co2PerEnergy.reset();
    days[1].unitCost.reset();
    // Each row is a figure: deviation, CO2, cost. Column 0 is the lowest value, 2 the median and 5
    // the highest; 6 and 7 are the dates of the lowest and the highest.
    const SeasonTable table = SeasonTableOf(days, StatisticsOf(days), English());
    EXPECT_EQ(table[0][0], "0.500");
    EXPECT_EQ(table[0][2], "0.867");  // the median of two: their mean
    EXPECT_EQ(table[0][5], "1.235");
    EXPECT_EQ(table[0][6], "2007-08-02");
    EXPECT_EQ(table[0][7], "2007-08-01");
    EXPECT_EQ(table[1][0], "100.00");
    EXPECT_EQ(table[1][7], "2007-08-01");
    // The date takes 10 columns and each figure is set to the right in 12, with "-" for a missing
    // one.
    EXPECT_EQ(SeasonDayLine(days[1]), "2007-08-02       0.500           -           -");
    EXPECT_EQ(SeasonDayLine(days[0]), "2007-08-01       1.235      100.00       50.00");
    SeasonDay none;
    const SeasonTable empty = SeasonTableOf({none}, StatisticsOf({none}), English());
    EXPECT_EQ(empty[1][0], "-");
    EXPECT_EQ(empty[2][7], "-");
}

TEST(SeasonJsonTest, NamesTheBestAndTheWorstDayOfEachFigure) {
    std::vector<SeasonDay> days = DaysWithDeviations({1.23456, 0.5, 2.0});
    // The costs become 60, 40 and 50, so their best and worst days differ from those of the
    // deviation and a mix-up of figures would show. Lower is better for all three.
    days[0].unitCost = 60;
    days[1].unitCost = 40;
    const nlohmann::ordered_json json = SeasonJson(days, StatisticsOf(days));
    struct Case {
        const char* figure;
        const char* best;
        double bestValue;
        const char* worst;
        double worstValue;
    };
    const Case cases[] = {
        {"relative_deviation", "2007-08-02", 0.5, "2007-08-03", 2.0},
        {"co2_per_energy", "2007-08-01", 100, "2007-08-03", 102},
        {"unit_cost", "2007-08-02", 40, "2007-08-01", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        const nlohmann::ordered_json& figure = json.at(c.figure);
        EXPECT_EQ(figure.at("best").at("date"), c.best);
        EXPECT_EQ(figure.at("best").at("value"), c.bestValue);
        EXPECT_EQ(figure.at("worst").at("date"), c.worst);
        EXPECT_EQ(figure.at("worst").at("value"), c.worstValue);
    }
}

// Each heading ends where its figures end, in both languages (the accented letters one column
// each).
TEST(SeasonTable, TheDayListsHeadingsLineUpWithItsFigures) {
    const std::vector<SeasonDay> days = DaysWithDeviations({1.23456});
    const std::string line = SeasonDayLine(days[0]);
    for (const BuiltinTable& table : BuiltinTables()) {
        StringTable strings;
        strings.Load(table.text);
        const std::string heading = SeasonDayHeading(strings);
        SCOPED_TRACE(heading);
        // rfind from position 0 can match only at the start, so this asks whether the heading
        // begins with the date's name.
        EXPECT_EQ(heading.rfind(strings.LangString(SeasonDateText), 0), 0u);
        std::size_t end = 0;
        // The search for each name goes on from the end of the one before, so the names must stand
        // in the order of the figures. The space in front makes sure that neighbouring headings do
        // not touch.
        for (int head : {SBestMixDeviationHead, SBestMixCo2Head, SBestMixCostHead}) {
            const std::string name = " " + strings.LangString(head);
            end = heading.find(name, end) + name.size();
            // The width is counted in columns, not bytes, since an accented letter takes two bytes
            // in UTF-8. The figures' line is plain ASCII, so a column can index it directly: the
            // deviation ends at column 22, with its last digit at line[21] and a blank at
            // line[22].
            const std::size_t column = TextWidth(heading.substr(0, end));
            EXPECT_NE(line[column - 1], ' ') << "a figure ends under " << name;
            EXPECT_TRUE(column == line.size() || line[column] == ' ') << name;
        }
        EXPECT_EQ(TextWidth(heading), line.size());
    }
}

}  // namespace
}  // namespace powermix::view
