// Shared set-up of model tests: the default configuration and a day built by hand.
#pragma once

#include "day_run.h"
#include "model_data.h"
#include "plant.h"
#include "state.h"

namespace powermix::testing {

/// A state whose seven plants carry the built-in configuration, AvDemand 6500.
inline SimState DefaultState() {
    SimState state;
    ResetState(state);
    Configuration config = OpenConfiguration("/nonexistent/ppt.ini", data::DefaultConfig);
    state.AvDemand = ReadAvDemand(config);
    for (int k = 0; k < KindCount; ++k) {
        ConfigurePlant(state.Plants[k], k, KindColours[k], config);
    }
    return state;
}

/// A day whose every hour has the same solar fraction, demand fraction and wind speed.
inline DayProfile FlatDay(double value, int weekday = 3) {
    DayProfile day;
    day.Hourly.fill(value);
    day.Weekday = weekday;
    day.Date = {2007, 8, 1};
    return day;
}

}  // namespace powermix::testing
