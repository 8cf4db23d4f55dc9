// How far one plant's output may move: automatic regulation and the limits of hand changes.
#pragma once

#include "explain.h"
#include "state.h"

namespace powermix {

/// Moves the plant's output by up to `x` GW within its limits and returns what it did not
/// take (0, or a value of the same sign as `x`; more when the output lay beyond its limit).
/// `outcome`, when given, tells which limit (if any) stopped the plant.
double Regulate(const SimState& state, Plant& plant, double x, RegulateOutcome* outcome = nullptr);
/// The same for a plant whose role the caller already knows.
double Regulate(const SimState& state, Plant& plant, PlantRole role, double x,
                RegulateOutcome* outcome);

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
/// Both of the above in one step, rounding the shown number once (a day refreshes often).
void ClampAndTakeShownOutput(Plant& plant);

}  // namespace powermix
