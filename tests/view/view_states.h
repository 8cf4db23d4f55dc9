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

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

/// A value below every shown decimal, with a minus sign.
inline constexpr double TinyNegative = -1e-9;

}  // namespace powermix::testing
