// A set-up on every day: the statistics of hand-made figures, and the season's days against
// the same days run one by one.
#include <gtest/gtest.h>

#include "figures.h"
#include "mix_rules.h"
#include "model_fixture.h"
#include "priority_list.h"
#include "season.h"

namespace powermix {
namespace {

SeasonDay Day(CalendarDate date, std::optional<double> deviation, std::optional<double> co2 = 1,
              std::optional<double> cost = 1) {
    return {
        date.month == 1 ? Month::January : Month::August, date.day - 1, date, deviation, co2, cost};
}

TEST(SeasonQuantile, InterpolatesBetweenTheNearestSortedValues) {
    struct Case {
        std::vector<double> sorted;
        double q;
        double expected;
    };
    const Case cases[] = {
        {{7}, 0.25, 7},
        {{7}, 0.5, 7},
        {{1, 3}, 0.5, 2},
        {{1, 2, 3, 4}, 0.25, 1.75},
        {{1, 2, 3, 4}, 0.5, 2.5},
        {{1, 2, 3, 4}, 0.75, 3.25},
        {{1, 2, 3, 4, 9}, 0.5, 3},
        {{1, 2, 3, 4, 9}, 0.75, 4},
        {{1, 2, 3, 4, 9}, 1, 9},
        {{1, 2, 3, 4, 9}, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(QuantileOf(c.sorted, c.q), c.expected)
            << c.sorted.size() << " values, q = " << c.q;
    }
}

TEST(SeasonStatistics, SpreadOfEachFigureOverTheDaysThatHaveIt) {
    // Given out of order; the last day produced nothing and has only a deviation.
    const std::vector<SeasonDay> days = {
        Day({2007, 8, 3}, 4, 40, 400), Day({2007, 8, 1}, 1, 10, 100), Day({2007, 8, 4}, 2, 20, 200),
        Day({2007, 8, 2}, 3, 30, 300), Day({2007, 8, 5}, 100, std::nullopt, std::nullopt)};
    const SeasonStatistics s = StatisticsOf(days);
    EXPECT_EQ(s.days, 5);
    const FigureSpread& deviation = s.Of(SeasonFigure::Deviation);
    EXPECT_EQ(deviation.days, 5);
    EXPECT_DOUBLE_EQ(deviation.median, 3);
    EXPECT_DOUBLE_EQ(deviation.mean, 22);
    EXPECT_EQ(deviation.worst, 4);
    const FigureSpread& co2 = s.Of(SeasonFigure::Co2);
    EXPECT_EQ(co2.days, 4);
    EXPECT_DOUBLE_EQ(co2.minimum, 10);
    EXPECT_DOUBLE_EQ(co2.lowerQuartile, 17.5);
    EXPECT_DOUBLE_EQ(co2.median, 25);
    EXPECT_DOUBLE_EQ(co2.upperQuartile, 32.5);
    EXPECT_DOUBLE_EQ(co2.maximum, 40);
    EXPECT_DOUBLE_EQ(co2.mean, 25);
    EXPECT_EQ(co2.best, 1);
    EXPECT_EQ(co2.worst, 0);
    EXPECT_EQ(s.Of(SeasonFigure::Cost).worst, 0);
    EXPECT_EQ(s.withinOnePercent, 1);
}

TEST(SeasonStatistics, DaysAreToldApartByTheirShownFiguresThenByDate) {
    // 0.5001 and 0.5004 both show 0.500: the earlier date is best though its residue is
    // larger; 2.0001 and 2.0004 both show 2.000: the earlier date is worst. A January day
    // comes before an August day of the same year.
    const std::vector<SeasonDay> days = {
        Day({2007, 8, 5}, 0.5001, 3.004, 5),   Day({2007, 8, 2}, 0.5004, 3.001, 5),
        Day({2008, 8, 1}, 2.0004, 3.002, 5),   Day({2007, 8, 9}, 2.0001, 3.003, 5),
        Day({2007, 1, 30}, 1.0004, 3.0049, 5), Day({2007, 1, 31}, 1.0006, 2.996, 5)};
    const SeasonStatistics s = StatisticsOf(days);
    EXPECT_EQ(s.Of(SeasonFigure::Deviation).best, 1);
    EXPECT_EQ(s.Of(SeasonFigure::Deviation).worst, 3);
    // Every CO2 figure shows 3.00: the earliest date is both best and worst.
    EXPECT_EQ(s.Of(SeasonFigure::Co2).best, 4);
    EXPECT_EQ(s.Of(SeasonFigure::Co2).worst, 4);
    EXPECT_EQ(s.Of(SeasonFigure::Cost).best, 4);
    // 1.0004 shows 1.000 and counts; 1.0006 shows 1.001 and does not.
    EXPECT_EQ(s.withinOnePercent, 3);
}

TEST(SeasonStatistics, NoDaysLeaveEveryFigureWithoutAnswer) {
    const SeasonStatistics s = StatisticsOf({Day({2007, 8, 1}, 3, std::nullopt, std::nullopt)});
    EXPECT_EQ(s.Of(SeasonFigure::Co2).days, 0);
    EXPECT_EQ(s.Of(SeasonFigure::Co2).best, -1);
    EXPECT_EQ(s.Of(SeasonFigure::Cost).worst, -1);
    EXPECT_EQ(StatisticsOf({}).Of(SeasonFigure::Deviation).best, -1);
}

class SeasonRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadProfiles(tables, BuiltinProfileTexts());
        const int units[] = {5, 4, 4, 10, 10, 3, 4};
        for (int k = 0; k < KindCount; ++k) {
            ApplyUnits(setup, k, units[k]);
        }
        RefreshModel(setup);
        setup.Plants[Gas].ActPower = 1.5;  // set by hand before the days
        setup.Plants[Coal].AutoControl = false;
        std::array<std::string, KindCount> names;
        std::vector<std::string> entries;
        for (int k : FlexibleKinds(setup)) {
            entries.push_back(PriorityEntry(setup.Plants[k], names));
        }
        settings.up = ReadPriorityOrder(entries);
        std::reverse(entries.begin(), entries.end());
        settings.down = ReadPriorityOrder(entries);
        settings.randomDay = true;  // the season gives every day itself
    }

    // The day as the window runs it: the set-up, the day chosen, Start and 24 hours.
    SimState OneDay(Month month, int row) const { return DayFrom(setup, month, row); }

    // The day run in a state as the window leaves it: the day chosen, Start and 24 hours.
    SimState DayFrom(SimState state, Month month, int row) const {
        state.DayIndex = row;
        std::mt19937 random(1);
        DayRun run(state, tables, random);
        StartSettings start = settings;
        start.month = month;
        start.randomDay = false;
        run.Start(start);
        for (int h = 0; h < HoursPerDay; ++h) {
            run.Hour();
        }
        return state;
    }

    SimState setup = testing::DefaultState();
    ProfileTables tables;
    StartSettings settings;
};

TEST_F(SeasonRunTest, EveryDayGivesTheFiguresOfThatDayRunAlone) {
    const std::vector<SeasonDay> days =
        RunSeason(setup, tables, settings, SeasonMonths(true, true));
    ASSERT_EQ(days.size(), 2u * ProfileDays);
    const std::pair<int, Month> picks[] = {{0, Month::August},
                                           {137, Month::August},
                                           {309, Month::August},
                                           {ProfileDays, Month::January},
                                           {ProfileDays + 200, Month::January}};
    for (const auto& [index, month] : picks) {
        const SeasonDay& day = days[index];
        const int row = index % ProfileDays;
        EXPECT_EQ(day.month, month);
        EXPECT_EQ(day.row, row);
        EXPECT_EQ(day.date, SolarTable(tables, month)[row].Date);
        const SimState alone = OneDay(month, row);
        EXPECT_EQ(day.relativeDeviation, RelativeDeviationOf(alone.RunTotals)) << index;
        EXPECT_EQ(day.co2PerEnergy, Co2PerEnergyOf(alone.RunTotals)) << index;
        EXPECT_EQ(day.unitCost, UnitCostOf(alone.RunTotals)) << index;
    }
    // Different days, different figures: the day's profiles were taken.
    EXPECT_NE(days[0].relativeDeviation, days[1].relativeDeviation);
}

TEST_F(SeasonRunTest, ADayUnderWayInTheSetUpDoesNotCarryIntoTheSeason) {
    const SeasonDay fresh = RunSeason(setup, tables, settings, SeasonMonths(false, true))[5];
    // Paused after a few hours: Start would continue it, the season starts each day anew.
    SimState midday = setup;
    midday.RunPaused = true;
    midday.SimMinute = 300;
    midday.RunTotals[Demand] = 12345;
    const SeasonDay day = RunSeason(midday, tables, settings, SeasonMonths(false, true))[5];
    EXPECT_EQ(day.relativeDeviation, fresh.relativeDeviation);
    EXPECT_EQ(day.unitCost, fresh.unitCost);
}

// After a day has run, the outputs and the store stand where that day left them and the user
// may have changed the plants; the next day listed starts from the set-up taken back.
TEST_F(SeasonRunTest, ADayRunFromTheSeasonStartsFromItsSetUpTakenBack) {
    const std::vector<SeasonDay> days =
        RunSeason(setup, tables, settings, SeasonMonths(false, true));
    SimState window = OneDay(Month::August, 3);
    ApplyUnits(window, Gas, 1);
    window.Plants[Coal].AutoControl = true;
    window.AvDemand = 7000;
    window.ContestantId = "Anna";
    const SeasonDay& listed = days[200];
    const SimState carried = DayFrom(window, Month::August, 200);
    EXPECT_NE(RelativeDeviationOf(carried.RunTotals), listed.relativeDeviation)
        << "a day started where the window stands is another day";

    TakeSeasonSetUp(window, setup);
    EXPECT_EQ(window.Plants[Gas].NoOfUnits, setup.Plants[Gas].NoOfUnits);
    EXPECT_EQ(window.ContestantId, "Anna") << "only the set-up is taken back";
    const SimState again = DayFrom(window, Month::August, 200);
    EXPECT_EQ(RelativeDeviationOf(again.RunTotals), listed.relativeDeviation);
    EXPECT_EQ(Co2PerEnergyOf(again.RunTotals), listed.co2PerEnergy);
    EXPECT_EQ(UnitCostOf(again.RunTotals), listed.unitCost);
}

}  // namespace
}  // namespace powermix
