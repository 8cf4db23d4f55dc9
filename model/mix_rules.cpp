// Judging a mix against the units each kind allows and the capacity limit.
#include "mix_rules.h"

#include "numbers.h"

namespace powermix {

namespace {

constexpr double KilowattsPerGigawatt = 1e6;

// Rounding removes the binary error of a decimal: 0.1 GW becomes exactly 100000 kW.
long long WholeKilowatts(double gigawatts) {
    return RoundHalfEven(gigawatts * KilowattsPerGigawatt);
}

// Converts the capacities on every call, which suits a single judgement; a loop over mixes passes
// them in ready-made.
bool WithinLimit(const SimState& state, const UnitCounts& units) {
    return WithinLimit(CapacityInKilowattsOf(state), units);
}

}  // namespace

CapacityInKilowatts CapacityInKilowattsOf(const SimState& state) {
    CapacityInKilowatts capacity;
    for (int k = 0; k < StorageIndex; ++k) {
        capacity.unit[std::size_t(k)] = WholeKilowatts(state.Plants[std::size_t(k)].max_power);
    }
    capacity.limit = WholeKilowatts(state.CapacityLimit);
    return capacity;
}

bool WithinLimit(const CapacityInKilowatts& capacity, const UnitCounts& units) {
    long long sum = 0;
    for (int k = 0; k < StorageIndex; ++k) {
        long long installed = 0;
        // The product is tested first, so `installed` is added only when it did not overflow.
        // Either overflow counts as over the limit, since a wrapped sum could look small.
        if (__builtin_mul_overflow(capacity.unit[std::size_t(k)],
                                   static_cast<long long>(units[std::size_t(k)]), &installed) ||
            __builtin_add_overflow(sum, installed, &sum)) {
            return false;
        }
    }
    // A mix of exactly the limit passes: 13 units of 100000 kW against a limit of 1300000 kW.
    return sum <= capacity.limit;
}

UnitCounts UnitsOf(const SimState& state) {
    UnitCounts units{};
    for (int k = 0; k < KindCount; ++k) {
        units[std::size_t(k)] = state.Plants[std::size_t(k)].NoOfUnits;
    }
    return units;
}

// A sum of doubles for showing; WithinLimit judges on whole kW instead.
double InstalledCapacityOf(const SimState& state, const UnitCounts& units) {
    double sum = 0;
    for (int k = 0; k < StorageIndex; ++k) {
        sum += units[std::size_t(k)] * state.Plants[std::size_t(k)].max_power;
    }
    return sum;
}

// The order of the tests picks the verdict: a count above both the maximum and the capacity limit
// is AboveMaximum. `kind` must be a valid index, as it is not checked here.
UnitsVerdict JudgeUnits(const SimState& state, int kind, int units) {
    if (units < 0) {
        return UnitsVerdict::Negative;
    }
    if (units > state.Plants[std::size_t(kind)].maxNumber) {
        return UnitsVerdict::AboveMaximum;
    }
    if (kind == StorageIndex) {
        return UnitsVerdict::Legal;
    }
    // The change is tried on a copy of the counts, so the state stays as it is whatever the
    // verdict.
    UnitCounts changed = UnitsOf(state);
    changed[std::size_t(kind)] = units;
    return WithinLimit(state, changed) ? UnitsVerdict::Legal : UnitsVerdict::OverCapacity;
}

bool LegalMix(const SimState& state, const UnitCounts& units) {
    return LegalMix(state, CapacityInKilowattsOf(state), units);
}

// Each count is checked before the sum, so a negative count cannot offset too many units of
// another kind.
bool LegalMix(const SimState& state, const CapacityInKilowatts& capacity, const UnitCounts& units) {
    for (int k = 0; k < KindCount; ++k) {
        const int n = units[std::size_t(k)];
        if (n < 0 || n > state.Plants[std::size_t(k)].maxNumber) {
            return false;
        }
    }
    return WithinLimit(capacity, units);
}

void ApplyUnits(SimState& state, int kind, int units) {
    Plant& plant = state.Plants[std::size_t(kind)];
    plant.NoOfUnits = units;
    // The store follows the new count: 4 units of 8 GWh start with 4 × 0.5 × 8 = 16 GWh, whatever
    // was in store before.
    if (kind == StorageIndex) {
        plant.ActCapacity = StartingStore(plant);
    }
}

void StartMixAfresh(SimState& state, const UnitCounts& units) {
    for (int k = 0; k < KindCount; ++k) {
        Plant& plant = state.Plants[std::size_t(k)];
        plant.NoOfUnits = units[std::size_t(k)];
        plant.ActPower = 0;
        plant.HourStartPower = 0;
        plant.ActCapacity = 0;
        plant.AutoControl = true;
        plant.Shown = ShownOutput{};
    }
    Plant& storage = state.Plants[StorageIndex];
    // Must follow the loop, which sets the new number of units that StartingStore reads and clears
    // ActCapacity for every kind.
    storage.ActCapacity = StartingStore(storage);
    // A day paused before its end is not continued with other plants: Start begins anew.
    state.RunPaused = false;
    // Summed after the loop so that it counts the new units.
    state.InstalledCapacity = SumInstalledCapacity(state);
}

}  // namespace powermix
