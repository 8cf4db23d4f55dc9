// Shared set-up of the saved-file tests: a known state, a scratch folder and file helpers.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "configured_state.h"
#include "day_profiles.h"
#include "file_errors.h"
#include "model_data.h"
#include "plant.h"
#include "saved_day.h"
#include "saved_file.h"
#include "state.h"

namespace powermix::testing {

/// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        static std::atomic<int> counter{0};
        m_path =
            std::filesystem::temp_directory_path() /
            ("powermix_persist_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// The names of the files in a folder, to see that no temporary file was left behind.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// A day stopped after ten hours, with values chosen so that every text form shows:
/// negative outputs, a tiny and a huge hourly value, totals that round to two decimals.
inline SimState KnownState() {
    SimState state = ConfiguredState();
    state.SimMinute = 600;
    const int units[KindCount] = {5, 4, 2, 10, 0, 3, 2};
    const double power[KindCount] = {2.5, 1.234, 2, 0.7305, 0, 1.2, -0.35};
    for (int k = 0; k < KindCount; ++k) {
        state.Plants[k].NoOfUnits = units[k];
        state.Plants[k].ActPower = power[k];
    }
    state.Plants[Reserve].ActCapacity = 7.125;
    state.PriorityUp = {Gas, Coal, Hydro, Reserve, -1, -1, -1, -1, -1, -1};
    state.PriorityDown = {Reserve, Hydro, -1, -1, -1, -1, -1, -1, -1, -1};
    state.RunTotals = {25000.125, 12340.5,  20000, 7305.25, 0, 12000.004, -3500.75, 73145.129,
                       70000,     3145.129, 12345, 5000,    2, 777.5,     0,        0};
    for (int row = 0; row < HourlyRows; ++row) {
        if (row == 8 || row > HourlyProduction)
            continue;
        for (int hour = 0; hour < 10; ++hour)
            state.HourlyPlantOutput[row][hour] = 1000.0 * row + 12.5 * hour - 37.25;
    }
    state.HourlyPlantOutput[Nuclear][9] = 0.00001;
    state.HourlyPlantOutput[HourlyDemand][9] = 1e20;
    state.InstalledCapacity = SumInstalledCapacity(state);
    return state;
}

/// Upper chart: seven rows, rows 0, 1 and 5 checked; lower chart: three rows, 0 and 2 checked.
inline const std::vector<bool> UpperChecks = {true, true, false, false, false, true, false};
inline const std::vector<bool> LowerChecks = {true, false, true};

/// Everything a load may change, to see that a refused load changed nothing.
struct Snapshot {
    SavedDay saved;
    int DayIndex;
    Month DayMonth;
    DayProfile TodaySolar, TodayDemand;
    std::array<double, HourlyRows> RunTotals;
    bool operator==(const Snapshot&) const = default;
};

inline Snapshot Snap(const SimState& state) {
    return {CaptureSavedDay(state, {}, {}),
            state.DayIndex,
            state.DayMonth,
            state.TodaySolar,
            state.TodayDemand,
            state.RunTotals};
}

/// Loads the file at `path` into `state` as the window's load does, expecting a refusal that
/// leaves the state as it was; answers the refusal's text.
inline std::string RefusedLoad(const std::string& path, SimState& state) {
    const Snapshot before = Snap(state);
    std::string text;
    try {
        const LoadedFile file = LoadSavedFile(path, PlantNames(state));
        ApplySavedDay(file.day, state, Tables());
        ADD_FAILURE() << path << " was loaded";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.Problem(), LoadProblem::Refused);
        text = error.what();
    }
    EXPECT_EQ(Snap(state), before);
    return text;
}

}  // namespace powermix::testing
