// The limits of a plant's output: automatic regulation and changes by hand.
#include "regulation.h"

#include <algorithm>

#include "numbers.h"

namespace powermix {

namespace {

// The up-down control counts in tenths of a GW within 16 bits.
int Tenths(double gw) {
    return static_cast<int>(std::clamp<long long>(RoundHalfEven(10 * gw), -32768, 32767));
}

}  // namespace

double Regulate(const SimState& state, Plant& plant, double x, RegulateOutcome* outcome) {
    return Regulate(state, plant, RoleOf(plant), x, outcome);
}

bool UpDownStepAllowed(const SimState& state, const Plant& plant, int v) {
    double upper = plant.Pmax();
    double lower = plant.Pmin();
    if (plant.max_reserve > 0) {
        upper = std::min(upper, plant.ActCapacity);
        lower = std::max(lower, plant.ActCapacity - plant.Store());
    }
    if (state.RunStarted) {
        upper = std::min(upper, plant.ActPower + plant.Ramp());
        lower = std::max(lower, plant.ActPower - plant.Ramp());
    }
    return Tenths(lower) <= v && v <= Tenths(upper);
}

UpDownRange UpDownRangeOf(const SimState& state, const Plant& plant) {
    if (!state.RunStarted) {
        return {Tenths(plant.Pmin()), Tenths(plant.Pmax()), Tenths(plant.ActPower)};
    }
    // During a run the range keeps a margin of 1 GW inside the ramp at each end.
    double upper = std::min(plant.ActPower + plant.Ramp() - 1, plant.Pmax());
    double lower = std::max(plant.ActPower - plant.Ramp() + 1, plant.Pmin());
    return {Tenths(lower), Tenths(upper), Tenths(plant.ActPower)};
}

double LimitTypedOutput(const SimState& state, const Plant& plant, double a) {
    a = std::min(a, plant.Pmax());
    a = std::max(a, plant.Pmin());
    if (state.RunStarted) {
        a = std::min(a, plant.HourStartPower + plant.Ramp());
        a = std::max(a, plant.HourStartPower - plant.Ramp());
    }
    return a;
}

void ClampShownOutput(Plant& plant) {
    if (plant.Shown.isNumber) {
        ClampShown(plant);
    }
}

void TakeShownOutput(Plant& plant) {
    if (plant.Shown.isNumber) {
        plant.ActPower = ShownNumber(plant);
    }
}

}  // namespace powermix
