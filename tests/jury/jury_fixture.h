// Days run through DayRun and saved as a contestant's window would save them, for the jury tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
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

/// The sentences of the problems, for matching them as the jury reads them.
inline std::vector<std::string> Texts(const std::vector<Problem>& problems) {
    std::vector<std::string> texts;
    for (const Problem& p : problems) {
        texts.push_back(p.text);
    }
    return texts;
}

/// The codes of the problems, for matching them as a program reads them.
inline std::vector<std::string> Codes(const std::vector<Problem>& problems) {
    std::vector<std::string> codes;
    for (const Problem& p : problems) {
        codes.push_back(p.code);
    }
    return codes;
}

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

/// The results text file of a day: `head` (the language line and the day line), then the
/// plants, lists, chart rows, totals and hourly rows as the program that writes it does.
inline std::string ResultsTextOf(const SimState& state, const std::string& head) {
    auto list = [](auto begin, auto end, double scale) {
        std::string line;
        for (auto it = begin; it != end; ++it) {
            char number[40];
            std::snprintf(number, sizeof number, "%.17g", *it * scale);
            line += (line.empty() ? "" : ",") + std::string(number);
        }
        return line + "\n";
    };
    std::string text = head;
    for (int k = 0; k < KindCount; ++k) {
        const Plant& p = state.Plants[k];
        const double group[] = {double(k), double(p.NoOfUnits), p.ActPower, p.ActCapacity};
        text += list(std::begin(group), std::end(group), 1);
    }
    text += list(state.PriorityUp.begin(), state.PriorityUp.begin() + 4, 1);
    text += list(state.PriorityDown.begin(), state.PriorityDown.begin() + 4, 1);
    text += "1,1,1,1,1,1\n1,1,1\n";
    std::array<double, 15> totals;
    std::copy_n(state.RunTotals.begin(), 15, totals.begin());
    totals[InvestmentCost] *= 1000;
    totals[RunningCost] *= 1000;
    text += list(totals.begin(), totals.end(), 1);
    for (int row : {0, 1, 2, 3, 4, 5, 6, int(HourlyProduction), int(HourlyStorage)}) {
        const auto& hours = state.HourlyPlantOutput[row];
        text += list(hours.begin(), hours.end(), 0.001);
    }
    return text;
}

inline SavedDay SaveOf(const SimState& state) {
    return CaptureSavedDay(state, std::vector<bool>(7, true), std::vector<bool>(3, true));
}

}  // namespace powermix::jury::testing
