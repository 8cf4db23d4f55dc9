// The rules of a mix: how many units of each kind may be built, and what setting them does to
// the storage plant's store. The plant data dialog, powermix-cli, the page and the best-mix
// search all judge a mix here.
#pragma once

#include <array>

#include "state.h"

namespace powermix {

using UnitCounts = std::array<int, KindCount>;

/// How a number of units of a kind is judged.
enum class UnitsVerdict {
    Legal,
    Negative,      ///< fewer than none
    AboveMaximum,  ///< more than the kind's maxNumber
    OverCapacity,  ///< the installed capacity would exceed the limit
};

/// The units of each kind as they stand.
UnitCounts UnitsOf(const SimState& state);

/// Σ units × max_power over the kinds but storage, in plant order (GW, as shown).
double InstalledCapacityOf(const SimState& state, const UnitCounts& units);

/// One unit's capacity of each kind but storage and the limit, in whole kW. The configuration
/// gives them in decimals of a GW, where a sum of doubles can land a mix of exactly the limit
/// just above it (13 × 0.1 …); whole kW add up exactly, so every mix is judged on them.
struct CapacityInKilowatts {
    std::array<long long, StorageIndex> unit{};
    long long limit = 0;
};
CapacityInKilowatts CapacityInKilowattsOf(const SimState& state);

/// The installed capacity of `units` (storage left out) is within the limit, summed in whole
/// kW; a sum beyond the range of the count is not.
bool WithinLimit(const CapacityInKilowatts& capacity, const UnitCounts& units);

/// `units` of kind `kind` with the other kinds as they stand: 0 … maxNumber of the kind, and
/// for every kind but storage (which is not held against the limit) the installed capacity
/// within the limit.
UnitsVerdict JudgeUnits(const SimState& state, int kind, int units);

/// A whole mix: every kind 0 … its maxNumber and the installed capacity within the limit.
bool LegalMix(const SimState& state, const UnitCounts& units);
/// The same with the capacities worked out once (a search judges millions of mixes).
bool LegalMix(const SimState& state, const CapacityInKilowatts& capacity, const UnitCounts& units);

/// The share of its capacity that the storage plant's store holds when its units are set and
/// when a day starts.
inline constexpr double StartingStoreShare = 0.5;

/// The store the storage plant's units start with: half their capacity, GWh.
inline double StartingStore(const Plant& storage) {
    return storage.NoOfUnits * StartingStoreShare * storage.max_reserve;
}

/// Sets the units of kind `kind` (judged before); the storage plant's store starts half full.
void ApplyUnits(SimState& state, int kind, int units);

/// Sets a whole mix (judged before) on plants that start as in a freshly started program:
/// no output, the store half full, automatic control and no paused day, so the next Start
/// runs the day the best-mix search ran for this mix whatever the last day left behind.
void StartMixAfresh(SimState& state, const UnitCounts& units);

}  // namespace powermix
