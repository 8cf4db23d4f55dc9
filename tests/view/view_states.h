// States for the view layer's tables: the built-in configuration with units, totals and a
// store set by hand.
#pragma once

#include <cmath>
#include <limits>

#include "../model/model_fixture.h"
#include "state.h"

namespace powermix::testing {

/// The built-in configuration, `hours` simulated, nothing else set.
inline SimState ViewState(int hours = 0) {
    SimState state = DefaultState();
    state.SimMinute = hours * 60;
    return state;
}

/// Four storage units of 6 GWh holding `stored` GWh.
inline void SetStore(SimState& state, double stored) {
    Plant& storage = state.Plants[StorageIndex];
    storage.NoOfUnits = 4;
    storage.ActCapacity = stored;
}

/// Totals of two hours: Coal 9 GWh and Gas 1 GWh against a demand of 12.5 GWh.
inline void SetTwoHourTotals(SimState& state) {
    state.SimMinute = 120;
    auto& t = state.RunTotals;
    t[Coal] = 9000;
    t[Gas] = 1000;
    t[Production] = 10000;
    t[Demand] = 12500;
    t[ExportImport] = -2500;
    t[CO2] = 8000;
    t[InvestmentCost] = 150;
    t[RunningCost] = 50;
    t[Deviation] = 2500;
}

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

/// A value below every shown decimal, with a minus sign.
inline constexpr double TinyNegative = -1e-9;

}  // namespace powermix::testing
