// One simulated hour: weather, regulation along the lists, booking and the store.
#include <gtest/gtest.h>

#include <cmath>

#include "dispatch.h"
#include "model_fixture.h"

namespace powermix {
namespace {

using testing::DefaultState;
using testing::FlatDay;

// Runs single simulated hours on hand-set plants and compares outputs, booked totals and store
// levels with values worked out by hand. The helper Hour feeds DispatchHour flat profiles, so a
// demand fraction is a share of 10 GW. Both priority lists start empty, so a test gets regulation
// only in the direction whose list it fills. Outputs and totals stay in the shared state between
// hours, so a test that runs several hours must either reset them or count on their adding up.
class DispatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state.AvDemand = 10000;
        state.PriorityUp.fill(-1);
        state.PriorityDown.fill(-1);
    }
    void SetWind(double v) {
        for (auto& row : tables.WindTable) {
            row.Hourly.fill(v);
        }
    }
    void Hour(int h, double demandFraction, double solar = 0) {
        DispatchHour(state, tables, h, FlatDay(solar), FlatDay(demandFraction));
    }

    SimState state = DefaultState();
    ProfileTables tables{};
    Plant& coal = state.Plants[Coal];
    Plant& storage = state.Plants[Reserve];
};

TEST_F(DispatchTest, StorageFirstCoversWhatItCanAndPassesTheRestOn) {
    storage.NoOfUnits = 4;
    storage.ActCapacity = 12;
    coal.NoOfUnits = 10;
    coal.ActPower = 3.0;
    state.PriorityUp = {Reserve, Coal, -1, -1, -1, -1, -1, -1, -1, -1};
    Hour(0, 0.8);  // 8 GW wanted, 3 GW produced
    // The shortage is 5 GW: four storage units give their full 2 GW and coal adds the other 3,
    // reaching 6. Delivering 2 GW takes 2 / 0.9, about 2.22 GWh, out of the store, because only
    // nine tenths of what is drawn arrives.
    EXPECT_DOUBLE_EQ(storage.ActPower, 2.0);
    EXPECT_DOUBLE_EQ(coal.ActPower, 6.0);
    EXPECT_DOUBLE_EQ(storage.ActCapacity, 12 - 2.0 / 0.9);
    EXPECT_DOUBLE_EQ(state.HourlyPlantOutput[HourlyProduction][0], 8000);
    EXPECT_DOUBLE_EQ(state.RunTotals[Deviation], 0);
    EXPECT_DOUBLE_EQ(state.HourlyPlantOutput[HourlyStorage][0], 10000.0 / 24 * (12 - 2.0 / 0.9));
}

TEST_F(DispatchTest, PumpingIsLimitedByTheRoomLeftInTheStore) {
    storage.NoOfUnits = 4;
    storage.ActCapacity = 23.1;
    coal.NoOfUnits = 10;
    coal.ActPower = 6.0;
    coal.AutoControl = false;
    state.PriorityDown = {Reserve, Coal, -1, -1, -1, -1, -1, -1, -1, -1};
    Hour(0, 0.1);  // 1 GW wanted, 6 GW produced
    // The store has 24 − 23.1 = 0.9 GWh of room, so pumping stops at 0.9 GW. Nine tenths of that
    // are stored, giving 23.1 + 0.81 = 23.91. Coal is off automatic control and stays at 6,
    // leaving 5.1 GW against 1 GW wanted.
    EXPECT_NEAR(storage.ActPower, -0.9, 1e-12);
    EXPECT_NEAR(storage.ActCapacity, 23.91, 1e-12);
    EXPECT_NEAR(state.RunTotals[Production], 5100, 1e-9);
    EXPECT_NEAR(state.RunTotals[Deviation], 4100, 1e-9);
    EXPECT_LT(state.RunTotals[Reserve], 0) << "pumping lowers the storage plant's energy";
}

TEST_F(DispatchTest, WithEmptyListsTheWholeImbalanceIsDeviation) {
    coal.NoOfUnits = 10;
    coal.ActPower = 4.0;
    state.Plants[Solar].NoOfUnits = 10;  // 2 GW rated
    Hour(5, 0.5, 0.25);
    EXPECT_EQ(coal.ActPower, 4.0);
    EXPECT_DOUBLE_EQ(state.Plants[Solar].ActPower, 0.5);
    // Deviation is booked as a positive amount for a shortage as well as for a surplus; here 5 − 4
    // − 0.5 = 0.5 GW is missing.
    EXPECT_DOUBLE_EQ(state.RunTotals[Deviation], 500);
    EXPECT_DOUBLE_EQ(state.HourlyPlantOutput[Solar][5], 500);
    EXPECT_DOUBLE_EQ(state.HourlyPlantOutput[HourlyDemand][5], 5000);
}

TEST_F(DispatchTest, WindFollowsItsPowerCurve) {
    state.Plants[Wind].NoOfUnits = 10;  // 3 GW rated
    struct Case {
        double speed, output;
    };
    // At 25 the output is still full and at 25.5 it is gone. At 8.75, halfway from 3.5 to 14, it
    // is 0.5 cubed, an eighth of 3 GW.
    for (Case c : {Case{25.5, 0}, Case{25, 3}, Case{14, 3}, Case{8.75, 0.375}, Case{3.4, 0}}) {
        SetWind(c.speed);
        Hour(0, 0);
        EXPECT_DOUBLE_EQ(state.Plants[Wind].ActPower, c.output) << c.speed;
    }
}

TEST_F(DispatchTest, ARestBelowTheThresholdEndsTheWalk) {
    coal.NoOfUnits = 10;
    state.Plants[Gas].NoOfUnits = 2;
    state.PriorityUp = {Coal, Gas, -1, -1, -1, -1, -1, -1, -1, -1};
    for (double extra : {0.00005, 0.0002}) {
        coal.ActPower = 3.0;
        state.Plants[Gas].ActPower = 0;
        // Totals add up over hours, so they are cleared for the second case to read its own
        // deviation.
        state.RunTotals = {};
        Hour(0, (6.0 + extra) / 10);  // a shortage of 3 GW and the extra
        EXPECT_DOUBLE_EQ(coal.ActPower, 6.0) << extra;
        EXPECT_EQ(state.Plants[Gas].ActPower > 0, extra >= 0.0001) << extra;
        // A rest below the threshold stays as deviation; one above it is covered by gas.
        EXPECT_NEAR(state.RunTotals[Deviation], extra < 0.0001 ? 1000 * extra : 0, 1e-6) << extra;
    }
}

TEST_F(DispatchTest, OnlyTheFirstFourSlotsAreRegulated) {
    for (int k : {Coal, Gas, Nuclear, Hydro, Reserve}) {
        state.Plants[k].NoOfUnits = 1;
        state.Plants[k].flexibility = 1;
        state.Plants[k].AutoControl = false;
    }
    state.Plants[Hydro].AutoControl = true;
    // The four plants ahead of Hydro are off automatic control and give nothing, yet each still
    // uses up a slot.
    state.PriorityUp = {Coal, Gas, Nuclear, Reserve, Hydro, -1, -1, -1, -1, -1};
    Hour(0, 0.05);  // a shortage of 0.5 GW that only Hydro, in the fifth slot, could cover
    EXPECT_EQ(state.Plants[Hydro].ActPower, 0);
    EXPECT_NEAR(state.RunTotals[Deviation], 500, 1e-9) << "the shortage is left unsettled";
}

TEST_F(DispatchTest, TheLastPlantStartsIdleButOnlyReserveIsBoundByItsStore) {
    storage.name = "Pump";
    storage.NoOfUnits = 4;
    storage.ActPower = 1.5;
    storage.ActCapacity = 0;
    Hour(0, 0);
    EXPECT_EQ(storage.ActPower, 0);
    storage.ActPower = 1.5;
    // The idle start comes from DispatchHour: the production pass alone leaves 1.5 GW on a plant
    // named Pump, and cuts it to the empty store's 0 once the name is Reserve.
    EXPECT_DOUBLE_EQ(ComputeProduction(state, 0, FlatDay(0), 0), 1.5);
    storage.name = "Reserve";
    EXPECT_DOUBLE_EQ(ComputeProduction(state, 0, FlatDay(0), 0), 0);
}

// The name, not the slot, makes a plant follow the weather or its store, and only the exact
// name does.
TEST_F(DispatchTest, TheExactNameDecidesWhatDrivesAPlant) {
    struct Case {
        const char* name;
        double output;  // GW after the production pass: 2 units of 0.6 GW
    };
    const double windFactor = WindPowerFactor(9);
    const Case cases[] = {
        {"Wind", 1.2 * windFactor}, {"Solar", 1.2 * 0.5}, {"Reserve", 0.25}, {"wind", 0.75},
        {"Solar ", 0.75},           {"RESERVE", 0.75},    {"Coal", 0.75},
    };
    for (const Case& c : cases) {
        coal.name = c.name;
        coal.NoOfUnits = 2;
        // Set again for each name, since the pass overwrites the output. With 0.25 GWh stored,
        // Reserve is cut from 0.75 to 0.25; the factor 0.9 plays no part in this pass.
        coal.ActPower = 0.75;
        coal.ActCapacity = 0.25;
        ComputeProduction(state, 0, FlatDay(0.5), 9);
        EXPECT_DOUBLE_EQ(coal.ActPower, c.output) << c.name;
    }
}

TEST_F(DispatchTest, WholeDayInvariants) {
    for (int k : {Coal, Gas, Nuclear, Wind, Solar, Hydro, Reserve}) {
        state.Plants[k].NoOfUnits = 2;
    }
    storage.ActCapacity = 6;
    SetWind(9);
    state.PriorityUp = {Reserve, Gas, Coal, Hydro, -1, -1, -1, -1, -1, -1};
    state.PriorityDown = {Coal, Reserve, Gas, Hydro, -1, -1, -1, -1, -1, -1};
    double investment = 0;
    for (const Plant& p : state.Plants) {
        // The factor 1000 turns GW into MW. After 24 hours the booked total must equal this sum
        // once, not 24 times.
        investment += 1000 * p.NoOfUnits * p.max_power * p.investment_cost;
    }
    for (int h = 0; h < 24; ++h) {
        Hour(h, 0.3 + 0.02 * h, h > 6 && h < 19 ? 0.5 : 0);
        const auto& t = state.RunTotals;
        EXPECT_EQ(t[ExportImport], t[Production] - t[Demand]);
        double energy = 0;
        for (int k = 0; k < KindCount; ++k) {
            // Storage counts with its sign, so pumping lowers this sum just as it lowers
            // production.
            energy += t[k];
        }
        EXPECT_NEAR(energy, t[Production], 1e-6);
    }
    EXPECT_NEAR(state.RunTotals[InvestmentCost], investment, 1e-9);
    for (int row : {8, 11, 12, 13, 14, 15}) {
        for (double v : state.HourlyPlantOutput[row]) {
            EXPECT_EQ(v, 0) << "row " << row;
        }
    }
    EXPECT_EQ(state.RunTotals[14], 0);
    EXPECT_EQ(state.RunTotals[15], 0);
}

}  // namespace
}  // namespace powermix
