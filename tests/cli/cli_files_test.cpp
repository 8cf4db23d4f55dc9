// powermix-cli's saved files: run --save-results and --save-jury, and show loading them back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_process.h"

namespace powermix {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// RunTotals slots that both saved files hold.
constexpr int SavedSlots = 13;

// Value positions in the results file (8 bytes each).
constexpr int PlantGroupAt = 1;
// Seven plant groups of four values each fill positions 1 to 28, so the first list begins at 1 + 7
// * 4 = 29.
constexpr int PriorityUpAt = 29;
constexpr int PriorityDownAt = 39;
// Both priority lists take ten positions whatever their real length, which puts the first flag at
// 39 + 10 = 49. The two flag blocks after it take eleven each.
constexpr int UpperFlagsAt = 49;
constexpr int LowerFlagsAt = 60;
constexpr int TotalsAt = 71;
// The thirteen totals end at position 83. From here 16 rows of 24 hours follow row by row, so the
// file holds 84 + 384 = 468 values, or 3744 bytes, the size the tests demand.
constexpr int HourlyAt = 84;

// A day that moves every saved number: storage charging, a hand-set gas output, both lists
// reordered, and a day stopped before its end.
const std::vector<std::string> MixedDay = {
    "--units",  "Coal=4,Gas=3,Nuclear=2,Wind=6,Solar=20,Hydro=1,Reserve=4",
    "--power",  "Gas=1.2345",
    "--manual", "Gas",
    "--up",     "Hydro,Gas,Reserve",
    "--down",   "Reserve,Coal",
    "--date",   "2012-08-15",
    "--hours",  "13"};

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Every successful run must also leave stderr empty. After a failed run the result is an empty
// object, because the output may not be JSON and parsing it would throw.
json ParseOk(const CliResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.exitCode == 0 ? json::parse(r.out) : json::object();
}

// The --json option comes last, after the caller's options, so the result can be compared key by
// key with what Show returns.
json RunDay(const std::vector<std::string>& args) {
    return ParseOk(RunCli(Joined(Joined({"run"}, args), {"--json"})));
}

json Show(const std::string& path, const std::vector<std::string>& args = {}) {
    return ParseOk(RunCli(Joined({"show", path}, args)));
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds the double from eight bytes stored lowest first, independent of the byte order of the
// machine running the test. An index past the end makes at() throw instead of reading stray
// memory.
double ValueAt(const std::string& bytes, int index) {
    std::uint64_t bits = 0;
    for (int b = 7; b >= 0; --b) {
        // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
        // bits already gathered. For 1.0 the stored bytes are six zeros, F0 and 3F; the loop
        // starts with 3F and ends with bits 0x3FF0000000000000.
        bits = bits << 8 | static_cast<unsigned char>(bytes.at(index * 8 + b));
    }
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The inverse of ValueAt. It overwrites eight bytes in place and never changes the length, so a
// damaged copy still passes a size check and is refused for its content.
void SetValueAt(std::string& bytes, int index, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    for (int b = 0; b < 8; ++b) {
        bytes.at(index * 8 + b) = static_cast<char>(bits >> (8 * b) & 0xff);
    }
}

/// How far a loaded value may lie from the run's: 0 where the file keeps the value.
struct Rounding {
    double relative = 0;  ///< plant values and hourly rows written as reals
    // The bound for a total may depend on other totals, such as the production in slot 7, so the
    // function gets the whole saved array and not just one value.
    std::function<double(int slot, const json& totals)> total = [](int, const json&) {
        return 0.0;
    };
};

const Rounding ExactValues;

// The jury file writes reals with 15 significant digits and the statistics to two decimals:
// CO2 and cost as 100 × total / production, the deviation as its square root.
const Rounding JuryRounding{5e-15, [](int slot, const json& totals) {
                                const double half = 0.005;
                                const double production = totals[7].get<double>();
                                const double value = totals[slot].get<double>();
                                // Allows for floating-point error in the conversions on top of the
                                // decimal rounding; without it a value lying right at the rounding
                                // limit could fail.
                                const double noise = 1e-9 * std::abs(value);
                                if (slot == 10 || slot == 11) {
                                    // Without production there is nothing to divide by, and the
                                    // quotient counts as 0.
                                    const double perProduction =
                                        production == 0 ? 0 : 100 * value / production;
                                    // Loading multiplies two rounded numbers, so both errors
                                    // count: (q + e1) * (P + e2) / 100 differs from q * P / 100 by
                                    // at most half * (P + q + half) / 100. With production 20000
                                    // and value 10000, q is 50 and the bound is 0.005 * 20050.005
                                    // / 100, about 1.0025.
                                    return half * (production + perProduction + half) / 100 + noise;
                                }
                                if (slot == 12) {
                                    // The loader squares a root that is off by up to half, and (s
                                    // + half)² - s² = 2 * s * half + half². A value of 10000 has
                                    // root 100, so it may come back about 1.000025 away.
                                    return 2 * std::sqrt(value) * half + half * half + noise;
                                }
                                return half + noise;
                            }};

// A bound of 0 asks for the identical double. This also happens under JuryRounding when the saved
// plant value or hourly value is 0, because a relative bound scales with it: zeros must come back
// as zeros.
void ExpectNear(double loaded, double saved, double bound, const std::string& what) {
    if (bound == 0) {
        EXPECT_EQ(loaded, saved) << what;
    } else {
        EXPECT_NEAR(loaded, saved, bound) << what;
    }
}

/// What the file gives back of a run: clock, plants, totals 0..12 and the hourly rows.
void ExpectLoadedBack(const json& shown, const json& run, const Rounding& rounding) {
    EXPECT_EQ(shown["SimMinute"], run["SimMinute"]);
    // A wrong plant count ends this function at once, since the loop below would index entries
    // that are not there. The calling test carries on with its next statement.
    ASSERT_EQ(shown["plants"].size(), 7u);
    for (int k = 0; k < 7; ++k) {
        const json& loaded = shown["plants"][k];
        const json& saved = run["plants"][k];
        const std::string what = "plant " + std::to_string(k);
        EXPECT_EQ(loaded["name"], saved["name"]) << what;
        EXPECT_EQ(loaded["NoOfUnits"], saved["NoOfUnits"]) << what;
        // Power is compared exactly under either rounding; only the capacity beside it gets a
        // tolerance.
        EXPECT_EQ(loaded["ActPower"].get<double>(), saved["ActPower"].get<double>()) << what;
        const double capacity = saved["ActCapacity"].get<double>();
        ExpectNear(loaded["ActCapacity"].get<double>(), capacity,
                   rounding.relative * std::abs(capacity), what);
    }
    // Stops after slot 12. The running cost in slot 13 is not stored, and the tests that care
    // about it compare it themselves.
    for (int slot = 0; slot < SavedSlots; ++slot) {
        ExpectNear(shown["RunTotals"][slot].get<double>(), run["RunTotals"][slot].get<double>(),
                   rounding.total(slot, run["RunTotals"]), "slot " + std::to_string(slot));
    }
    for (int row = 0; row < 16; ++row) {
        for (int h = 0; h < 24; ++h) {
            const double saved = run["HourlyPlantOutput"][row][h].get<double>();
            ExpectNear(shown["HourlyPlantOutput"][row][h].get<double>(), saved,
                       rounding.relative * std::abs(saved),
                       "row " + std::to_string(row) + " hour " + std::to_string(h));
        }
    }
}

std::vector<double> Values(const std::string& bytes, int at, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(ValueAt(bytes, at + i));
    }
    return values;
}

// Checks the contract for a refusal: exit code 2, silent stdout and exactly one newline on stderr.
// Only a fragment of the message is fixed, so its wording may change around it.
void ExpectOneLineError(const CliResult& r, const std::string& named) {
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(named), std::string::npos) << "\"" << named << "\" in " << r.err;
}

class CliFiles : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep tests apart when they run side by side in
        // several processes.
        m_dir = fs::temp_directory_path() /
                ("powermix_cli_files_" + std::to_string(getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a killed earlier process with the same id may have left, since some tests
        // check the exact list of files here.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    // Runs after a fatal assertion in the test body too, so failed tests leave no folder behind.
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order; sorting lets callers compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

TEST_F(CliFiles, ResultsFileHoldsTheDayAndLoadsBackBitForBit) {
    const std::string file = Path("day.nrg");
    const json run = RunDay(Joined(MixedDay, {"--save-results", file}));
    EXPECT_EQ(run, RunDay(MixedDay)) << "saving changes nothing that is printed";

    const std::string bytes = ReadBytes(file);
    // Fatal on a mismatch, because the reads below rely on the full layout.
    ASSERT_EQ(bytes.size(), 3744u);
    // The clock is in minutes: 13 simulated hours * 60 = 780.
    EXPECT_EQ(ValueAt(bytes, 0), 780.0);
    EXPECT_EQ(ValueAt(bytes, PlantGroupAt + 4 * 6), 6.0) << "each group starts with its index";
    // Lists hold plant indices in the order given, filled up with -1. Hydro, Gas, Reserve become
    // 5, 1, 6.
    EXPECT_EQ(Values(bytes, PriorityUpAt, 10),
              (std::vector<double>{5, 1, 6, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Values(bytes, PriorityDownAt, 10),
              (std::vector<double>{6, 0, -1, -1, -1, -1, -1, -1, -1, -1}));
    // Eleven positions are written although there are seven plants; the four left over are 0. The
    // lower block does the same with three flags set.
    EXPECT_EQ(Values(bytes, UpperFlagsAt, 11),
              (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Values(bytes, LowerFlagsAt, 11),
              (std::vector<double>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ValueAt(bytes, TotalsAt + 12), run["RunTotals"][12].get<double>());
    // Row 7, hour 12 lies at 84 + 24 * 7 + 12 = 264. Hour 12 is the last one simulated in a
    // 13-hour day, so this also catches an offset of one hour.
    EXPECT_EQ(ValueAt(bytes, HourlyAt + 24 * 7 + 12),
              run["HourlyPlantOutput"][7][12].get<double>());

    // The date has to be given again: a results file shown without one falls back to the default
    // day, as a later test checks.
    const json shown = Show(file, {"--date", "2012-08-15"});
    ExpectLoadedBack(shown, run, ExactValues);
    for (const char* key : {"DayIndex", "month", "date", "weekday"}) {
        EXPECT_EQ(shown[key], run[key]) << key;
    }
    // Makes sure the cost is not zero, since the comparison below would otherwise also pass if
    // nothing were booked at all.
    EXPECT_NE(run["RunTotals"][13].get<double>(), 0.0);
    // The file does not hold the running cost: the load books it again from the hourly rows,
    // as the jury's evaluation does, so the unit cost shown equals the day's.
    EXPECT_EQ(shown["RunTotals"][13].get<double>(), run["RunTotals"][13].get<double>());
    EXPECT_EQ(shown["figures"]["unit_cost"], run["figures"]["unit_cost"]);
    // Gas was run with --manual, yet it comes back as automatic.
    EXPECT_EQ(shown["plants"][1]["AutoControl"], true) << "automatic regulation is not saved";
    EXPECT_EQ(shown["figures"]["co2_per_energy"], run["figures"]["co2_per_energy"]);
}

TEST_F(CliFiles, JuryFileLoadsBackWithinItsRounding) {
    const std::string file = Path("day.jury");
    const json run = RunDay(Joined(MixedDay, {"--save-jury", file}));
    const std::string text = ReadBytes(file);
    // A new jury file has CRLF line ends.
    EXPECT_NE(text.find("[Plots]\r\nSP1=YYYYYYY\r\nSP2=YYY\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("PUP0=5\r\nPUP1=1\r\nPUP2=6\r\nPUP3=-1\r\n"), std::string::npos);
    EXPECT_NE(text.find("PDown0=6\r\nPDown1=0\r\nPDown2=-1\r\n"), std::string::npos);

    const json shown = Show(file);
    ExpectLoadedBack(shown, run, JuryRounding);
    // With an empty store the capacity comparison would only match 0 with 0, so the day must end
    // with energy stored.
    EXPECT_GT(shown["plants"][6]["ActCapacity"].get<double>(), 0.0) << "the store is part-full";
    // Each hourly value may be slightly off after rounding, so the rebooked sum gets a small
    // tolerance here, while the results file gives it back exactly.
    EXPECT_NEAR(shown["RunTotals"][13].get<double>(), run["RunTotals"][13].get<double>(), 1e-6)
        << "booked again from the rounded hourly rows";
}

TEST_F(CliFiles, BothFilesBesideCsvOutputAndAJuryFileSavedTwiceIsUnchanged) {
    // The same arguments serve both runs: the first creates the files and the second meets them
    // already in place.
    const std::vector<std::string> args = Joined(
        {"run", "--csv", "--save-results", Path("a.nrg"), "--save-jury", Path("a.ini")}, MixedDay);
    const CliResult first = RunCli(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out.substr(0, first.out.find('\n')),
              "Date,Hour,Demand (MW),Coal (MW),Gas (MW),Nuclear (MW),Wind (MW),Solar (MW),"
              "Hydro (MW),Storage (MW),Stored energy (MWh),Production (MW),Deviation (MW)");
    // Read before the second run, which writes to the same path.
    const std::string jury = ReadBytes(Path("a.ini"));
    const CliResult second = RunCli(args);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(ReadBytes(Path("a.ini")), jury) << "the second save updates the same keys";
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"a.ini", "a.nrg"})) << "no temporary files";
}

TEST_F(CliFiles, ShowKeepsTheChosenDayUnlessTheFileNamesOne) {
    const std::string results = Path("day.nrg");
    RunDay(Joined(MixedDay, {"--save-results", results}));
    const json plain = Show(results);
    // With no option and no date in the file, the day is index 0 of August.
    EXPECT_EQ(plain["DayIndex"], 0);
    EXPECT_EQ(plain["month"], "aug");
    EXPECT_EQ(plain["date"], "2007-08-01");
    // The day index counts from 0, so --day 7 means 8 January, a Monday, which is weekday 1.
    const json january = Show(results, {"--month", "jan", "--day", "7"});
    EXPECT_EQ(january["DayIndex"], 7);
    EXPECT_EQ(january["month"], "jan");
    EXPECT_EQ(january["date"], "2007-01-08");
    EXPECT_EQ(january["weekday"], 1);

    // Line 1 names row 5 of January and hour 11 as the last one simulated.
    std::string text =
        "1\n5,0,11\n1,4,1.23456,0\n0,2,5,0\n2,0,0,0\n3,0,0,0\n4,0,0,0\n5,0,0,0\n"
        "6,2,-0.7,3.5\n6,5,1,0\n0,1,-1,-1\n1,1,1,1,1,1\n1,1,1\n"
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n";
    // Writes one hourly line: 24 copies of the value with commas between them and none at the end.
    auto hours = [](const std::string& value) {
        std::string line = value;
        for (int h = 1; h < 24; ++h) {
            line += "," + value;
        }
        return line + "\n";
    };
    for (int row = 0; row < 7; ++row) {
        text += hours(std::to_string(row) + ".5");
    }
    // The two lines after the seven plants are not stored in file order: the first goes to row 10,
    // production, and the second to row 7, storage.
    text += hours("7.25") + hours("-0.125");
    const std::string textFile = Path("day.txt");
    WriteBytes(textFile, text);

    // The day on the command line is deliberately different; the row named in the file must win.
    const json shown = Show(textFile, {"--day", "200"});
    EXPECT_EQ(shown["DayIndex"], 5);
    EXPECT_EQ(shown["month"], "jan");
    EXPECT_EQ(shown["date"], "2007-01-06");
    EXPECT_EQ(shown["weekday"], 6);
    // Hour 11 is complete, so the clock stands at the end of it: (11 + 1) * 60 = 720.
    EXPECT_EQ(shown["SimMinute"], 720);
    // The file lists plant 1 before plant 0, so this passes only if lines are placed by their
    // index and not by their position.
    EXPECT_EQ(shown["plants"][1]["NoOfUnits"], 4);
    EXPECT_EQ(shown["plants"][1]["ActPower"].get<double>(), 1.235) << "rounded as shown";
    EXPECT_EQ(shown["plants"][0]["ActPower"].get<double>(), 1.2) << "held at 2 units' maximum";
    EXPECT_EQ(shown["plants"][6]["ActPower"].get<double>(), -0.7);
    EXPECT_EQ(shown["plants"][6]["ActCapacity"].get<double>(), 3.5);
    const json& totals = shown["RunTotals"];
    EXPECT_EQ(totals[0].get<double>(), 1.0);
    // Slots 11 and 13 are scaled by 0.001 while 0 and 14 are taken as they are. The expected value
    // is written as a product because the comparison is exact and a decimal literal could differ
    // in the last bit.
    EXPECT_EQ(totals[11].get<double>(), 12 * 0.001);
    EXPECT_EQ(totals[13].get<double>(), 14 * 0.001);
    EXPECT_EQ(totals[14].get<double>(), 15.0);
    // The totals line has 15 numbers, filling slots 0 to 14; the next slot stays 0.
    EXPECT_EQ(totals[15].get<double>(), 0.0);
    const json& hourly = shown["HourlyPlantOutput"];
    // Checks both ends of the day. Text rows are a thousandth of the shown unit, so 0.5 becomes
    // 500 and -0.125 becomes -125.
    for (int h : {0, 23}) {
        EXPECT_EQ(hourly[0][h].get<double>(), 500.0);
        EXPECT_EQ(hourly[6][h].get<double>(), 6500.0);
        EXPECT_EQ(hourly[10][h].get<double>(), 7250.0) << "production";
        EXPECT_EQ(hourly[7][h].get<double>(), -125.0) << "storage";
        EXPECT_EQ(hourly[9][h].get<double>(), 0.0) << "demand is not in the file";
    }
}

TEST_F(CliFiles, RefusedFilesGiveOneLineAndNothingOnStdout) {
    const std::string good = Path("good.nrg");
    RunDay({"--units", "Coal=2", "--hours", "2", "--save-results", good});
    const std::string bytes = ReadBytes(good);
    ASSERT_EQ(bytes.size(), 3744u);

    std::string damaged = bytes;
    // Position 1 + 4 * 3 = 13 holds the index that opens the fourth group. The length stays right,
    // so only the index can be the cause of the refusal.
    SetValueAt(damaged, PlantGroupAt + 4 * 3, 9);
    WriteBytes(Path("index9.nrg"), damaged);
    damaged = bytes;
    SetValueAt(damaged, PriorityUpAt + 2, 8);
    WriteBytes(Path("priority8.nrg"), damaged);
    // One value of eight bytes is missing here and one too many is added in the next file, giving
    // the sizes 3736 and 3752 that the messages must name.
    WriteBytes(Path("short.nrg"), bytes.substr(0, 3736));
    WriteBytes(Path("long.nrg"), bytes + std::string(8, '\0'));
    WriteBytes(Path("notanumber.ini"), "[General]\nTime=12x\n");
    std::string priorities = "[PriorityUp]\nPUP0=8\n";
    // The remaining slots get valid entries, leaving the 8 in slot 0 as the only thing to refuse.
    for (int slot = 1; slot < 10; ++slot) {
        priorities += "PUP" + std::to_string(slot) + "=-1\n";
    }
    priorities += "[PriorityDown]\n";
    for (int slot = 0; slot < 10; ++slot) {
        priorities += "PDown" + std::to_string(slot) + "=-1\n";
    }
    WriteBytes(Path("priority8.ini"), priorities);
    WriteBytes(Path("plant9.txt"), "1\n0,1,23\n9,1,0,0\n");
    WriteBytes(Path("interrupted.txt"),
               "1\n0,1,23\n0,1,0,0\n1,0,0,0\n2,0,0,0\n3,0,0,0\n4,0,0,0\n5,0,0,0\n6,0,0,0\n6,5,1\n");
    WriteBytes(Path("blank.txt"), "1\n\n0,1,23\n");
    // A directory with an accepted extension: it exists, but there is no file to read.
    fs::create_directory(Path("folder.ini"));

    struct Case {
        std::string file;
        std::string named;
    };
    // The interrupted file appears twice because each case checks one fragment, and its message
    // must hold both the line number and the reason.
    const Case cases[] = {
        {"index9.nrg", "plant index 9"},
        {"priority8.nrg", "PriorityUp slot 2 holds 8"},
        {"short.nrg", "3736"},
        {"long.nrg", "3752"},
        {"notanumber.ini", "12x"},
        {"priority8.ini", "PriorityUp slot 0 holds 8"},
        {"plant9.txt", "plant index 9"},
        {"interrupted.txt", "line 9"},
        {"interrupted.txt", "Invalid data, loading interrupted"},
        {"blank.txt", "not a list of numbers"},
        {"missing.nrg", "does not exist"},
        {"missing.ini", "does not exist"},
        {"folder.ini", "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const CliResult r = RunCli({"show", Path(c.file)});
        ExpectOneLineError(r, c.named);
        EXPECT_NE(r.err.find(Path(c.file)), std::string::npos) << "names the file: " << r.err;
    }
    // The file is the undamaged one, so the refusal comes from the option alone.
    ExpectOneLineError(RunCli({"show", good, "--day", "310"}), "--day");
    ExpectOneLineError(RunCli({"show"}), "FILE");
}

TEST_F(CliFiles, SavesThatCannotBeMadeWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // The cases cover a missing folder, an extension that does not fit the option, including one
    // in capitals, a day that is itself invalid, and an option without its value.
    const Case cases[] = {
        {{"--save-results", Path("missing/day.nrg")}, Path("missing/day.nrg")},
        {{"--save-jury", Path("missing/day.ini")}, Path("missing/day.ini")},
        {{"--save-results", Path("day.ini")}, "--save-results"},
        {{"--save-results", Path("day.NRG")}, "--save-results"},
        {{"--save-jury", Path("day.txt")}, "--save-jury"},
        {{"--save-jury", Path("day.nrg")}, "--save-jury"},
        {{"--units", "Coal=11", "--save-results", Path("day.nrg")}, "Coal"},
        {{"--save-jury"}, "--save-jury"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // The case's arguments go last, so a bare --save-jury really ends the command line and
        // finds no value.
        ExpectOneLineError(RunCli(Joined({"run", "--json"}, c.args)), c.named);
    }
    // Also shows that the folder named missing was not created on the way.
    EXPECT_EQ(FileNames(), std::vector<std::string>{});
}

TEST_F(CliFiles, AJuryChecksAFolderOfDays) {
    const std::map<std::string, std::vector<std::string>> days = {
        {"a_coal.ini", {"--units", "Coal=5"}},
        {"b_coal_nuclear.ini", {"--units", "Coal=5,Nuclear=4"}},
        {"c_coal_half_day.ini", {"--units", "Coal=5", "--hours", "12"}},
    };
    std::map<std::string, json> runs;
    for (const auto& [name, args] : days) {
        runs[name] = RunDay(Joined(args, {"--save-jury", Path(name)}));
    }
    std::map<std::string, json> shown;
    // Goes by the files actually on disk; an unexpected one makes runs.at() throw, and an absent
    // one fails the count below.
    for (const std::string& name : FileNames()) {
        shown[name] = Show(Path(name));
        SCOPED_TRACE(name);
        ExpectLoadedBack(shown[name], runs.at(name), JuryRounding);
    }
    ASSERT_EQ(shown.size(), 3u);
    const json& coal = shown["a_coal.ini"]["RunTotals"];
    const json& nuclear = shown["b_coal_nuclear.ini"]["RunTotals"];
    const json& half = shown["c_coal_half_day.ini"];
    EXPECT_EQ(coal[2].get<double>(), 0.0);
    // In the unit of the totals this is 4 * 1000 * 24 = 96000.
    EXPECT_EQ(nuclear[2].get<double>(), 4 * 1000.0 * 24) << "4 GW of nuclear all day";
    EXPECT_LT(nuclear[0].get<double>(), coal[0].get<double>()) << "nuclear displaces coal";
    EXPECT_EQ(half["SimMinute"], 720);
    EXPECT_LT(half["RunTotals"][7].get<double>(), coal[7].get<double>());
    // Twelve hours fill columns 0 to 11; column 12 was never simulated and must stay 0.
    EXPECT_GT(half["HourlyPlantOutput"][0][11].get<double>(), 0.0);
    EXPECT_EQ(half["HourlyPlantOutput"][0][12].get<double>(), 0.0);
}

}  // namespace
}  // namespace powermix
