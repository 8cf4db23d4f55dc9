// How far one plant's output may move: automatic regulation and the limits of hand changes.
#pragma once

#include "explain.h"
#include "state.h"

namespace powermix {

/// Moves the plant's output by up to `x` GW within its limits and returns what it did not
/// take (0, or a value of the same sign as `x`; more when the output lay beyond its limit).
/// `outcome`, when given, tells which limit (if any) stopped the plant.
double Regulate(const SimState& state, Plant& plant, double x, RegulateOutcome* outcome = nullptr);
/// The same for a plant whose role the caller already knows. Inline, as the hour's other
/// steps: the best-mix search regulates millions of days.
inline double Regulate(const SimState& state, Plant& plant, PlantRole role, double x,
                       RegulateOutcome* outcome) {
    if (x == 0 || !plant.AutoControl || plant.NoOfUnits == 0 || plant.flexibility == 0) {
        if (outcome != nullptr) {
            *outcome = RegulateOutcome::Skipped;
        }
        return x;
    }
    const double target = plant.ActPower + x;
    double rest = 0;
    RegulateOutcome limit = RegulateOutcome::Free;
    if (x > 0) {
        // The flexibility is added to the whole current output before the units multiply it.
        double upper = plant.Pmax();
        RegulateOutcome upperLimit = RegulateOutcome::Pmax;
        const double flexible = plant.NoOfUnits * (plant.ActPower + plant.flexibility);
        if (flexible < upper) {
            upper = flexible;
            upperLimit = RegulateOutcome::Ramp;
        }
        if (role == PlantRole::Storage && StorageEfficiency * plant.ActCapacity < upper) {
            upper = StorageEfficiency * plant.ActCapacity;
            upperLimit = RegulateOutcome::StoreEmpty;
        }
        if (target < upper) {
            plant.ActPower = target;
        } else {
            plant.ActPower = upper;
            rest = target - upper;
            limit = upperLimit;
        }
    } else {
        double lower = plant.Pmin();
        RegulateOutcome lowerLimit = RegulateOutcome::Pmin;
        if (role == PlantRole::Storage) {
            const double intake = (plant.ActCapacity - plant.Store()) / StorageEfficiency;
            if (intake > lower) {
                lower = intake;
                lowerLimit = RegulateOutcome::StoreFull;
            }
        }
        if (target >= lower) {
            plant.ActPower = target;
        } else {
            plant.ActPower = lower;
            rest = target - lower;
            limit = lowerLimit;
        }
    }
    if (outcome != nullptr) {
        *outcome = limit;
    }
    ShowPower(state, plant);
    return rest;
}

/// May one step of the up-down control go to position `v` (tenths of a GW)?
bool UpDownStepAllowed(const SimState& state, const Plant& plant, int v);

/// Range and position of the up-down control, in tenths of a GW.
struct UpDownRange {
    int lowest = 0;
    int highest = 0;
    int position = 0;
    bool operator==(const UpDownRange&) const = default;
};
UpDownRange UpDownRangeOf(const SimState& state, const Plant& plant);

/// The output a typed value `a` becomes: within the output range, and during a run within the
/// ramp around the output at the start of the hour.
double LimitTypedOutput(const SimState& state, const Plant& plant, double a);

/// A refresh of the plant's output entry: the shown number is brought within Pmin … Pmax
/// (each bound written in its shortest form; the upper bound applied last).
void ClampShownOutput(Plant& plant);
/// The output becomes the number the entry shows (blanks around it allowed); a text that is
/// no number leaves the output as it is.
void TakeShownOutput(Plant& plant);
// Brings the shown number within Pmin … Pmax and answers the number then shown.
inline double ClampShown(Plant& plant) {
    double shown = ShownNumber(plant);
    if (shown < plant.Pmin()) {
        ShowShortest(plant, plant.Pmin());
        shown = plant.Shown.value;
    }
    if (shown > plant.Pmax()) {
        ShowShortest(plant, plant.Pmax());
        shown = plant.Shown.value;
    }
    return shown;
}

/// Both of the above in one step, rounding the shown number once (a day refreshes often).
inline void ClampAndTakeShownOutput(Plant& plant) {
    if (plant.Shown.isNumber) {
        plant.ActPower = ClampShown(plant);
    }
}

}  // namespace powermix
