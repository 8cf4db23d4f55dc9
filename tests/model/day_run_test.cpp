// A day driven as the run control drives it: Start, hours, Stop and Continue.
#include <gtest/gtest.h>

#include <optional>

#include "day_run.h"
#include "model_fixture.h"
#include "numbers.h"
#include "priority_list.h"

namespace powermix {
namespace {

using testing::DefaultState;

// Drives DayRun over made-up profiles and checks the clock, the run flags and the day's results
// after its steps. Build gives a state its units, Settings turns the flexible kinds into the two
// priority lists, and a test then calls Start, some hours and, where it matters, Stop or Pause.
// DayRun works on the state it was given, so tests read results there and may change its clock or
// flags between calls. WholeDay packs the complete sequence, so that an interrupted day can be
// compared with an uninterrupted one.
class DayRunTest : public ::testing::Test {
  protected:
    // All five tables get weekdays and dates, but hourly values are filled in only for August and
    // for wind; a January day run here would have neither demand nor sun.
    void SetUp() override {
        for (int row = 0; row < ProfileDays; ++row) {
            int weekday = row % 7 + 1;
            for (ProfileTable* table :
                 {&tables.SolarAugust, &tables.SolarJanuary, &tables.DemandAugust,
                  &tables.DemandJanuary, &tables.WindTable}) {
                (*table)[row].Weekday = weekday;
                (*table)[row].Date = {2007 + row / 31, 8, row % 31 + 1};
            }
            for (int h = 0; h < 24; ++h) {
                tables.SolarAugust[row].Hourly[h] = h > 5 && h < 20 ? 0.05 * (h - 5) / 3 : 0;
                // The row term makes each day differ, so reading the wrong row changes the result:
                // hour 0 of row 40 is 0.55 + 0.028 = 0.578.
                tables.DemandAugust[row].Hourly[h] = 0.55 + 0.013 * h + 0.0007 * row;
                tables.WindTable[row].Hourly[h] = 2 + (h * 7 + row) % 13;
            }
        }
        Build(state);
    }
    static void Build(SimState& s) {
        const int units[] = {6, 5, 2, 8, 10, 3, 4};
        for (int k = 0; k < KindCount; ++k) {
            s.Plants[k].NoOfUnits = units[k];
        }
        // Has more than three decimals, so that the rounding to 1.235 at Start can be seen.
        s.Plants[Gas].ActPower = 1.234567;
        ShowPower(s, s.Plants[Gas]);
    }
    // Builds the lists through text, as entries that carry the kind's number, so PriorityEntry and
    // ReadPriorityOrder have to agree. The month keeps its default, for which the tests expect the
    // August tables.
    StartSettings Settings(bool random = false) {
        StartSettings settings;
        std::vector<std::string> up, down;
        std::array<std::string, KindCount> names{"C", "G", "N", "W", "S", "H", "R"};
        for (int k : FlexibleKinds(state)) {
            up.push_back(PriorityEntry(state.Plants[k], names));
        }
        // The plant asked first in a shortage is asked last in a surplus: up 0, 1, 5, 6 becomes
        // down 6, 5, 1, 0.
        down.assign(up.rbegin(), up.rend());
        settings.up = ReadPriorityOrder(up);
        settings.down = ReadPriorityOrder(down);
        settings.randomDay = random;
        return settings;
    }

    /// The fixture's day on a state of its own from Start to 24:00, stopped and continued
    /// after `stoppedAfter` hours when given.
    SimState WholeDay(std::optional<int> stoppedAfter) {
        SimState s = DefaultState();
        Build(s);
        std::mt19937 dayRandom{7};
        DayRun run(s, tables, dayRandom);
        run.Start(Settings());
        for (int h = 0; h < HoursPerDay; ++h) {
            // An empty optional equals no hour, so the plain day skips this block. A given value
            // must lie from 1 to 23: at 0 no hour has run yet and CanContinue would be false.
            if (h == stoppedAfter) {
                run.Stop();
                EXPECT_FALSE(s.RunStarted);
                EXPECT_TRUE(s.RunPaused);
                EXPECT_TRUE(run.CanContinue());
                EXPECT_FALSE(run.Start(Settings())) << "Start continues the stopped day";
                EXPECT_EQ(s.SimMinute, h * 60);
            }
            const HourOutcome outcome =
                h + 1 < HoursPerDay ? HourOutcome::Running : HourOutcome::DayOver;
            EXPECT_EQ(run.Hour(), outcome) << "hour " << h;
        }
        return s;
    }

    ProfileTables tables{};
    SimState state = DefaultState();
    std::mt19937 random{7};
};

TEST_F(DayRunTest, StartResetsTheDayAndFillsTheStoreHalf) {
    state.RunTotals.fill(5);
    state.HourlyPlantOutput[3][4] = 9;
    state.SimMinute = 600;
    state.DayIndex = 40;
    DayRun run(state, tables, random);
    ASSERT_TRUE(run.Start(Settings()));
    EXPECT_EQ(state.SimMinute, 0);
    EXPECT_EQ(state.RunTotals, (std::array<double, HourlyRows>{}));
    EXPECT_EQ(state.HourlyPlantOutput[3][4], 0);
    EXPECT_EQ(state.Plants[Reserve].ActCapacity, 12);
    EXPECT_EQ(state.PriorityUp, (PriorityList{0, 1, 5, 6, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(state.PriorityDown, (PriorityList{6, 5, 1, 0, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(state.RunStarted);
    EXPECT_FALSE(state.RunPaused);
    EXPECT_EQ(state.TodaySolar, tables.SolarAugust[40]);
    EXPECT_EQ(state.TodayDemand, tables.DemandAugust[40]);
    EXPECT_EQ(state.Plants[Gas].ActPower, 1.235) << "the output typed before Start is rounded";
    EXPECT_EQ(state.Plants[Gas].HourStartPower, 1.235);
    // Units times unit size for the first six kinds, such as 6 × 0.6 = 3.6 for coal; the storage
    // plant's 4 units are not counted.
    EXPECT_DOUBLE_EQ(state.InstalledCapacity, 3.6 + 2.5 + 2 + 2.4 + 2 + 1.8);
}

TEST_F(DayRunTest, AWholeDayTakes24HoursAndEndsIdle) {
    DayRun run(state, tables, random);
    run.Start(Settings());
    for (int h = 0; h < 23; ++h) {
        EXPECT_EQ(run.Hour(), HourOutcome::Running);
        for (const Plant& p : state.Plants) {
            // An output equal to its own rounding has no digits beyond the third decimal, so none
            // are carried into the next hour.
            EXPECT_EQ(p.ActPower, RoundToThreeDecimals(p.ActPower)) << p.name << " hour " << h;
        }
    }
    EXPECT_EQ(run.Hour(), HourOutcome::DayOver);
    EXPECT_EQ(state.SimMinute, 1440);
    EXPECT_FALSE(state.RunStarted);
    EXPECT_FALSE(state.RunPaused);
    EXPECT_NE(state.RunTotals[Production], 0);
}

TEST_F(DayRunTest, TheClockNeverPassesTheEndOfTheDay) {
    DayRun run(state, tables, random);
    run.Start(Settings());
    for (int h = 0; h < 24; ++h) {
        run.Hour();
    }
    const auto totals = state.RunTotals;
    // Hours asked for after the end (a day loaded at its end, a stray tick) change nothing.
    for (bool oneHour : {false, true}) {
        run.DispatchStep();
        EXPECT_EQ(run.FinishHour(oneHour), HourOutcome::DayOver);
        EXPECT_EQ(state.SimMinute, 1440);
        EXPECT_EQ(state.RunTotals, totals);
    }
    state.RunPaused = true;  // as a file might leave it
    EXPECT_FALSE(run.CanContinue()) << "a day at its end cannot be continued";
}

TEST_F(DayRunTest, AClockBetweenTwoHoursGoesOnToTheEndOfItsHour) {
    DayRun run(state, tables, random);
    run.Start(Settings());
    // A clock that the program never writes but a file may hold: the hour it stands in is
    // dispatched and ends at the next whole hour, the last one at the end of the day.
    const std::pair<int, int> clocks[] = {{30, 60}, {1379, 1380}, {1430, 1440}};
    // The clock does not simply move on by 60 minutes: 30 becomes 60, not 90, and 1430 becomes
    // 1440, not 1490.
    for (const auto& [loaded, after] : clocks) {
        state.SimMinute = loaded;
        run.DispatchStep();
        run.FinishHour(false);
        EXPECT_EQ(state.SimMinute, after) << loaded;
    }
}

TEST_F(DayRunTest, ALoadedDayAtItsEndIsOverAndAnyOtherKeepsItsRunState) {
    DayRun run(state, tables, random);
    run.Start(Settings());
    run.Hour();
    run.Pause();
    EXPECT_TRUE(run.CanContinue());
    run.FollowLoadedClock();
    EXPECT_TRUE(state.RunStarted);
    EXPECT_TRUE(state.RunPaused);
    state.SimMinute = 1440;  // a finished day loaded over the paused one
    run.FollowLoadedClock();
    EXPECT_FALSE(state.RunStarted);
    EXPECT_FALSE(state.RunPaused);
    EXPECT_FALSE(run.CanContinue());
}

TEST_F(DayRunTest, OneHourModePausesAfterEachHour) {
    DayRun run(state, tables, random);
    run.Start(Settings());
    EXPECT_EQ(run.Hour(true), HourOutcome::Paused);
    // A pause keeps RunStarted set, while Stop clears it and leaves only RunPaused; a day can be
    // continued from either state.
    EXPECT_TRUE(state.RunPaused);
    EXPECT_TRUE(state.RunStarted);
    EXPECT_TRUE(run.CanContinue());
    EXPECT_FALSE(run.Start(Settings())) << "Start continues a paused day";
    EXPECT_EQ(state.SimMinute, 60);
}

TEST_F(DayRunTest, StopAndContinueGiveTheSameDayAsAnUninterruptedOne) {
    const SimState whole = WholeDay(std::nullopt);
    // Stopped after the first hour, in the middle, and in the last hour (after 23 hours).
    for (int stoppedAfter : {1, 7, 23}) {
        SCOPED_TRACE(stoppedAfter);
        const SimState s = WholeDay(stoppedAfter);
        EXPECT_EQ(s.SimMinute, MinutesPerDay);
        EXPECT_FALSE(s.RunStarted);
        EXPECT_FALSE(s.RunPaused);
        // Compared for exact equality, not nearness: the continued day has to repeat the same
        // arithmetic from the same stored values.
        EXPECT_EQ(s.RunTotals, whole.RunTotals);
        EXPECT_EQ(s.HourlyPlantOutput, whole.HourlyPlantOutput);
        for (int k = 0; k < KindCount; ++k) {
            EXPECT_EQ(s.Plants[k].ActPower, whole.Plants[k].ActPower) << k;
            EXPECT_EQ(s.Plants[k].ActCapacity, whole.Plants[k].ActCapacity) << k;
        }
    }
}

TEST_F(DayRunTest, StopBeforeTheFirstHourThenStartBeginsANewRandomDay) {
    DayRun run(state, tables, random);
    run.Start(Settings(true));
    run.Stop();
    EXPECT_TRUE(state.RunPaused);
    // RunPaused alone is not enough to continue. With the clock still at 0 there is no finished
    // hour to go on from, so the next Start begins a new day and returns true.
    EXPECT_FALSE(run.CanContinue());
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(run.Start(Settings(true)));
        EXPECT_LE(state.TodaySolar.Weekday, 5) << "a random day is never on a weekend";
        EXPECT_LT(state.DayIndex, ProfileDays);
        run.Stop();
    }
}

TEST_F(DayRunTest, ClockText) {
    EXPECT_EQ(ClockText(0), " 00:00");
    EXPECT_EQ(ClockText(780), " 13:00");
    EXPECT_EQ(ClockText(1380), " 23:00");
}

TEST(PriorityOrder, EntriesCarryTheKindBehindTheName) {
    SimState state = DefaultState();
    std::array<std::string, KindCount> names{"Sz\xc3\xa9n",          "G\xc3\xa1z", "Atom",
                                             "Sz\xc3\xa9l",          "Nap",        "V\xc3\xadz",
                                             "T\xc3\xa1roz\xc3\xb3s"};
    EXPECT_EQ(PriorityEntry(state.Plants[Coal], names),
              "Sz\xc3\xa9n" + std::string(17, ' ') + "[0]");
    // The match ignores case, so GAS still gets the local name, but a name that merely contains it
    // keeps its own spelling.
    state.Plants[Gas].name = "GAS";
    EXPECT_EQ(LocalKindName(state.Plants[Gas], names), "G\xc3\xa1z");
    state.Plants[Gas].name = "Biogas";
    EXPECT_EQ(LocalKindName(state.Plants[Gas], names), "Biogas");
    EXPECT_EQ(FlexibleKinds(state), (std::vector<int>{0, 1, 5, 6}));
    // Only the number in brackets counts: the names before it are arbitrary, and places without an
    // entry become -1.
    EXPECT_EQ(ReadPriorityOrder({"x [6]", "y [0]", "z [1]", "w [5]"}),
              (PriorityList{6, 0, 1, 5, -1, -1, -1, -1, -1, -1}));
}

}  // namespace
}  // namespace powermix
