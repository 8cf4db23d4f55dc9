// What the dispatch records about an hour: the imbalances, every plant's output, change and
// reason, and the list and place that regulated it; recording never changes the day.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "dispatch.h"
#include "model_data.h"
#include "model_fixture.h"
#include "priority_list.h"

namespace powermix {
namespace {

using testing::DefaultState;
using testing::FlatDay;

constexpr PriorityList Empty = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

class ExplainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state.AvDemand = 10000;
        state.PriorityUp = Empty;
        state.PriorityDown = Empty;
        for (auto& row : tables.WindTable) {
            row.Hourly.fill(3.4);  // below the cut-in speed: no wind output
        }
    }
    // Every plant starts the hour from the output it holds now.
    HourExplain Hour(double demandFraction) {
        for (Plant& p : state.Plants) {
            p.HourStartPower = p.ActPower;
        }
        HourExplain explain;
        explain.setByHand = byHand;
        DispatchHour(state, tables, 0, FlatDay(0), FlatDay(demandFraction), &explain);
        return explain;
    }

    SimState state = DefaultState();
    ProfileTables tables{};
    std::array<bool, KindCount> byHand{};
};

struct Expected {
    int kind;
    double output;
    Reason reason;
    RegulationList list;
    int place;
};

void ExpectPlants(const HourExplain& e, std::initializer_list<Expected> rows) {
    for (const Expected& x : rows) {
        const PlantHour& p = e.plants[x.kind];
        EXPECT_NEAR(p.output, x.output, 1e-12) << KindNames[x.kind];
        EXPECT_EQ(ReasonCode(p.reason), ReasonCode(x.reason)) << KindNames[x.kind];
        EXPECT_EQ(p.list, x.list) << KindNames[x.kind];
        EXPECT_EQ(p.place, x.place) << KindNames[x.kind];
    }
}

TEST_F(ExplainTest, AShortageWalksTheListUntilSettled) {
    state.Plants[Reserve].NoOfUnits = 4;  // 2 GW at most
    state.Plants[Reserve].ActCapacity = 12;
    state.Plants[Coal].NoOfUnits = 10;
    state.Plants[Coal].ActPower = 3.0;
    state.Plants[Gas].NoOfUnits = 2;
    state.Plants[Gas].ActPower = 0.5;
    byHand[Gas] = true;
    state.Plants[Nuclear].NoOfUnits = 1;
    state.Plants[Nuclear].ActPower = 1.0;
    state.Plants[Wind].NoOfUnits = 10;
    state.Plants[Hydro].NoOfUnits = 1;
    state.Plants[Hydro].ActPower = 0.4;
    state.Plants[Hydro].AutoControl = false;
    state.PriorityUp = {Reserve, Coal, Gas, Hydro, -1, -1, -1, -1, -1, -1};

    const HourExplain e = Hour(0.84);  // 8.4 GW wanted, 4.9 GW produced
    EXPECT_DOUBLE_EQ(e.demand, 8.4);
    EXPECT_NEAR(e.imbalanceBefore, 3.5, 1e-12);
    EXPECT_NEAR(e.imbalanceAfter, 0, 1e-12);
    EXPECT_DOUBLE_EQ(e.storedEnergy, 12 - 2.0 / 0.9);
    EXPECT_EQ(e.windSpeed, 3.4);
    ExpectPlants(e, {
                        {Reserve, 2.0, Reason::UpperLimit, RegulationList::Up, 1},
                        {Coal, 4.5, Reason::Raised, RegulationList::Up, 2},
                        {Gas, 0.5, Reason::ByHand, RegulationList::None, 0},
                        {Nuclear, 1.0, Reason::NoFlexibility, RegulationList::None, 0},
                        {Wind, 0, Reason::Weather, RegulationList::None, 0},
                        {Solar, 0, Reason::NoUnits, RegulationList::None, 0},
                        {Hydro, 0.4, Reason::AutoOff, RegulationList::None, 0},
                    });
    EXPECT_NEAR(e.plants[Coal].change, 1.5, 1e-12);
    EXPECT_NEAR(e.plants[Reserve].change, 2.0, 1e-12);
    EXPECT_EQ(e.plants[Gas].change, 0);
}

TEST_F(ExplainTest, TheRampAndAnEmptyStoreStopAPlantShortOfItsRange) {
    Plant& coal = state.Plants[Coal];
    coal.NoOfUnits = 2;  // 0.6 .. 1.2 GW
    coal.flexibility = 0.1;
    coal.ActPower = 0.4;  // may rise to 2 × (0.4 + 0.1) = 1.0
    state.Plants[Reserve].NoOfUnits = 4;
    state.Plants[Reserve].ActCapacity = 1;  // delivers 0.9 GW at most
    state.Plants[Hydro].NoOfUnits = 3;
    state.Plants[Hydro].ActPower = 0.6;
    state.PriorityUp = {Coal, Reserve, Hydro, -1, -1, -1, -1, -1, -1, -1};

    const HourExplain e = Hour(0.4);  // 4 GW wanted, 1 GW produced
    ExpectPlants(e, {
                        {Coal, 1.0, Reason::RampLimit, RegulationList::Up, 1},
                        {Reserve, 0.9, Reason::StoreEmpty, RegulationList::Up, 2},
                        {Hydro, 1.8, Reason::UpperLimit, RegulationList::Up, 3},
                    });
    EXPECT_NEAR(e.imbalanceBefore, 3.0, 1e-12);
    EXPECT_NEAR(e.imbalanceAfter, 4.0 - 1.0 - 0.9 - 1.8, 1e-12);
}

TEST_F(ExplainTest, ASurplusLowersToTheLimitsAndSkipsWhatIsNotListed) {
    state.Plants[Reserve].NoOfUnits = 4;
    state.Plants[Reserve].ActCapacity = 23.1;  // room for 0.9 GWh
    state.Plants[Coal].NoOfUnits = 5;
    state.Plants[Coal].ActPower = 1.5;  // already at its lowest
    state.Plants[Gas].NoOfUnits = 2;
    state.Plants[Gas].ActPower = 1.0;
    state.Plants[Hydro].NoOfUnits = 3;
    state.Plants[Hydro].ActPower = 1.8;
    state.PriorityDown = {Coal, Reserve, Hydro, Nuclear, Gas, -1, -1, -1, -1, -1};

    const HourExplain e = Hour(0.1);  // 1 GW wanted, 4.3 GW produced
    ExpectPlants(e, {
                        {Coal, 1.5, Reason::LowerLimit, RegulationList::Down, 1},
                        // Regulation asks −1.0 GW; the store's room cuts it to −0.9.
                        {Reserve, -0.9, Reason::StoreFull, RegulationList::Down, 2},
                        {Hydro, 0.6, Reason::LowerLimit, RegulationList::Down, 3},
                        {Gas, 1.0, Reason::NotListed, RegulationList::None, 0},
                    });
    EXPECT_NEAR(e.imbalanceBefore, -3.3, 1e-12);
    EXPECT_NEAR(e.imbalanceAfter, 1.0 - 1.5 + 0.9 - 0.6 - 1.0, 1e-12);
    EXPECT_NEAR(e.storedEnergy, 23.91, 1e-12);
}

TEST_F(ExplainTest, AnHourInBalanceNeedsNoRegulation) {
    state.Plants[Gas].NoOfUnits = 2;
    state.PriorityUp = {Gas, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const HourExplain e = Hour(0);
    EXPECT_EQ(e.imbalanceBefore, 0);
    ExpectPlants(e, {{Gas, 0, Reason::NotNeeded, RegulationList::None, 0}});
}

// A day of the built-in configuration through DayRun, with and without the record.
struct Day {
    explicit Day(bool explaining) {
        const int units[] = {5, 4, 4, 10, 10, 3, 4};
        for (int k = 0; k < KindCount; ++k) {
            state.Plants[k].NoOfUnits = units[k];
        }
        state.Plants[Coal].AutoControl = false;
        LoadProfiles(tables, BuiltinProfileTexts());
        std::array<std::string, KindCount> names;
        std::vector<std::string> entries;
        for (int k : FlexibleKinds(state)) {
            entries.push_back(PriorityEntry(state.Plants[k], names));
        }
        settings.up = ReadPriorityOrder(entries);
        settings.down = settings.up;
        settings.randomDay = false;
        state.DayIndex = 103;
        run.SetExplaining(explaining);
        run.Start(settings);
        for (int h = 0; h < HoursPerDay; ++h) {
            if (h == 3) {
                state.Plants[Coal].ActPower = 2.5;  // typed by hand before hour 3
            }
            run.Hour();
        }
    }
    SimState state = DefaultState();
    ProfileTables tables;
    StartSettings settings;
    std::mt19937 random{1};
    DayRun run{state, tables, random};
};

TEST(ExplainDayTest, RecordingChangesNothingAndAgreesWithTheHourlyTable) {
    const Day plain(false);
    const Day explained(true);
    EXPECT_TRUE(plain.run.Explanations().empty());
    EXPECT_EQ(plain.state.HourlyPlantOutput, explained.state.HourlyPlantOutput);
    EXPECT_EQ(plain.state.RunTotals, explained.state.RunTotals);

    const auto& hours = explained.run.Explanations();
    ASSERT_EQ(hours.size(), std::size_t(HoursPerDay));
    const auto& table = explained.state.HourlyPlantOutput;
    for (int h = 0; h < HoursPerDay; ++h) {
        const HourExplain& e = hours[h];
        EXPECT_EQ(e.hour, h);
        EXPECT_NEAR(1000 * e.demand, table[HourlyDemand][h], 1e-9);
        double sum = 0;
        for (int k = 0; k < KindCount; ++k) {
            EXPECT_NEAR(1000 * e.plants[k].output, table[k][h], 1e-9) << h << " " << k;
            sum += e.plants[k].output;
            if (h > 0) {
                EXPECT_NEAR(e.plants[k].change, e.plants[k].output - hours[h - 1].plants[k].output,
                            1e-12)
                    << "the change is against the output the last hour ended with";
            }
        }
        EXPECT_NEAR(1000 * e.imbalanceAfter, table[HourlyDemand][h] - 1000 * sum, 1e-6);
    }
    // Coal runs without automatic control: only the hour after the hand change says so.
    EXPECT_EQ(hours[2].plants[Coal].reason, Reason::AutoOff);
    EXPECT_EQ(hours[3].plants[Coal].reason, Reason::ByHand);
    EXPECT_NEAR(hours[3].plants[Coal].change, 1.0, 1e-12);
    EXPECT_EQ(hours[4].plants[Coal].reason, Reason::AutoOff);
    EXPECT_EQ(hours[5].plants[Wind].reason, Reason::Weather);
}

}  // namespace
}  // namespace powermix
