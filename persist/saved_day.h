// What a saved file holds, as plain values: captured from the state for a save, and put back
// into the state by a load. The three file formats hold different parts of it; a part that a
// file does not hold is left empty here and is left as it is in the state.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "day_profiles.h"
#include "messages.h"
#include "state.h"

namespace powermix {

/// Slots 0..12 of RunTotals: what the results file and the jury state file hold.
constexpr int SavedTotalSlots = 13;
/// Chart rows a results file holds per chart panel.
constexpr int SavedChartRows = 11;

/// One plant group of a file: the plant it goes to and that plant's values.
struct SavedPlant {
    int index = 0;     ///< Plants index the values go to, 0..6
    std::string name;  ///< the jury file's section name; empty where a file holds none
    int NoOfUnits = 0;
    double ActPower = 0;     ///< GW
    double ActCapacity = 0;  ///< GWh
    bool operator==(const SavedPlant&) const = default;
};

/// The chosen day of a results text file.
struct SavedDayChoice {
    int DayIndex = 0;
    Month month = Month::August;
    bool operator==(const SavedDayChoice&) const = default;
};

using HourRow = std::array<double, HoursPerDay>;

struct SavedDay {
    /// Position in the language list (results text file, line 0); −1 names no table.
    std::optional<int> LanguagePosition;
    std::optional<SavedDayChoice> Day;  ///< results text file, line 1
    std::optional<int> SimMinute;
    /// In file order: a later group for the same plant wins.
    std::vector<SavedPlant> Plants;
    /// A load clears both lists to −1 first: a list the file does not hold stays cleared.
    std::optional<PriorityList> PriorityUp;
    std::optional<PriorityList> PriorityDown;
    /// Checked state of the chart rows, row 0 first; rows past the end are left as they are.
    std::vector<bool> UpperRows;
    std::vector<bool> LowerRows;
    /// RunTotals slots 0 .. size − 1; the slots after them are left as they are.
    std::vector<double> RunTotals;
    /// HourlyPlantOutput rows by row number; an empty row is left as it is.
    std::array<std::optional<HourRow>, HourlyRows> Hourly;
    /// GW; read by the jury file's load factors, never loaded (a refresh recomputes it).
    double InstalledCapacity = 0;

    bool operator==(const SavedDay&) const = default;
};

/// The `name` of each plant in kind order: the jury file's section names.
std::array<std::string, KindCount> PlantNames(const SimState& state);

/// What a save writes: the state as it stands (the caller has already rebuilt PriorityUp and
/// PriorityDown from the lists) and the checked state of each row of the two charts.
SavedDay CaptureSavedDay(const SimState& state, const std::vector<bool>& upperRows,
                         const std::vector<bool>& lowerRows);

/// The first value that the state cannot take (a plant index outside 0..6, a priority slot
/// other than −1 and 0..6, a clock outside 0..1440, a day outside 0..309, a real that is not
/// finite), as a message for the user; nothing when every value is fine.
std::optional<Message> FindSavedDayProblem(const SavedDay& day);

/// What this state cannot take of a day that FindSavedDayProblem passed: a number of units
/// outside 0 to the maxNumber of the plant it goes to.
std::optional<Message> FindStateProblem(const SavedDay& day, const SimState& state);

/// Puts everything the day holds into the state, all or nothing: it throws LoadError
/// (Refused) before changing anything when FindSavedDayProblem or FindStateProblem finds a
/// problem. A day loaded at its end (clock 1440) is no longer paused: it cannot continue.
/// The priority lists the day does not hold become all −1. Every plant group calls
/// ShowPower for its plant. The chart rows and the language are the window's to apply.
void ApplySavedDay(const SavedDay& day, SimState& state, const ProfileTables& tables);

/// After ApplySavedDay: a day whose file does not hold `RunningCost` (a results file, a jury
/// file) gets it booked again from its hourly rows up to its clock (BookRunningCost), so that a
/// loaded day shows the unit cost it was run with; a results text file holds it.
void BookMissingRunningCost(const SavedDay& day, SimState& state);

/// The integer part of a value read from a file (cut towards zero); nothing when the value
/// is not finite or its integer part does not fit 32 bits.
std::optional<int> CutToInt(double value);

}  // namespace powermix
