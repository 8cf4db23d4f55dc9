// The reset of the shared state and the figures derived from the totals.
#include "state.h"

#include "figures.h"
#include "mix_rules.h"
#include "numbers.h"

namespace powermix {

void ResetState(SimState& state) {
    // The observer is moved out first because assigning a fresh SimState would drop it; whoever
    // listens stays connected across the reset.
    auto observer = std::move(state.OnShowPower);
    state = SimState{};
    state.OnShowPower = std::move(observer);
    state.RunStarted = false;
    state.CapacityLimit = 20.0;
    state.InstalledCapacity = 0;
}

// Only these four fields are copied, so units and limits must already agree with `from`. The
// observer is not told.
void RestorePlantOutputs(SimState& state, const SimState& from) {
    for (int k = 0; k < KindCount; ++k) {
        Plant& plant = state.Plants[k];
        const Plant& fresh = from.Plants[k];
        plant.ActPower = fresh.ActPower;
        plant.HourStartPower = fresh.HourStartPower;
        plant.ActCapacity = fresh.ActCapacity;
        plant.Shown = fresh.Shown;
    }
}

double SumInstalledCapacity(const SimState& state) {
    return InstalledCapacityOf(state, UnitsOf(state));
}

std::string OutputText(const Plant& plant) {
    switch (plant.Shown.form) {
        case ShownOutput::Form::Fixed:
            // In the fixed form Shown.value still holds the unrounded output from ShowPower; the
            // rounding to three decimals happens here.
            return FormatFixed(plant.Shown.value, 10, 3);
        case ShownOutput::Form::Shortest:
            return FormatShortest(plant.Shown.value);
        case ShownOutput::Form::Typed:
            break;
    }
    return plant.Shown.typed;
}

std::string ShownOutputText(const Plant& plant) {
    // An output of -0.0004 reads "-0.000" in OutputText but loses its sign here; the other forms
    // pass through unchanged.
    return plant.Shown.form == ShownOutput::Form::Fixed ? FormatShown(plant.Shown.value, 10, 3)
                                                        : OutputText(plant);
}

void ShowShortest(Plant& plant, double value) {
    plant.Shown.form = ShownOutput::Form::Shortest;
    // ClampShown reads this value back, so the bound it returns, and which can become ActPower, is
    // the rounded one.
    plant.Shown.value = RoundToFifteenDigits(value);
    plant.Shown.isNumber = true;
}

void SetTypedOutput(Plant& plant, std::string text) {
    // Parsed before the text is moved away below. The text itself is kept untrimmed, and when it
    // is no number isNumber stays false, so the 0 stored as value is not taken as an output.
    std::optional<double> number = ParseReal(TrimControl(text));
    plant.Shown.form = ShownOutput::Form::Typed;
    plant.Shown.isNumber = number.has_value();
    plant.Shown.value = number.value_or(0);
    plant.Shown.typed = std::move(text);
}

std::optional<double> Co2PerEnergy(const SimState& state) {
    return Co2PerEnergyOf(state.RunTotals);
}

std::optional<double> UnitCost(const SimState& state) {
    return UnitCostOf(state.RunTotals);
}

std::optional<double> RelativeDeviation(const SimState& state) {
    return RelativeDeviationOf(state.RunTotals);
}

std::optional<double> StorageFill(const SimState& state) {
    const Plant& storage = state.Plants[StorageIndex];
    double capacity = storage.NoOfUnits * storage.max_reserve;
    // Without units or reserve there is nothing to divide by. Otherwise 2 units of reserve 5
    // holding 4 give 100 * 4 / 10 = 40; only the lower end is limited.
    if (storage.NoOfUnits <= 0 || capacity == 0) {
        return std::nullopt;
    }
    double fill = 100 * storage.ActCapacity / capacity;
    return fill < 0 ? 0 : fill;
}

double HoursRun(const SimState& state) {
    // Dividing by 60.0 keeps part hours: minute 90 gives 1.5.
    return state.SimMinute / 60.0;
}

}  // namespace powermix
