// Capturing the state for a save, checking what a file holds and putting it back.
#include "saved_day.h"

#include <cmath>
#include <limits>

#include "booked_totals.h"
#include "file_errors.h"

namespace powermix {
namespace {

// One range test serves plant groups and priority slots. The −1 of a cleared slot fails it, so
// FindPriorityProblem lets that value through itself.
bool NamesPlant(int index) {
    return index >= 0 && index < KindCount;
}

// A list the file does not hold is no problem, since ApplySavedDay fills it with −1. Otherwise the
// first bad slot is reported, counted from 0.
std::optional<Message> FindPriorityProblem(const std::optional<PriorityList>& list,
                                           const char* listName) {
    if (!list)
        return std::nullopt;
    for (int slot = 0; slot < PrioritySlots; ++slot) {
        const int value = (*list)[slot];
        if (value != -1 && !NamesPlant(value))
            return Message{PrioritySlotBad,
                           {listName, std::to_string(slot), std::to_string(value)}};
    }
    return std::nullopt;
}

std::string Indexed(std::string_view name, std::size_t index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

/// A NaN or an infinity would turn every figure of the next hours into "nan".
std::optional<Message> FindNonFinite(const SavedDay& day) {
    const auto notFinite = [](std::string field) {
        return std::optional<Message>(Message{NotFinite, {std::move(field)}});
    };
    // The number in the message is the plant's index, not the group's position in the file, so two
    // groups for one plant are reported alike.
    for (const SavedPlant& plant : day.Plants) {
        if (!std::isfinite(plant.ActPower))
            return notFinite(Indexed("Plants", plant.index) + ".ActPower");
        if (!std::isfinite(plant.ActCapacity))
            return notFinite(Indexed("Plants", plant.index) + ".ActCapacity");
    }
    for (std::size_t slot = 0; slot < day.RunTotals.size(); ++slot) {
        if (!std::isfinite(day.RunTotals[slot]))
            return notFinite(Indexed("RunTotals", slot));
    }
    for (std::size_t row = 0; row < day.Hourly.size(); ++row) {
        if (!day.Hourly[row])
            continue;
        for (std::size_t hour = 0; hour < day.Hourly[row]->size(); ++hour) {
            // Row and hour both count from 0: a NaN in the sixth hour of row 2 is reported as
            // "HourlyPlantOutput[2][5]".
            if (!std::isfinite((*day.Hourly[row])[hour]))
                return notFinite(Indexed("HourlyPlantOutput", row) + "[" + std::to_string(hour) +
                                 "]");
        }
    }
    return std::nullopt;
}

// Uses the index unchecked, so FindSavedDayProblem must have passed the day first. ShowPower comes
// last because it is handed the plant with its loaded values.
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

// LanguagePosition and Day are not filled here and stay empty in the result.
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
    // Copies slots 0..12 only, so BookMissingRunningCost may have to book the running cost again
    // after such a day is loaded.
    day.RunTotals.assign(state.RunTotals.begin(), state.RunTotals.begin() + SavedTotalSlots);
    for (int row = 0; row < HourlyRows; ++row)
        day.Hourly[row] = state.HourlyPlantOutput[row];
    day.InstalledCapacity = state.InstalledCapacity;
    return day;
}

// Checks what can be judged without a state and stops at the first problem. The upper limits
// differ: a clock of 1440 is the end of the day and passes, while day 310 is already one past the
// last.
std::optional<Message> FindSavedDayProblem(const SavedDay& day) {
    if (day.SimMinute && (*day.SimMinute < 0 || *day.SimMinute > MinutesPerDay))
        return Message{ClockOutside, {std::to_string(*day.SimMinute)}};
    if (day.Day && (day.Day->DayIndex < 0 || day.Day->DayIndex >= ProfileDays))
        return Message{DayOutside, {std::to_string(day.Day->DayIndex)}};
    for (const SavedPlant& plant : day.Plants) {
        if (!NamesPlant(plant.index))
            return Message{PlantIndexOutside, {std::to_string(plant.index)}};
    }
    if (auto problem = FindPriorityProblem(day.PriorityUp, "PriorityUp"))
        return problem;
    if (auto problem = FindPriorityProblem(day.PriorityDown, "PriorityDown"))
        return problem;
    // The copying loop in ApplySavedDay has no bound of its own, so the count is limited here.
    if (day.RunTotals.size() > static_cast<std::size_t>(HourlyRows))
        return Message{TotalsTooMany, {}};
    return FindNonFinite(day);
}

// Subscripts Plants with the file's index, so it may run only after FindSavedDayProblem. Every
// group is checked, even one that a later group for the same plant would override.
std::optional<Message> FindStateProblem(const SavedDay& day, const SimState& state) {
    for (const SavedPlant& saved : day.Plants) {
        const Plant& plant = state.Plants[saved.index];
        if (saved.NoOfUnits < 0 || saved.NoOfUnits > plant.maxNumber)
            return Message{UnitsOutside,
                           {std::string(KindNames[saved.index]), std::to_string(saved.NoOfUnits),
                            std::to_string(plant.maxNumber)}};
    }
    return std::nullopt;
}

void ApplySavedDay(const SavedDay& day, SimState& state, const ProfileTables& tables) {
    if (auto problem = FindSavedDayProblem(day))
        throw LoadError(LoadProblem::Refused, "", *problem);
    // The last point that can refuse the day: both checks stand before the first assignment, so a
    // refused day leaves the state as it was.
    if (auto problem = FindStateProblem(day, state))
        throw LoadError(LoadProblem::Refused, "", *problem);
    PriorityList cleared;
    cleared.fill(-1);
    state.PriorityUp = day.PriorityUp.value_or(cleared);
    state.PriorityDown = day.PriorityDown.value_or(cleared);
    if (day.Day) {
        state.DayIndex = day.Day->DayIndex;
        state.DayMonth = day.Day->month;
        // The day's solar and demand profiles are copied from the tables along with the index and
        // month, so that all four describe the same day.
        state.TodaySolar = SolarTable(tables, day.Day->month)[day.Day->DayIndex];
        state.TodayDemand = DemandTable(tables, day.Day->month)[day.Day->DayIndex];
    }
    if (day.SimMinute) {
        state.SimMinute = *day.SimMinute;
        // A finished day cannot be continued past its end.
        if (state.SimMinute >= MinutesPerDay)
            state.RunPaused = false;
    }
    for (const SavedPlant& plant : day.Plants)
        ApplyPlant(plant, state);
    for (std::size_t slot = 0; slot < day.RunTotals.size(); ++slot)
        state.RunTotals[slot] = day.RunTotals[slot];
    for (int row = 0; row < HourlyRows; ++row) {
        if (day.Hourly[row])
            state.HourlyPlantOutput[row] = *day.Hourly[row];
    }
}

// Needs the state after ApplySavedDay, because the day itself only tells whether the slot was
// held. A list of n totals ends at slot n − 1, so a size equal to RunningCost still lacks it, as
// does an empty list.
void BookMissingRunningCost(const SavedDay& day, SimState& state) {
    if (day.RunTotals.size() <= std::size_t(RunningCost))
        BookRunningCost(state);
}

std::optional<int> CutToInt(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // Cutting before the range test lets 2147483647.9 through as 2147483647, while 2147483648
    // gives nothing. The test must precede the cast, which is undefined for a double outside the
    // range of int.
    const double cut = std::trunc(value);
    if (cut < std::numeric_limits<int>::min() || cut > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(cut);
}

}  // namespace powermix
