// One simulated hour: weather-driven outputs, regulation along the lists, booking the hour.
#pragma once

#include <array>

#include "explain.h"
#include "state.h"

namespace powermix {

constexpr double SettlingThreshold = 0.0001;  ///< GW
constexpr int PrioritySlotsUsed = 4;

/// What one hour of the chosen day brings, the same whatever the plants are.
struct HourInputs {
    double demand = 0;      ///< MW: AvDemand × the hour's demand fraction
    double demandGw = 0;    ///< the same in GW (demand / 1000)
    double windSpeed = 0;   ///< m/s
    double windFactor = 0;  ///< WindPowerFactor of the wind speed
    double sunshine = 0;    ///< the solar fraction
};

using PlantRoles = std::array<PlantRole, KindCount>;

/// Everything of a day that does not depend on the units and outputs: each plant's role and
/// each hour's inputs. A day works them out once at its start, not in every hour (the best-mix
/// search runs millions of days).
struct DayInputs {
    PlantRoles roles{};
    std::array<HourInputs, HoursPerDay> hours{};
};

/// What every hour books the same while a day's units stand: each plant's investment cost of
/// an hour and the scale of the storage row. Worked out when a day starts or goes on and when
/// the units change, not every hour.
struct UnitsInputs {
    std::array<int, KindCount> units{};  ///< the units they were worked out for
    std::array<double, KindCount> investmentPerHour{};
    double storageRowScale = 0;  ///< the storage row is this × the store (GWh)
};

/// The inputs of the units the state's plants have now.
UnitsInputs UnitsInputsOf(const SimState& state);

/// True when the state's plants still have the units `inputs` were worked out for.
inline bool SameUnits(const UnitsInputs& inputs, const SimState& state) {
    for (int k = 0; k < KindCount; ++k) {
        if (inputs.units[k] != state.Plants[k].NoOfUnits) {
            return false;
        }
    }
    return true;
}

/// The role of each of the state's plants.
PlantRoles RolesOf(const SimState& state);

/// The roles of the state's plants and the inputs of every hour of the day.
DayInputs DayInputsOf(const SimState& state, const ProfileTables& tables,
                      const DayProfile& solarDay, const DayProfile& demandDay);

/// Simulates hour `h` with the day's inputs and those of the plants' units (as DispatchHour
/// below).
void DispatchHour(SimState& state, const DayInputs& day, const UnitsInputs& units, int h,
                  const DayProfile& solarDay, HourExplain* explain = nullptr);

/// Simulates hour `h` (0..23) of the chosen day; `tables` gives the wind. With `explain`
/// it also records why the hour went as it did (its `setByHand` is read, the rest written);
/// without, nothing is recorded and nothing costs more.
void DispatchHour(SimState& state, const ProfileTables& tables, int h, const DayProfile& solarDay,
                  const DayProfile& demandDay, HourExplain* explain = nullptr);

/// Sets wind and solar outputs, bounds the storage plant by its store, writes the plant rows
/// of the hour and returns the total output of the seven plants (GW).
double ComputeProduction(SimState& state, int h, const DayProfile& solarDay, double v);

}  // namespace powermix
