// One simulated hour: weather-driven outputs, regulation along the lists, booking the hour.
#pragma once

#include "explain.h"
#include "state.h"

namespace powermix {

constexpr double SettlingThreshold = 0.0001;  ///< GW
constexpr int PrioritySlotsUsed = 4;

/// Simulates hour `h` (0..23) of the chosen day; `tables` gives the wind. With `explain`
/// it also records why the hour went as it did (its `setByHand` is read, the rest written);
/// without, nothing is recorded and nothing costs more.
void DispatchHour(SimState& state, const ProfileTables& tables, int h, const DayProfile& solarDay,
                  const DayProfile& demandDay, HourExplain* explain = nullptr);

/// Sets wind and solar outputs, bounds the storage plant by its store, writes the plant rows
/// of the hour and returns the total output of the seven plants (GW).
double ComputeProduction(SimState& state, int h, const DayProfile& solarDay, double v);

}  // namespace powermix
