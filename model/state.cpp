// The reset of the shared state and the figures derived from the totals.
#include "state.h"

#include "numbers.h"

namespace powermix {

void ResetState(SimState& state) {
    auto observer = std::move(state.OnShowPower);
    state = SimState{};
    state.OnShowPower = std::move(observer);
    state.RunStarted = false;
    state.CapacityLimit = 20.0;
    state.InstalledCapacity = 0;
}

double SumInstalledCapacity(const SimState& state) {
    double sum = 0;
    for (int k = 0; k < StorageIndex; ++k) {
        sum += state.Plants[k].NoOfUnits * state.Plants[k].max_power;
    }
    return sum;
}

void ShowPower(const SimState& state, Plant& plant) {
    plant.OutputText = FormatFixed(plant.ActPower, 10, 3);
    if (state.OnShowPower) {
        state.OnShowPower(plant);
    }
}

std::optional<double> Co2PerEnergy(const SimState& state) {
    const auto& t = state.RunTotals;
    if (t[Production] == 0) {
        return std::nullopt;
    }
    return 1000 * t[CO2] / t[Production];
}

std::optional<double> UnitCost(const SimState& state) {
    const auto& t = state.RunTotals;
    if (t[Production] == 0) {
        return std::nullopt;
    }
    return (1000 * t[RunningCost] + 1000 * t[InvestmentCost]) / t[Production];
}

std::optional<double> RelativeDeviation(const SimState& state) {
    const auto& t = state.RunTotals;
    if (t[Demand] == 0) {
        return std::nullopt;
    }
    return 100 * t[Deviation] / t[Demand];
}

std::optional<double> StorageFill(const SimState& state) {
    const Plant& storage = state.Plants[StorageIndex];
    double capacity = storage.NoOfUnits * storage.max_reserve;
    if (storage.NoOfUnits <= 0 || capacity == 0) {
        return std::nullopt;
    }
    double fill = 100 * storage.ActCapacity / capacity;
    return fill < 0 ? 0 : fill;
}

double HoursRun(const SimState& state) {
    return state.SimMinute / 60.0;
}

}  // namespace powermix
