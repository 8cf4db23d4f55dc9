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
