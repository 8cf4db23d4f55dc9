// Automatic regulation of one plant and the limits of changes by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "model_fixture.h"
#include "regulation.h"

namespace powermix {
namespace {

using testing::DefaultState;

// Sets a plant's fields directly and checks how its output may then move. Regulate adds as much of
// a requested change as the limits allow and returns the rest, which a caller can pass on. The
// up-down functions work in tenths of the output, so 16 stands for 1.6. Typed and shown outputs go
// through text: ShowPower writes it, ClampShownOutput bounds it and TakeShownOutput reads it back
// into ActPower. RunStarted switches on the limits that hold only during a run.
class RegulationTest : public ::testing::Test {
  protected:
    // Must stay ahead of the two references: members are initialised in the order they are
    // declared, and both bind to plants inside this state.
    SimState state = DefaultState();
    Plant& coal = state.Plants[Coal];
    Plant& storage = state.Plants[Reserve];
};

TEST_F(RegulationTest, CoalMovesWithinItsRangeAndReturnsTheRest) {
    coal.NoOfUnits = 5;
    coal.ActPower = 2.0;
    // Five units range from 5 × 0.3 = 1.5 to 5 × 0.6 = 3.0. From 2.0 there is room for 1.0
    // upwards, so half of the 2.0 asked for comes back.
    EXPECT_DOUBLE_EQ(Regulate(state, coal, 2.0), 1.0);
    EXPECT_DOUBLE_EQ(coal.ActPower, 3.0);
    coal.ActPower = 2.0;
    EXPECT_DOUBLE_EQ(Regulate(state, coal, -1.0), -0.5);
    EXPECT_DOUBLE_EQ(coal.ActPower, 1.5);
    EXPECT_EQ(OutputText(coal), "     1.500") << "the new output is shown";
}

TEST_F(RegulationTest, PlantsThatCannotMoveReturnTheWholeRequest) {
    for (int k : {Nuclear, Wind, Solar}) {
        Plant& p = state.Plants[k];
        // With units present and an output set, it is not for want of units that the request comes
        // back.
        p.NoOfUnits = 2;
        p.ActPower = 0.4;
        EXPECT_EQ(Regulate(state, p, 0.3), 0.3) << p.name;
        EXPECT_EQ(p.ActPower, 0.4) << p.name;
    }
    coal.NoOfUnits = 5;
    coal.ActPower = 2.0;
    coal.AutoControl = false;
    EXPECT_EQ(Regulate(state, coal, 0.5), 0.5);
    EXPECT_EQ(coal.ActPower, 2.0);
    // Switched on again so that the next check rests on the missing units alone.
    coal.AutoControl = true;
    coal.NoOfUnits = 0;
    EXPECT_EQ(Regulate(state, coal, 0.5), 0.5);
}

TEST_F(RegulationTest, StorageIsBoundedByItsStore) {
    storage.NoOfUnits = 4;  // Pmax 2, Pmin -2, store 24 GWh
    struct Case {
        double capacity, request, power, rest;
    };
    // A positive output empties the store and a negative one fills it. Holding 1, it delivers 1 ×
    // 0.9 = 0.9 and 4.1 of the 5 is returned. At 23.1 only 0.9 is free, which allows an intake of
    // 0.9 / 0.9 = 1. At 12 the power limits of 2 and -2 bind instead.
    const Case cases[] = {
        {12, 5, 2.0, 3.0},
        {1, 5, 0.9, 4.1},
        {23.1, -5, (23.1 - 24) / 0.9, -5 - (23.1 - 24) / 0.9},
        {12, -5, -2.0, -3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        storage.ActPower = 0;
        storage.ActCapacity = c.capacity;
        EXPECT_NEAR(Regulate(state, storage, c.request), c.rest, 1e-12);
        EXPECT_NEAR(storage.ActPower, c.power, 1e-12);
    }
}

TEST_F(RegulationTest, FlexibilityIsAddedToTheWholeOutputBeforeTheUnitsMultiplyIt) {
    coal.NoOfUnits = 2;
    coal.max_power = 0.6;
    coal.min_power = 0.3;
    // The limit is (0.6 + 0.1) × 2 = 1.4, above the Pmax of 1.2, so the whole 0.6 fits. Adding 0.1
    // per unit to the output would give only 0.8 and return 0.4.
    coal.flexibility = 0.1;
    coal.ActPower = 0.6;
    EXPECT_EQ(Regulate(state, coal, 0.6), 0);  // upper = min(1.2, 2 × 0.7)
    EXPECT_DOUBLE_EQ(coal.ActPower, 1.2);
    EXPECT_EQ(Regulate(state, coal, -0.6), 0);  // a decrease is bounded by Pmin only
    EXPECT_DOUBLE_EQ(coal.ActPower, 0.6);
}

TEST_F(RegulationTest, OutputBeyondItsLimitIsPulledBackAndReturnsMore) {
    storage.NoOfUnits = 4;
    storage.ActPower = 2.0;
    storage.ActCapacity = 1.0;
    // A store of 1.0 supports 0.9, less than the present 2.0. The output falls to 0.9 and the rest
    // is 2.0 + 0.5 - 0.9 = 1.6, more than was asked for.
    EXPECT_NEAR(Regulate(state, storage, 0.5), 1.6, 1e-12);
    EXPECT_NEAR(storage.ActPower, 0.9, 1e-12);
}

TEST_F(RegulationTest, UpDownRangeBeforeAndDuringARun) {
    coal.NoOfUnits = 2;
    coal.ActPower = 1.2;
    // The figures are tenths: 2 × 0.3 gives 6, 2 × 0.6 gives 12, and the output of 1.2 gives the
    // last 12.
    EXPECT_EQ(UpDownRangeOf(state, coal), (UpDownRange{6, 12, 12}));
    state.RunStarted = true;
    EXPECT_EQ(UpDownRangeOf(state, coal), (UpDownRange{16, 8, 12}));
    coal.NoOfUnits = 5;
    coal.ActPower = 1.5;
    state.RunStarted = false;
    EXPECT_EQ(UpDownRangeOf(state, coal), (UpDownRange{15, 30, 15}));
}

TEST_F(RegulationTest, UpDownRangeStaysWithin16BitsForHugeConfiguredPlants) {
    coal.NoOfUnits = 10;
    coal.max_power = 1e6;
    EXPECT_EQ(UpDownRangeOf(state, coal).highest, 32767);
    // The bound has to apply while the value is still a double, since converting one far outside
    // an integer's range is undefined.
    coal.min_power = -1e300;
    EXPECT_EQ(UpDownRangeOf(state, coal).lowest, -32768);
}

TEST_F(RegulationTest, StepCheckUsesRangeStoreAndRamp) {
    coal.NoOfUnits = 5;  // 1.5 … 3.0, ramp 1.5
    coal.ActPower = 1.5;
    EXPECT_TRUE(UpDownStepAllowed(state, coal, 16));
    EXPECT_FALSE(UpDownStepAllowed(state, coal, 14));
    EXPECT_FALSE(UpDownStepAllowed(state, coal, 31));
    state.RunStarted = true;
    EXPECT_TRUE(UpDownStepAllowed(state, coal, 30));
    coal.ActPower = 1.5;
    coal.flexibility = 0.1;  // ramp 0.5 → at most 2.0
    EXPECT_TRUE(UpDownStepAllowed(state, coal, 20));
    EXPECT_FALSE(UpDownStepAllowed(state, coal, 21));
    state.RunStarted = false;
    storage.NoOfUnits = 4;
    storage.ActCapacity = 1.0;  // it can deliver at most what it holds, no efficiency here
    EXPECT_TRUE(UpDownStepAllowed(state, storage, 10));
    EXPECT_FALSE(UpDownStepAllowed(state, storage, 11));
    storage.ActCapacity = 23.5;  // and take in at most what still fits
    EXPECT_TRUE(UpDownStepAllowed(state, storage, -5));
    EXPECT_FALSE(UpDownStepAllowed(state, storage, -6));
}

TEST_F(RegulationTest, TypedValueIsLimitedByRangeAndDuringARunByTheRamp) {
    Plant& gas = state.Plants[Gas];
    gas.NoOfUnits = 2;
    EXPECT_EQ(LimitTypedOutput(state, gas, 9), 1.0);
    EXPECT_EQ(LimitTypedOutput(state, gas, -3), 0.0);
    gas.NoOfUnits = 10;
    gas.flexibility = 0.15;  // ramp 1.5
    // HourStartPower is the base of the ramp: 1.0 + 1.5 = 2.5 caps the first value. Downwards the
    // ramp would reach -0.5, so the plant's own minimum of 0 binds.
    gas.HourStartPower = 1.0;
    state.RunStarted = true;
    EXPECT_DOUBLE_EQ(LimitTypedOutput(state, gas, 4.0), 2.5);
    EXPECT_DOUBLE_EQ(LimitTypedOutput(state, gas, 0.0), 0.0);
}

TEST_F(RegulationTest, RefreshRoundsTheShownOutputAndKeepsItInRange) {
    coal.NoOfUnits = 3;  // Pmax 3 × 0.6 shows as 1.8
    struct Case {
        double power;
        const char* text;
        double result;
    };
    const Case cases[] = {{1.23456, "     1.235", 1.235},
                          {2.5, "1.8", 1.8},
                          {0.1, "0.9", 0.9},
                          {1.0005, "     1.000", 1.0}};
    for (const Case& c : cases) {
        coal.ActPower = c.power;
        // The order matters: without ShowPower the clamp would work on the text of the previous
        // case. A clamped text has no padding, unlike one that ShowPower wrote, and the output
        // becomes the number in the text, not the product of units and power.
        ShowPower(state, coal);
        ClampShownOutput(coal);
        TakeShownOutput(coal);
        EXPECT_EQ(OutputText(coal), c.text);
        EXPECT_EQ(coal.ActPower, c.result);
    }
}

TEST_F(RegulationTest, ANegativeZeroOutputIsShownAsZeroAndKeepsItsValue) {
    Plant& storage = state.Plants[Reserve];
    storage.NoOfUnits = 1;
    for (double power : {-0.0, -0.0004}) {
        storage.ActPower = power;
        ShowPower(state, storage);
        EXPECT_EQ(ShownOutputText(storage), "     0.000") << power;
        EXPECT_EQ(OutputText(storage), "    -0.000") << "the value read back keeps its sign";
        TakeShownOutput(storage);
        // signbit is needed here, because -0.0 and 0.0 compare equal.
        EXPECT_TRUE(std::signbit(storage.ActPower));
    }
    storage.ActPower = -0.0005;
    ShowPower(state, storage);
    EXPECT_EQ(ShownOutputText(storage), "    -0.001");
}

TEST_F(RegulationTest, TypedTextThatIsNoNumberLeavesTheOutput) {
    Plant& gas = state.Plants[Gas];
    gas.NoOfUnits = 2;
    gas.ActPower = 0.5;
    SetTypedOutput(gas, "1,5");
    ClampShownOutput(gas);
    TakeShownOutput(gas);
    EXPECT_EQ(gas.ActPower, 0.5);
    EXPECT_EQ(OutputText(gas), "1,5");
    SetTypedOutput(gas, " 0.75 ");
    TakeShownOutput(gas);
    EXPECT_EQ(gas.ActPower, 0.75);
}

}  // namespace
}  // namespace powermix
