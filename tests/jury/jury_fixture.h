// Days run through DayRun and saved as a contestant's window would save them, for the jury tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../persist/persist_fixture.h"
#include "day_run.h"
#include "evaluate.h"
#include "results_file.h"
#include "saved_day.h"

namespace powermix::jury::testing {

using powermix::testing::TempFolder;

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// One contestant's day: units, lists, the day, how long, and what the hands did.
struct DaySetup {
    std::array<int, KindCount> units{5, 4, 4, 5, 5, 0, 4};
    PriorityList up{Coal, Gas, Hydro, Reserve, -1, -1, -1, -1, -1, -1};
    PriorityList down{Reserve, Gas, Coal, Hydro, -1, -1, -1, -1, -1, -1};
    Month month = Month::August;
    int row = 101;
    int hours = 24;
    /// Called before Start and after each hour but the last, as a contestant's hands would.
    std::function<void(SimState&, int hour)> hands;
};

/// The state a fresh program is left in after the day of `setup`.
inline SimState RunSetup(const Context& context, const DaySetup& setup) {
    SimState state = context.Base();
    for (int k = 0; k < KindCount; ++k) {
        state.Plants[k].NoOfUnits = setup.units[k];
    }
    RefreshModel(state);
    std::mt19937 random(1);
    DayRun run(state, context.Tables(), random);
    if (setup.hands) {
        setup.hands(state, -1);
    }
    state.DayIndex = setup.row;
    run.Start({setup.up, setup.down, setup.month, false});
    for (int hour = 0; hour < setup.hours; ++hour) {
        run.Hour();
        if (setup.hands && hour + 1 < setup.hours) {
            setup.hands(state, hour);
        }
    }
    if (!run.DayOver()) {
        run.Stop();
    }
    return state;
}

inline SavedDay SaveOf(const SimState& state) {
    return CaptureSavedDay(state, std::vector<bool>(7, true), std::vector<bool>(3, true));
}

}  // namespace powermix::jury::testing
