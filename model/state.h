// The shared state of the simulated day: plants, clock, lists, hourly series and totals.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "day_profiles.h"
#include "numbers.h"
#include "plant.h"
#include "program_files.h"

namespace powermix {

constexpr int PrioritySlots = 10;
constexpr int HourlyRows = 16;
constexpr int HoursPerDay = 24;
constexpr int MinutesPerDay = 1440;

/// Rows of HourlyPlantOutput besides the plant rows 0..6.
enum HourlyRow : int { HourlyStorage = 7, HourlyDemand = 9, HourlyProduction = 10 };

/// Slots of RunTotals besides the energy slots 0..6.
enum TotalSlot : int {
    Production = 7,
    Demand = 8,
    ExportImport = 9,
    CO2 = 10,
    InvestmentCost = 11,
    Deviation = 12,
    RunningCost = 13,
};

using HourlySeries = std::array<std::array<double, HoursPerDay>, HourlyRows>;
using PriorityList = std::array<int, PrioritySlots>;

/// "vendég": the ID of a contestant who typed none.
inline constexpr std::string_view GuestId = "vend\xc3\xa9g";

/// Every item of the simulated day. The application owns one for its whole life.
struct SimState {
    std::array<Plant, KindCount> Plants;

    int SimMinute = 0;  ///< minutes since midnight; the next tick simulates SimMinute div 60
    int DayIndex = 0;   ///< row of the day in the profile tables, 0..309
    Month DayMonth = Month::August;  ///< the month Start took the day from
    DayProfile TodaySolar;
    DayProfile TodayDemand;

    PriorityList PriorityUp{};    ///< kind indices for too little energy, −1 empty
    PriorityList PriorityDown{};  ///< the same for too much energy

    bool RunStarted = false;
    bool RunPaused = false;

    double AvDemand = 0;           ///< MW
    double InstalledCapacity = 0;  ///< GW, the six plants other than the storage plant
    double CapacityLimit = 20.0;   ///< GW

    HourlySeries HourlyPlantOutput{};            ///< MW by row and hour
    std::array<double, HourlyRows> RunTotals{};  ///< MWh, t and k$ by slot

    std::string ProgramDir;  ///< ends with a path separator
    /// Where settings are read and files written: beside the program, or the user's folders
    /// for an installed program.
    ProgramFiles Files;
    std::string ContestantId;
    int LanguageIndex = 0;  ///< 0 Hungarian, 1 English

    /// Called whenever a plant's shown output changes; the window sets it, the CLI leaves it.
    std::function<void(const Plant&)> OnShowPower;
};

/// Program start: flags false, the limit 20 GW, all series and figures 0.
void ResetState(SimState& state);

/// Every plant's output, output at the start of the hour, store and shown output as `from`
/// holds them: all that a day changes in the plants.
void RestorePlantOutputs(SimState& state, const SimState& from);

/// Σ NoOfUnits × max_power over the plants 0..5; the storage plant is left out.
double SumInstalledCapacity(const SimState& state);

/// Shows the plant's output in the fixed form "%10.3f" and tells the observer. Inline: a day
/// shows every plant's output many times an hour, and the best-mix search runs millions of days.
inline void ShowPower(const SimState& state, Plant& plant) {
    // The rounding to the three decimals shown waits until the number is read back.
    plant.Shown.form = ShownOutput::Form::Fixed;
    plant.Shown.value = plant.ActPower;
    plant.Shown.isNumber = true;
    if (state.OnShowPower) {
        state.OnShowPower(plant);
    }
}

/// The number the plant's output entry shows (rounded to three decimals in the fixed form).
inline double ShownNumber(const Plant& plant) {
    return plant.Shown.form == ShownOutput::Form::Fixed ? RoundToThreeDecimals(plant.Shown.value)
                                                        : plant.Shown.value;
}
/// The text of the plant's output entry.
std::string OutputText(const Plant& plant);
/// What the output entry shows of OutputText: a fixed form that is zero without a minus sign.
/// The entry's value (OutputText) keeps the sign, so the numbers and saved files do not change.
std::string ShownOutputText(const Plant& plant);
/// The entry shows `value` in its shortest form (a step of the arrows, a bound).
void ShowShortest(Plant& plant, double value);
/// The entry shows a text typed by hand (which need not be a number).
void SetTypedOutput(Plant& plant, std::string text);

/// The figures of figures.h for the state's totals; nothing when the divisor is 0.
std::optional<double> Co2PerEnergy(const SimState& state);       ///< t/GWh
std::optional<double> UnitCost(const SimState& state);           ///< $/MWh
std::optional<double> RelativeDeviation(const SimState& state);  ///< %
std::optional<double> StorageFill(const SimState& state);        ///< %, 0 when negative
/// Hours simulated so far: SimMinute / 60.
double HoursRun(const SimState& state);

}  // namespace powermix
