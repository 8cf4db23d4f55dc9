// Shared by the loaders' fuzz harnesses: a paused mid-day state to load into, and the
// promises every load keeps, checked bit for bit.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "configured_state.h"
#include "day_profiles.h"
#include "file_errors.h"
#include "model_data.h"
#include "plant.h"
#include "results_file.h"
#include "saved_day.h"
#include "state.h"

namespace powermix::fuzz {

/// A broken promise: the fuzzer reports the input that broke it.
inline void Require(bool promise) {
    if (!promise)
        std::abort();
}

using testing::Tables;

/// The built-in plants, a day paused after eleven hours with every series and total set.
inline SimState PausedState() {
    SimState state = testing::ConfiguredState();
    const int units[KindCount] = {5, 4, 2, 10, 3, 3, 2};
    for (int k = 0; k < KindCount; ++k) {
        state.Plants[k].NoOfUnits = units[k];
        state.Plants[k].ActPower = 0.125 * k - 0.25;
    }
    state.Plants[Reserve].ActCapacity = 6.5;
    state.SimMinute = 660;
    state.DayIndex = 17;
    state.TodaySolar = Tables().SolarAugust[17];
    state.TodayDemand = Tables().DemandAugust[17];
    state.PriorityUp = {Gas, Coal, Hydro, Reserve, -1, -1, -1, -1, -1, -1};
    state.PriorityDown = {Reserve, Hydro, -1, -1, -1, -1, -1, -1, -1, -1};
    state.RunStarted = true;
    state.RunPaused = true;
    for (int row = 0; row < HourlyRows; ++row)
        for (int hour = 0; hour < 11; ++hour)
            state.HourlyPlantOutput[row][hour] = 1000.0 * row + hour + 0.1;
    for (int slot = 0; slot < HourlyRows; ++slot)
        state.RunTotals[slot] = 12345.678 * (slot + 1);
    state.InstalledCapacity = SumInstalledCapacity(state);
    return state;
}

/// Every field a load may change, as bytes: reals compared bit for bit.
class Bits {
  public:
    explicit Bits(const SimState& state) {
        Add(state.SimMinute);
        Add(state.DayIndex);
        Add(static_cast<int>(state.DayMonth));
        Add(state.RunStarted);
        Add(state.RunPaused);
        for (const Plant& plant : state.Plants) {
            Add(plant.NoOfUnits);
            Add(plant.maxNumber);
            Add(plant.ActPower);
            Add(plant.ActCapacity);
            Add(plant.max_power);
            m_bytes += plant.name + '\n';
        }
        for (const DayProfile* day : {&state.TodaySolar, &state.TodayDemand})
            for (double value : day->Hourly)
                Add(value);
        for (int slot : state.PriorityUp)
            Add(slot);
        for (int slot : state.PriorityDown)
            Add(slot);
        for (const auto& row : state.HourlyPlantOutput)
            for (double value : row)
                Add(value);
        for (double value : state.RunTotals)
            Add(value);
    }
    bool operator==(const Bits&) const = default;

  private:
    void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
    template <typename T>
    void Add(T value) {
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    std::string m_bytes;
};

/// Applies a loaded day as the window does; a refusal must leave every field as it was.
/// True when the day was applied.
inline bool ApplyOrKeep(const SavedDay& day, SimState& state) {
    const Bits before(state);
    try {
        ApplySavedDay(day, state, Tables());
        return true;
    } catch (const LoadError&) {
        Require(Bits(state) == before);
        return false;
    }
}

/// An accepted load saved again as a results file and loaded again gives the same state.
inline void RequireSaveLoadsBack(const SimState& state) {
    const std::vector<bool> rows(7, true);
    const std::string bytes = ResultsFileBytes(CaptureSavedDay(state, rows, rows));
    SimState again = state;
    ApplySavedDay(ParseResultsFile(bytes, "again.nrg"), again, Tables());
    Require(Bits(again) == Bits(state));
}

}  // namespace powermix::fuzz
