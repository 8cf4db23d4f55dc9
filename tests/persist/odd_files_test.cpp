// Damaged and odd files of every saved format loaded into a paused mid-day state: each is
// either accepted with the values it holds or refused whole, with a message that names the
// problem, and a refusal leaves every field as it was.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>

#include <unistd.h>

#include "file_errors.h"
#include "jury_file.h"
#include "persist_fixture.h"
#include "results_file.h"
#include "results_text.h"
#include "saved_file.h"

namespace powermix {
namespace {

using testing::TempFolder;

// Both fit in the eight bytes of a stored double, so a binary file can hold them although no field
// of a day may.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

/// The known day stopped after ten hours, paused, as the window holds it.
SimState PausedState() {
    // The known day stands at minute 600. The two flags are set here because a refused load must
    // leave them alone too, and the tests below look at the pause.
    SimState state = testing::KnownState();
    state.RunStarted = true;
    state.RunPaused = true;
    return state;
}

SavedDay PausedDay() {
    return CaptureSavedDay(PausedState(), testing::UpperChecks, testing::LowerChecks);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // A missing `from` is reported and the text returned unchanged; passing npos on to replace
    // would throw and hide which text was missing. Just the first occurrence is exchanged, so
    // callers choose a text that first appears where they want the damage.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again and the loop ends.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Utf16(const std::string& text) {
    // The two bytes are the little-endian byte-order mark, and each character is then followed by
    // a zero byte. This is correct for ASCII text, which the files here are.
    std::string wide = "\xFF\xFE";
    for (char c : text)
        wide += std::string{c, '\0'};
    return wide;
}

/// The results file of the paused day with one value changed.
std::string ResultsWith(std::size_t offset, double value) {
    std::string bytes = ResultsFileBytes(PausedDay());
    // The double's bits are written lowest byte first, by shifting, so the file's byte order does
    // not depend on the machine running the test. An offset past the end makes at() throw instead
    // of writing outside the string.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int byte = 0; byte < 8; ++byte)
        bytes.at(offset + byte) = static_cast<char>((bits >> (8 * byte)) & 0xFF);
    return bytes;
}
// Plant records of 32 bytes follow the first 8 bytes. Within a record the units are at 8, the
// power at 16 and the capacity at 24, so for Gas, kind 1, the units are at 8 + 32 + 8 = 48. The
// units are stored as a double like the rest, which is why the tests can write -5 or 1e6 there.
constexpr std::size_t GasUnitsAt = 8 + 32 * Gas + 8;
constexpr std::size_t GasPowerAt = 8 + 32 * Gas + 16;
constexpr std::size_t StoreAt = 8 + 32 * Reserve + 24;
// Totals are 8 bytes each, so RunTotals[3] is at 568 + 24 = 592. The hourly rows begin at 672,
// after 13 totals.
constexpr std::size_t TotalsAt = 568;

std::string Jury() {
    return NewJuryStateText(PausedDay());
}

/// A results text file of 23 lines: English, day 12 of August up to hour 9, one Coal unit at
/// 0.5 GW, lists, chart rows, totals and hourly rows.
std::string ResultsText(const std::string& lineEnd = "\n") {
    // Hour 9 is the last hour completed, so the day loads at minute (9 + 1) * 60 = 600.
    std::vector<std::string> lines = {"1", "12,1,9"};
    for (int k = 0; k < KindCount; ++k)
        lines.push_back(std::to_string(k) + (k == Coal ? ",1,0.5,0" : ",0,0,0"));
    lines.insert(lines.end(), {"1,0,5,6", "6,5,-1,-1", "1,1,0,0,0,1", "1,0,1",
                               "1,2,3,4,5,6,7,8,9,10,11,12000,13,14000,15"});
    // The line number doubles as the value for hour 0, and hours 1 to 23 hold their own number. A
    // value that lands in the wrong row or hour can thus be recognised.
    for (int line = 14; line <= 22; ++line) {
        std::string hours = std::to_string(line);
        for (int h = 1; h < HoursPerDay; ++h)
            hours += "," + std::to_string(h);
        lines.push_back(hours);
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    return text;
}

/// What the window does with a chosen file: read it, check it against the state, apply it.
void Load(const std::string& path, SimState& state) {
    // The file is read completely into its own SavedDay before the state is handed to
    // ApplySavedDay, so an error while reading cannot reach the state.
    ApplySavedDay(LoadSavedFile(path, PlantNames(state)).day, state, testing::Tables());
}

// A case is either refused or accepted: refusals give `refusedFor` and leave `check` empty,
// accepted files do the reverse. The bytes come from a function, so they are built when the case
// runs and not while the tests are being registered.
struct OddFile {
    const char* name;
    const char* file;  ///< the extension picks the reader
    std::function<std::string()> bytes;
    /// Refused files: a text the message holds. Accepted files: nullptr.
    const char* refusedFor;
    /// Accepted files: what the load must have set.
    std::function<void(const SimState&)> check = {};
};

// GoogleTest finds this function by its name and argument type and prints the case's name with it,
// instead of a dump of the struct's bytes.
void PrintTo(const OddFile& c, std::ostream* out) {
    *out << c.name;
}

// One test body serves the three suites below, one for each saved format.
class OddFiles : public ::testing::TestWithParam<OddFile> {};

TEST_P(OddFiles, AreAcceptedWithTheirValuesOrRefusedWhole) {
    const OddFile& c = GetParam();
    TempFolder folder;
    const std::string path = folder.File(c.file);
    testing::WriteBytes(path, c.bytes());
    // The state is made to differ from the day in the files: Gas has 1 unit and not 4, and the
    // time is 300 and not 600. An accepted file must therefore change it, and a refused one that
    // got partly through would show.
    SimState state = PausedState();
    state.Plants[Gas].NoOfUnits = 1;
    state.PriorityUp = {Coal, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    state.SimMinute = 300;
    // Taken after the edits above and just before the load, so it holds exactly what a refusal has
    // to preserve.
    const testing::Snapshot before = testing::Snap(state);
    try {
        Load(path, state);
        // A file that loads although it should be refused ends the test here, before the empty
        // `check` is called, which would throw.
        ASSERT_EQ(c.refusedFor, nullptr) << "loaded";
        c.check(state);
    } catch (const LoadError& error) {
        // An unexpected refusal ends the test with its message, before the null pointer could be
        // used as the text to search for.
        ASSERT_NE(c.refusedFor, nullptr) << error.what();
        EXPECT_NE(std::string(error.what()).find(c.refusedFor), std::string::npos) << error.what();
        EXPECT_EQ(testing::Snap(state), before);
        EXPECT_TRUE(state.RunPaused);
    }
}

// Samples of the different parts of the known day: time, units, power, a priority slot and an
// hourly value. The last, 1e20, also shows that a very large finite number comes through.
void IsTheSavedDay(const SimState& state) {
    EXPECT_EQ(state.SimMinute, 600);
    EXPECT_EQ(state.Plants[Gas].NoOfUnits, 4);
    EXPECT_EQ(state.Plants[Gas].ActPower, 1.234);
    EXPECT_EQ(state.PriorityDown[1], Hydro);
    EXPECT_EQ(state.HourlyPlantOutput[HourlyDemand][9], 1e20);
}

// Some figures are scaled on loading: the running cost 14000 is divided by 1000 to give 14, and
// hour 23 of the storage row is multiplied by 1000 to give 23000.
void IsTheTextDay(const SimState& state) {
    EXPECT_EQ(state.SimMinute, 600);
    EXPECT_EQ(state.Plants[Coal].NoOfUnits, 1);
    EXPECT_EQ(state.Plants[Coal].ActPower, 0.5);
    EXPECT_EQ(state.RunTotals[RunningCost], 14);
    EXPECT_EQ(state.HourlyPlantOutput[HourlyStorage][23], 23000);
}

// Overflow and underflow are treated differently: 1e400 has no finite double and is refused, while
// 2e-324 is less than half the smallest positive double, rounds to 0 and is accepted.
INSTANTIATE_TEST_SUITE_P(
    Jury, OddFiles,
    ::testing::Values(
        OddFile{"CrLf", "day.ini", Jury, nullptr, IsTheSavedDay},
        OddFile{"Lf", "day.ini", [] { return ReplaceAll(Jury(), "\r\n", "\n"); }, nullptr,
                IsTheSavedDay},
        OddFile{"LoneCr", "day.ini", [] { return ReplaceAll(Jury(), "\r\n", "\r"); }, nullptr,
                IsTheSavedDay},
        OddFile{"ByteOrderMark", "day.ini", [] { return "\xEF\xBB\xBF" + Jury(); }, nullptr,
                IsTheSavedDay},
        OddFile{"Empty", "day.ini", [] { return std::string(); }, "the file is empty"},
        OddFile{"Utf16", "day.ini", [] { return Utf16(Jury()); }, "UTF-16"},
        OddFile{"Binary", "day.ini",
                [] {
                    // The length of 9 keeps the two zero bytes at the end, which the test is
                    // about. The literal is split because E is a hex digit and would otherwise be
                    // read as part of the \x7F escape.
                    return std::string(
                        "\x7F"
                        "ELF\x02\x01\x01\0\0",
                        9);
                },
                "NUL byte"},
        OddFile{"PowerNaN", "day.ini",
                [] { return Replace(Jury(), "ActPower=1.234", "ActPower=nan"); },
                "\"nan\" of key \"ActPower\" in section [Gas]"},
        OddFile{"PowerBeyondADouble", "day.ini",
                [] { return Replace(Jury(), "ActPower=1.234", "ActPower=1e400"); },
                "\"1e400\" of key \"ActPower\""},
        OddFile{"PowerUnderflows", "day.ini",
                [] { return Replace(Jury(), "ActPower=1.234", "ActPower=2e-324"); }, nullptr,
                [](const SimState& state) { EXPECT_EQ(state.Plants[Gas].ActPower, 0); }},
        OddFile{"UnitsNegative", "day.ini",
                [] {
                    // Units and power are matched together, so the change hits Gas, whose power is
                    // 1.234, and not another plant with the same number of units.
                    return Replace(Jury(), "NoOfUnits=4\r\nActPower=1.234",
                                   "NoOfUnits=-5\r\nActPower=1.234");
                },
                "units of Gas is -5, outside 0 to 10"},
        OddFile{"UnitsAMillion", "day.ini",
                [] {
                    return Replace(Jury(), "NoOfUnits=4\r\nActPower=1.234",
                                   "NoOfUnits=1000000\r\nActPower=1.234");
                },
                "units of Gas is 1000000"},
        OddFile{"UnitsAtTheMaximum", "day.ini",
                [] {
                    // Ten is still inside the range of 0 to 10 that the messages give, so the
                    // upper limit itself loads.
                    return Replace(Jury(), "NoOfUnits=4\r\nActPower=1.234",
                                   "NoOfUnits=10\r\nActPower=1.234");
                },
                nullptr,
                [](const SimState& state) { EXPECT_EQ(state.Plants[Gas].NoOfUnits, 10); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A number must be finite, and units must also be within their range. A store of 1e300 is
// therefore accepted as it stands, though no plant could reach it.
INSTANTIATE_TEST_SUITE_P(
    Results, OddFiles,
    ::testing::Values(
        OddFile{"Intact", "day.nrg", [] { return ResultsFileBytes(PausedDay()); }, nullptr,
                IsTheSavedDay},
        OddFile{"PowerNaN", "day.nrg", [] { return ResultsWith(GasPowerAt, NaN); },
                "Plants[1].ActPower is not a finite number"},
        OddFile{"TotalInfinite", "day.nrg", [] { return ResultsWith(TotalsAt + 3 * 8, -Inf); },
                "RunTotals[3] is not a finite number"},
        OddFile{"HourlyNaN", "day.nrg",
                [] { return ResultsWith(672 + 8 * (24 * HourlyStorage + 5), NaN); },
                "HourlyPlantOutput[7][5] is not a finite number"},
        OddFile{"HugeStoreIsAValue", "day.nrg", [] { return ResultsWith(StoreAt, 1e300); }, nullptr,
                [](const SimState& state) { EXPECT_EQ(state.Plants[Reserve].ActCapacity, 1e300); }},
        OddFile{"UnitsNegative", "day.nrg", [] { return ResultsWith(GasUnitsAt, -5); },
                "units of Gas is -5, outside 0 to 10"},
        OddFile{"UnitsAMillion", "day.nrg", [] { return ResultsWith(GasUnitsAt, 1e6); },
                "units of Gas is 1000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The value 1e306 is finite in the file but becomes 1e309 when multiplied by 1000, beyond the
// largest double, so the check has to follow the scaling. The text with the NUL is given its
// length of 7, as it would otherwise be cut to "12,1".
INSTANTIATE_TEST_SUITE_P(
    Text, OddFiles,
    ::testing::Values(
        OddFile{"Lf", "day.txt", [] { return ResultsText(); }, nullptr, IsTheTextDay},
        OddFile{"CrLf", "day.txt", [] { return ResultsText("\r\n"); }, nullptr, IsTheTextDay},
        OddFile{"LoneCr", "day.txt", [] { return ResultsText("\r"); }, nullptr, IsTheTextDay},
        OddFile{"ByteOrderMark", "day.txt", [] { return "\xEF\xBB\xBF" + ResultsText(); }, nullptr,
                IsTheTextDay},
        OddFile{"Empty", "day.txt", [] { return std::string(); }, "the file is empty"},
        OddFile{"Utf16", "day.txt", [] { return Utf16(ResultsText()); }, "UTF-16"},
        OddFile{"NulInALine", "day.txt",
                [] { return Replace(ResultsText(), "12,1,9", std::string("12,1\0,9", 7)); },
                "NUL byte"},
        OddFile{"InfiniteOnceScaled", "day.txt",
                [] { return Replace(ResultsText(), "\n14,1,2", "\n1e306,1,2"); },
                "line 14: HourlyPlantOutput[0][0] is not a finite number"},
        OddFile{"PowerBeyondADouble", "day.txt",
                [] { return Replace(ResultsText(), "0,1,0.5,0", "0,1,1e400,0"); },
                "not a list of numbers: \"0,1,1e400,0\""},
        OddFile{"PowerUnderflows", "day.txt",
                [] { return Replace(ResultsText(), "0,1,0.5,0", "0,1,1e-400,0"); }, nullptr,
                [](const SimState& state) { EXPECT_EQ(state.Plants[Coal].ActPower, 0); }},
        OddFile{"UnitsNegative", "day.txt",
                [] { return Replace(ResultsText(), "0,1,0.5,0", "0,-5,0.5,0"); },
                "units of Coal is -5, outside 0 to 10"},
        OddFile{"UnitsAMillion", "day.txt",
                [] { return Replace(ResultsText(), "0,1,0.5,0", "0,1e6,0.5,0"); },
                "units of Coal is 1000000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OddFiles, AHugeResultsFileIsRefusedFromItsSizeUnread) {
    TempFolder folder;
    const std::string path = folder.File("huge.nrg");
    // The file has to exist before truncate can lengthen it.
    testing::WriteBytes(path, "");
    // A sparse file: 300 MB long without taking the disk space.
    ASSERT_EQ(::truncate(path.c_str(), 300'000'000), 0);
    try {
        ReadResultsFile(path);
        FAIL() << "read";
    } catch (const LoadError& error) {
        // The message gives the exact length, which can be taken from the file's size without
        // reading its contents.
        EXPECT_NE(std::string(error.what()).find("it is 300000000 bytes long"), std::string::npos)
            << error.what();
    }
}

TEST(OddFiles, AHugeTextIsRefusedAndALongBadLineIsCutInTheMessage) {
    TempFolder folder;
    const std::string huge = folder.File("huge.txt");
    testing::WriteBytes(huge, "");
    ASSERT_EQ(::truncate(huge.c_str(), 300'000'000), 0);
    // The inner handler checks the message and the outer macro the type; the macro also fails the
    // test if nothing is thrown.
    EXPECT_THROW(
        {
            try {
                ReadResultsText(huge);
            } catch (const LoadError& error) {
                EXPECT_NE(std::string(error.what()).find("larger than 4 MB"), std::string::npos);
                // Thrown again so that EXPECT_THROW sees it; a swallowed exception would count as
                // none.
                throw;
            }
        },
        LoadError);

    const std::string bad = folder.File("bad.txt");
    // The first line is a valid language line, so the reader gets as far as the million characters
    // on the second.
    testing::WriteBytes(bad, "1\n" + std::string(1'000'000, 'x') + "\n");
    try {
        ReadResultsText(bad);
        FAIL() << "read";
    } catch (const LoadError& error) {
        const std::string message = error.what();
        // The limit leaves room for the path, whose length varies with the temporary folder, plus
        // 200 bytes. The quoted line must be cut to 80 characters followed by an ellipsis, which
        // takes three bytes in UTF-8.
        EXPECT_LT(message.size(), 200 + bad.size()) << message.substr(0, 300);
        EXPECT_NE(message.find(std::string(80, 'x') + "\xE2\x80\xA6"), std::string::npos);
    }
}

TEST(OddFiles, ALoadedFinishedDayIsNoLongerPaused) {
    SavedDay day = PausedDay();
    // The end of the day is set on the saved day, while the state it is applied to is still
    // paused.
    day.SimMinute = MinutesPerDay;
    SimState state = PausedState();
    ApplySavedDay(day, state, testing::Tables());
    EXPECT_EQ(state.SimMinute, MinutesPerDay);
    EXPECT_FALSE(state.RunPaused);
    EXPECT_TRUE(state.RunStarted);  // no load changes whether a run has been started

    // Minute 1380 is 23:00, so this day is unfinished. It is applied to the state the first load
    // left running, to show that loading such a day does not bring the pause back.
    day.SimMinute = 1380;
    ApplySavedDay(day, state, testing::Tables());
    EXPECT_FALSE(state.RunPaused);  // nor does it pause a day
}

}  // namespace
}  // namespace powermix
