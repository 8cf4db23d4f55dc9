// The rules of a mix: units per kind, the capacity limit without the storage plant, and the
// store that setting the storage plant's units starts with.
#include "mix_rules.h"

#include <gtest/gtest.h>

#include "model_fixture.h"

namespace powermix {
namespace {

using testing::DefaultState;

TEST(JudgeUnits, HoldsEachKindToItsMaximumAndTheOthersToTheLimit) {
    struct Case {
        const char* what;
        int kind;
        int units;
        UnitsVerdict verdict;
    };
    // Coal 10 × 0.6 and Nuclear 4 × 1 stand: 10 GW of the 20 GW limit.
    const Case cases[] = {
        {"none", Gas, 0, UnitsVerdict::Legal},
        {"fewer than none", Gas, -1, UnitsVerdict::Negative},
        {"up to the limit", Gas, 10, UnitsVerdict::Legal},  // 15 GW
        {"more than Gas allows", Gas, 11, UnitsVerdict::AboveMaximum},
        {"all the Solar allowed", Solar, 20, UnitsVerdict::Legal},  // 14 GW
        {"all the Hydro allowed", Hydro, 3, UnitsVerdict::Legal},   // 11.8 GW
        {"storage is not held to the limit", StorageIndex, 4, UnitsVerdict::Legal},
        {"more storage than allowed", StorageIndex, 5, UnitsVerdict::AboveMaximum},
    };
    SimState state = DefaultState();
    state.Plants[Coal].NoOfUnits = 10;
    state.Plants[Nuclear].NoOfUnits = 4;
    for (const Case& c : cases) {
        EXPECT_EQ(JudgeUnits(state, c.kind, c.units), c.verdict) << c.what;
    }
    state.CapacityLimit = 12;
    EXPECT_EQ(JudgeUnits(state, Gas, 5), UnitsVerdict::OverCapacity) << "12.5 GW of 12";
    EXPECT_EQ(JudgeUnits(state, Gas, 4), UnitsVerdict::Legal) << "12 GW of 12";
}

TEST(LegalMix, JudgesAWholeMixAsTheUnitsAreJudgedOneByOne) {
    const SimState state = DefaultState();
    struct Case {
        UnitCounts units;
        bool legal;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0}, true},     {{10, 10, 4, 15, 20, 3, 4}, false},  // 30.3 GW
        {{10, 10, 4, 0, 0, 0, 4}, true},    // 15 GW, storage not counted
        {{10, 10, 4, 10, 10, 0, 4}, true},  // 20 GW exactly
        {{11, 0, 0, 0, 0, 0, 0}, false},    // above Coal's maximum
        {{0, 0, 0, 0, 0, 0, -1}, false},   {{0, 0, 0, 0, 0, 0, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LegalMix(state, c.units), c.legal) << c.units[0] << " " << c.units[1];
    }
}

// Decimals of a GW whose binary sum lands just above the limit: the rule adds whole kW.
TEST(LegalMix, ExactlyTheLimitInTheConfiguredDecimalsIsWithinIt) {
    SimState state = DefaultState();
    const UnitCounts atLimit = {3, 9, 4, 13, 20, 3, 4};  // 1.8 + 4.5 + 4 + 3.9 + 4 + 1.8 GW
    ASSERT_GT(InstalledCapacityOf(state, atLimit), 20.0) << "the doubles' sum is off by a bit";
    EXPECT_TRUE(LegalMix(state, atLimit));
    EXPECT_FALSE(LegalMix(state, {3, 10, 4, 13, 20, 3, 4})) << "20.5 GW";
    EXPECT_FALSE(LegalMix(state, {4, 9, 4, 13, 20, 3, 0})) << "20.6 GW";
    for (int k = 0; k < StorageIndex; ++k) {
        state.Plants[k].NoOfUnits = atLimit[k];
    }
    EXPECT_EQ(JudgeUnits(state, Hydro, 3), UnitsVerdict::Legal);
    EXPECT_EQ(JudgeUnits(state, Wind, 14), UnitsVerdict::OverCapacity);
    // A capacity beyond what a count of kW holds is over any limit, never wrapped round.
    state.Plants[Coal].max_power = 1e15;
    EXPECT_FALSE(LegalMix(state, {10, 0, 0, 0, 0, 0, 0}));
    state.Plants[Coal].max_power = 0.6;
    state.CapacityLimit = 20.000001;
    EXPECT_FALSE(LegalMix(state, {3, 10, 4, 13, 20, 3, 0})) << "20.5 GW of 20.000001";
    EXPECT_TRUE(LegalMix(state, {3, 9, 4, 13, 20, 3, 0})) << "one kW to spare";
}

TEST(ApplyUnits, TheStoreOfStorageUnitsStartsHalfFull) {
    SimState state = DefaultState();
    state.Plants[StorageIndex].ActCapacity = 99;
    ApplyUnits(state, StorageIndex, 3);
    EXPECT_EQ(state.Plants[StorageIndex].NoOfUnits, 3);
    EXPECT_EQ(state.Plants[StorageIndex].ActCapacity, 9.0);  // 3 × 6 GWh, half
    EXPECT_EQ(StartingStore(state.Plants[StorageIndex]), 9.0);
    state.Plants[Coal].ActCapacity = 1;
    ApplyUnits(state, Coal, 2);
    EXPECT_EQ(state.Plants[Coal].NoOfUnits, 2);
    EXPECT_EQ(state.Plants[Coal].ActCapacity, 1) << "only the storage plant has a store";
}

}  // namespace
}  // namespace powermix
