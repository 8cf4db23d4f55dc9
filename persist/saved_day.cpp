// Capturing the state for a save, checking what a file holds and putting it back.
#include "saved_day.h"

#include <cmath>
#include <limits>

#include "file_errors.h"

namespace powermix {
namespace {

bool NamesPlant(int index) {
    return index >= 0 && index < KindCount;
}

std::optional<std::string> FindPriorityProblem(const std::optional<PriorityList>& list,
                                               const char* listName) {
    if (!list)
        return std::nullopt;
    for (int slot = 0; slot < PrioritySlots; ++slot) {
        const int value = (*list)[slot];
        if (value != -1 && !NamesPlant(value))
            return std::string(listName) + " slot " + std::to_string(slot) + " holds " +
                   std::to_string(value) + ", which is neither -1 nor a plant index 0 to 6";
    }
    return std::nullopt;
}

void ApplyPlant(const SavedPlant& saved, SimState& state) {
    Plant& plant = state.Plants[saved.index];
    plant.NoOfUnits = saved.NoOfUnits;
    plant.ActPower = saved.ActPower;
    plant.ActCapacity = saved.ActCapacity;
    ShowPower(state, plant);
}

}  // namespace

std::array<std::string, KindCount> PlantNames(const SimState& state) {
    std::array<std::string, KindCount> names;
    for (int k = 0; k < KindCount; ++k)
        names[k] = state.Plants[k].name;
    return names;
}

SavedDay CaptureSavedDay(const SimState& state, const std::vector<bool>& upperRows,
                         const std::vector<bool>& lowerRows) {
    SavedDay day;
    day.SimMinute = state.SimMinute;
    for (int k = 0; k < KindCount; ++k) {
        const Plant& plant = state.Plants[k];
        day.Plants.push_back({k, plant.name, plant.NoOfUnits, plant.ActPower, plant.ActCapacity});
    }
    day.PriorityUp = state.PriorityUp;
    day.PriorityDown = state.PriorityDown;
    day.UpperRows = upperRows;
    day.LowerRows = lowerRows;
    day.RunTotals.assign(state.RunTotals.begin(), state.RunTotals.begin() + SavedTotalSlots);
    for (int row = 0; row < HourlyRows; ++row)
        day.Hourly[row] = state.HourlyPlantOutput[row];
    day.InstalledCapacity = state.InstalledCapacity;
    return day;
}

std::optional<std::string> FindSavedDayProblem(const SavedDay& day) {
    if (day.SimMinute && (*day.SimMinute < 0 || *day.SimMinute > MinutesPerDay))
        return "the clock stands at minute " + std::to_string(*day.SimMinute) +
               ", outside 0 to 1440";
    if (day.Day && (day.Day->DayIndex < 0 || day.Day->DayIndex >= ProfileDays))
        return "the day " + std::to_string(day.Day->DayIndex) + " is outside 0 to 309";
    for (const SavedPlant& plant : day.Plants) {
        if (!NamesPlant(plant.index))
            return "the plant index " + std::to_string(plant.index) + " is outside 0 to 6";
    }
    if (auto problem = FindPriorityProblem(day.PriorityUp, "PriorityUp"))
        return problem;
    if (auto problem = FindPriorityProblem(day.PriorityDown, "PriorityDown"))
        return problem;
    if (day.RunTotals.size() > static_cast<std::size_t>(HourlyRows))
        return "there are more than 16 totals";
    return std::nullopt;
}

void ApplySavedDay(const SavedDay& day, SimState& state, const ProfileTables& tables) {
    if (auto problem = FindSavedDayProblem(day))
        throw LoadError(LoadProblem::Refused, "", *problem);
    PriorityList cleared;
    cleared.fill(-1);
    state.PriorityUp = day.PriorityUp.value_or(cleared);
    state.PriorityDown = day.PriorityDown.value_or(cleared);
    if (day.Day) {
        state.DayIndex = day.Day->DayIndex;
        state.DayMonth = day.Day->month;
        state.TodaySolar = SolarTable(tables, day.Day->month)[day.Day->DayIndex];
        state.TodayDemand = DemandTable(tables, day.Day->month)[day.Day->DayIndex];
    }
    if (day.SimMinute)
        state.SimMinute = *day.SimMinute;
    for (const SavedPlant& plant : day.Plants)
        ApplyPlant(plant, state);
    for (std::size_t slot = 0; slot < day.RunTotals.size(); ++slot)
        state.RunTotals[slot] = day.RunTotals[slot];
    for (int row = 0; row < HourlyRows; ++row) {
        if (day.Hourly[row])
            state.HourlyPlantOutput[row] = *day.Hourly[row];
    }
}

std::optional<int> CutToInt(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double cut = std::trunc(value);
    if (cut < std::numeric_limits<int>::min() || cut > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(cut);
}

}  // namespace powermix
