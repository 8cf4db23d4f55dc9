// Whole days kept as fixture files (days/*.txt): the totals and every hourly row of each day
// in the shortest form that reads back as the same double, so any change of a day's result
// fails the test of that day. The files were checked by hand (days/README.md).
//
// POWERMIX_WRITE_DAY_FIXTURES=1 writes the files anew from the program's days; the test then
// fails, so a rewritten file is never taken for a passed test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "day_run.h"
#include "model_fixture.h"
#include "regulation.h"

#include "../text_lines.h"

namespace powermix {
namespace {

using test::Lines;

const std::string FixtureFolder = POWERMIX_SOURCE_DIR "/tests/model/days/";

struct FixtureDay {
    const char* name;
    Month month;
    int row;  ///< the day's row in the built-in profile tables
    std::array<int, KindCount> units;
    std::vector<int> up;                ///< kinds, first asked when energy is short
    std::vector<int> down;              ///< kinds, first asked when energy is left over
    std::optional<double> gasByHand{};  ///< GW typed before Start with AutoControl off
    int hours = HoursPerDay;            ///< stopped after this many hours
};

const FixtureDay Days[] = {
    {.name = "january",
     .month = Month::January,
     .row = 9,
     .units = {6, 5, 2, 8, 10, 3, 0},
     .up = {Hydro, Gas, Coal},
     .down = {Coal, Gas, Hydro}},
    {.name = "august",
     .month = Month::August,
     .row = 15,
     .units = {6, 5, 2, 8, 10, 3, 0},
     .up = {Hydro, Gas, Coal},
     .down = {Coal, Gas, Hydro}},
    {.name = "storage_pumping_and_emptying",
     .month = Month::August,
     .row = 15,
     .units = {4, 2, 2, 10, 20, 2, 4},
     .up = {Reserve, Hydro, Gas, Coal},
     .down = {Reserve, Coal, Gas, Hydro}},
    {.name = "gas_by_hand",
     .month = Month::January,
     .row = 9,
     .units = {6, 5, 2, 8, 10, 3, 0},
     .up = {Hydro, Gas, Coal},
     .down = {Coal, Gas, Hydro},
     .gasByHand = 1.7},
    {.name = "cut_short",
     .month = Month::August,
     .row = 15,
     .units = {6, 5, 2, 8, 10, 3, 2},
     .up = {Hydro, Reserve, Gas, Coal},
     .down = {Reserve, Coal, Gas, Hydro},
     .hours = 15},
};

PriorityList ListOf(const std::vector<int>& kinds) {
    PriorityList list;
    list.fill(-1);
    std::copy(kinds.begin(), kinds.end(), list.begin());
    return list;
}

// The day as powermix-cli run runs it: units, the output typed by hand, Start and the hours.
SimState RunFixtureDay(const FixtureDay& day, const ProfileTables& tables) {
    SimState state = testing::DefaultState();
    state.DayIndex = day.row;
    for (int k = 0; k < KindCount; ++k) {
        state.Plants[k].NoOfUnits = day.units[k];
    }
    if (day.gasByHand) {
        Plant& gas = state.Plants[Gas];
        gas.ActPower = LimitTypedOutput(state, gas, *day.gasByHand);
        ShowPower(state, gas);
        gas.AutoControl = false;
    }
    StartSettings settings;
    settings.up = ListOf(day.up);
    settings.down = ListOf(day.down);
    settings.month = day.month;
    settings.randomDay = false;
    std::mt19937 random(1);
    DayRun run(state, tables, random);
    run.Start(settings);
    for (int h = 0; h < day.hours; ++h) {
        run.Hour();
    }
    if (!run.DayOver()) {
        run.Stop();
    }
    return state;
}

// The shortest decimal that reads back as the same double, "-0" for a negative zero.
std::string Exact(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : "?";
}

std::string Kinds(const SimState& state, const std::vector<int>& kinds) {
    std::string text;
    for (int k : kinds) {
        text += (text.empty() ? "" : " ") + state.Plants[k].name;
    }
    return text;
}

std::string Optional(std::optional<double> value) {
    return value ? Exact(*value) : "none";
}

// The settings of the day, its totals, its final state and its hourly rows, one per line.
std::string DayText(const FixtureDay& day, const SimState& s) {
    std::ostringstream out;
    const DayProfile& solar = s.TodaySolar;
    out << "day " << day.name << "\n"
        << "month " << (day.month == Month::January ? "January" : "August") << " row " << day.row
        << " date " << IsoDate(solar.Date) << " weekday " << solar.Weekday << "\n"
        << "AvDemand " << Exact(s.AvDemand) << "\n";
    out << "units";
    for (const Plant& p : s.Plants) {
        out << " " << p.name << "=" << p.NoOfUnits;
    }
    out << "\nup " << Kinds(s, day.up) << "\ndown " << Kinds(s, day.down) << "\n"
        << "gas by hand " << Optional(day.gasByHand) << "\n"
        << "hours run " << day.hours << " clock" << ClockText(s.SimMinute) << " started "
        << s.RunStarted << " paused " << s.RunPaused << "\n";
    for (int slot = 0; slot < HourlyRows; ++slot) {
        out << "total " << slot << " " << Exact(s.RunTotals[slot]) << "\n";
    }
    out << "relative deviation % " << Optional(RelativeDeviation(s)) << "\n"
        << "CO2 t/GWh " << Optional(Co2PerEnergy(s)) << "\n"
        << "unit cost $/MWh " << Optional(UnitCost(s)) << "\n"
        << "storage fill % " << Optional(StorageFill(s)) << "\n";
    out << "final output GW";
    for (const Plant& p : s.Plants) {
        out << " " << Exact(p.ActPower);
    }
    out << "\nfinal store GWh " << Exact(s.Plants[StorageIndex].ActCapacity) << "\n";
    out << "# hour, then MW of Coal Gas Nuclear Wind Solar Hydro Reserve, the store's row, "
           "rows 8 and 9 (demand), 10 (production), 11 to 15\n";
    for (int h = 0; h < HoursPerDay; ++h) {
        out << "hour " << h;
        for (int row = 0; row < HourlyRows; ++row) {
            out << " " << Exact(s.HourlyPlantOutput[row][h]);
        }
        out << "\n";
    }
    return out.str();
}

void ExpectSameText(const std::string& name, const std::string& expected,
                    const std::string& actual) {
    const std::vector<std::string> want = Lines(expected);
    const std::vector<std::string> got = Lines(actual);
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "(no line)";
        const std::string g = i < got.size() ? got[i] : "(no line)";
        if (w != g) {
            ADD_FAILURE() << "day " << name << " changed at line " << i + 1
                          << " of its fixture\n  kept: " << w << "\n  now:  " << g;
            return;
        }
    }
}

class DayFixture : public ::testing::TestWithParam<FixtureDay> {};

// One test per day, named after it.
TEST_P(DayFixture, EqualsItsFileToTheLastBit) {
    const FixtureDay& day = GetParam();
    ProfileTables tables;
    LoadProfiles(tables, BuiltinProfileTexts());
    const std::string path = FixtureFolder + day.name + ".txt";
    const std::string text = DayText(day, RunFixtureDay(day, tables));
    const char* write = std::getenv("POWERMIX_WRITE_DAY_FIXTURES");
    if (write != nullptr && *write != '\0') {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        FAIL() << "wrote " << path << ": check it by hand, then run without "
               << "POWERMIX_WRITE_DAY_FIXTURES";
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "day " << day.name << ": no fixture " << path;
    std::ostringstream kept;
    kept << in.rdbuf();
    ExpectSameText(day.name, kept.str(), text);
}

INSTANTIATE_TEST_SUITE_P(Days, DayFixture, ::testing::ValuesIn(Days),
                         [](const ::testing::TestParamInfo<FixtureDay>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace powermix
