// powermix-cli run as a program: its JSON, CSV and the refusal of bad arguments.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_process.h"
#include "day_run.h"
#include "priority_list.h"
#include "regulation.h"

#include "../model/model_fixture.h"

namespace powermix {
namespace {

// Starts the run command as its own process and compares its output with the model run inside the
// test, with fixed figures or with a second run. RunJson puts the subcommand in front and --json
// at the end, expects success and parses stdout; tests of CSV and of refusals call RunCli
// themselves because they need the raw text or a failing exit code. RunInProcess sets up the
// plants first, builds the priority lists from them, then fixes the day and steps through its
// hours. The last test bypasses RunCli, since it needs stdout on a device instead of a pipe.
nlohmann::json RunJson(std::vector<std::string> args) {
    args.insert(args.begin(), "run");
    args.push_back("--json");
    CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

// The same day run in this process through the model, as the window would run it.
SimState RunInProcess(const std::array<int, KindCount>& units, double gasPower,
                      const std::vector<int>& up, int dayIndex) {
    SimState state = testing::DefaultState();
    for (int k = 0; k < KindCount; ++k) {
        state.Plants[k].NoOfUnits = units[k];
    }
    // The typed output goes through LimitTypedOutput, so ActPower holds what the limit leaves of
    // it and not the raw argument.
    state.Plants[Gas].ActPower = LimitTypedOutput(state, state.Plants[Gas], gasPower);
    ShowPower(state, state.Plants[Gas]);
    static ProfileTables tables;
    LoadProfiles(tables, BuiltinProfileTexts());
    std::mt19937 random(1);
    DayRun run(state, tables, random);
    StartSettings settings;
    std::array<std::string, KindCount> names;
    std::vector<std::string> upEntries, downEntries;
    // The kinds are turned into list entries and read back by ReadPriorityOrder, so the order
    // passes through the entries' text form instead of being set as numbers.
    for (int k : up) {
        upEntries.push_back(PriorityEntry(state.Plants[k], names));
    }
    // The down list takes the flexible kinds in the order FlexibleKinds gives. The command line
    // this is compared with has no --down, so the program's default order has to match it.
    for (int k : FlexibleKinds(state)) {
        downEntries.push_back(PriorityEntry(state.Plants[k], names));
    }
    settings.up = ReadPriorityOrder(upEntries);
    settings.down = ReadPriorityOrder(downEntries);
    settings.randomDay = false;
    // With randomDay off, the day is the one set here, and it is in place before Start begins the
    // run.
    state.DayIndex = dayIndex;
    run.Start(settings);
    for (int h = 0; h < 24; ++h) {
        run.Hour();
    }
    return state;
}

TEST(CliRun, JsonEqualsTheModelsDayToTheLastBit) {
    // The units mix names in any case with kind numbers: "2=4" is Nuclear and "6=4" the last kind,
    // giving {5, 4, 4, 10, 10, 3, 4} below. The up list becomes {6, 0, 1, 5} in the same way. The
    // date is row 103: three Augusts of 31 days make 93, and the 11th adds 10.
    nlohmann::json day =
        RunJson({"--units", "coal=5,GAS=4,2=4,Wind=10,Solar=10,Hydro=3,6=4", "--power",
                 "Gas=1.23456", "--up", "Reserve,Coal,Gas,Hydro", "--date", "2010-08-11"});
    SimState expected = RunInProcess({5, 4, 4, 10, 10, 3, 4}, 1.23456, {6, 0, 1, 5}, 103);
    // 24 hours of 60 minutes: the whole day has been run.
    EXPECT_EQ(day["SimMinute"], 1440);
    EXPECT_EQ(day["DayIndex"], 103);
    EXPECT_EQ(day["month"], "aug");
    EXPECT_EQ(day["date"], "2010-08-11");
    // Weekdays count from Monday as 1, so this is a Wednesday.
    EXPECT_EQ(day["weekday"], 3);
    ASSERT_EQ(day["RunTotals"].size(), 16u);
    for (int s = 0; s < HourlyRows; ++s) {
        EXPECT_EQ(day["RunTotals"][s].get<double>(), expected.RunTotals[s]) << "slot " << s;
    }
    ASSERT_EQ(day["HourlyPlantOutput"].size(), 16u);
    for (int row = 0; row < HourlyRows; ++row) {
        for (int h = 0; h < HoursPerDay; ++h) {
            // ASSERT stops at the first difference, where EXPECT could report each of the 16 x 24
            // values.
            ASSERT_EQ(day["HourlyPlantOutput"][row][h].get<double>(),
                      expected.HourlyPlantOutput[row][h])
                << row << "/" << h;
        }
    }
    ASSERT_EQ(day["plants"].size(), 7u);
    for (int k = 0; k < KindCount; ++k) {
        const auto& p = day["plants"][k];
        EXPECT_EQ(p["name"], expected.Plants[k].name);
        EXPECT_EQ(p["NoOfUnits"], expected.Plants[k].NoOfUnits);
        EXPECT_EQ(p["ActPower"].get<double>(), expected.Plants[k].ActPower);
        EXPECT_EQ(p["ActCapacity"].get<double>(), expected.Plants[k].ActCapacity);
        // No --manual was given, so each plant stays under automatic control.
        EXPECT_EQ(p["AutoControl"], true);
    }
    EXPECT_EQ(day["figures"]["co2_per_energy"].get<double>(), *Co2PerEnergy(expected));
}

TEST(CliRun, DefaultsAndPartialDays) {
    // Without arguments the run takes the first August day and has no production to divide by, so
    // the two figures that are ratios to it are null, while the deviation from demand can still be
    // computed.
    nlohmann::json day = RunJson({});
    EXPECT_EQ(day["DayIndex"], 0);
    EXPECT_EQ(day["date"], "2007-08-01");
    EXPECT_TRUE(day["figures"]["co2_per_energy"].is_null()) << "nothing produced";
    EXPECT_TRUE(day["figures"]["unit_cost"].is_null());
    EXPECT_FALSE(day["figures"]["relative_deviation"].is_null());
    // Row 309 is the last one: nine Januaries make 279, and the 31st adds 30. Five hours give the
    // 300 minutes below.
    nlohmann::json january = RunJson({"--month", "jan", "--day", "309", "--hours", "5", "--units",
                                      "Nuclear=4", "--manual", "nuclear"});
    EXPECT_EQ(january["SimMinute"], 300);
    EXPECT_EQ(january["date"], "2016-01-31");
    EXPECT_EQ(january["weekday"], 7);
    // Row 2 is Nuclear, and index 4 is the fifth and last hour that was run. Four units give 4000,
    // so 1000 each; index 5 is the first hour not reached.
    EXPECT_EQ(january["HourlyPlantOutput"][2][4], 4000.0);
    EXPECT_EQ(january["HourlyPlantOutput"][2][5], 0.0) << "hours not run stay 0";
    EXPECT_EQ(january["plants"][2]["AutoControl"], false);
}

TEST(CliRun, RandomDaysAreReproducibleWithASeedAndNeverOnAWeekend) {
    // Were days drawn evenly from the whole week, one draw would miss the weekend with a chance of
    // 5/7 and five in a row with about 19 %, so several seeds make a lost weekday rule likely to
    // show.
    for (const char* seed : {"1", "2", "3", "4", "5"}) {
        nlohmann::json a = RunJson({"--random", "--seed", seed, "--hours", "1"});
        nlohmann::json b = RunJson({"--random", "--seed", seed, "--hours", "1"});
        EXPECT_EQ(a["DayIndex"], b["DayIndex"]);
        EXPECT_LE(a["weekday"].get<int>(), 5);
    }
}

TEST(CliRun, CsvHasAHeaderOneLinePerHourAndTotals) {
    CliResult r = RunCli({"run", "--csv", "--hours", "3", "--units", "Coal=2"});
    ASSERT_EQ(r.exitCode, 0);
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) {
        all.push_back(line);
    }
    // One heading, three hours and the totals.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0],
              "Date,Hour,Demand (MW),Coal (MW),Gas (MW),Nuclear (MW),Wind (MW),Solar (MW),"
              "Hydro (MW),Storage (MW),Stored energy (MWh),Production (MW),Deviation (MW)");
    // 12 commas separate 13 fields, as many as the heading has.
    EXPECT_EQ(std::count(all[1].begin(), all[1].end(), ','), 12);
    // Hours are numbered from 0, so the third one, at index 3 after the heading, is hour 2.
    EXPECT_EQ(all[3].substr(0, 13), "2007-08-01,2,");
    EXPECT_EQ(all[4].substr(0, 23), "2007-08-01,Total (MWh),");
    CliResult hu = RunCli({"run", "--csv", "--hours", "1", "--lang", "hu"});
    // The accented letters are written as their UTF-8 bytes. Finding the heading at position 0
    // also shows that no byte-order mark comes before it in the default dialect.
    EXPECT_EQ(hu.out.rfind("D\xc3\xa1tum,\xc3\x93ra,Terhel\xc3\xa9s (MW),Sz\xc3\xa9n (MW),", 0), 0u)
        << hu.out;
}

// The default dialect is the plain one; the spreadsheet's differs from it only by its
// byte-order mark, separators and decimal commas (no English heading holds "," or ".").
TEST(CliRun, CsvDialectsGiveTheSameTableInTheirOwnSeparators) {
    const std::vector<std::string> day{"run", "--csv", "--hours", "5", "--units", "Gas=4,Hydro=3"};
    auto csv = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = day;
        args.insert(args.end(), extra.begin(), extra.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    };
    const std::string plain = csv({});
    EXPECT_EQ(csv({"--csv-dialect", "plain"}), plain);
    // These three bytes are the UTF-8 byte-order mark, expected once, before the heading.
    std::string expected = "\xEF\xBB\xBF";
    for (char c : plain) {
        // Both replacements are made in one pass over the plain text, so a decimal comma just
        // written is not taken for a separator: "1.5,2" becomes "1,5;2".
        expected += c == ',' ? ';' : c == '.' ? ',' : c;
    }
    EXPECT_EQ(csv({"--csv-dialect", "excel"}), expected);
    // The search starts at the end of the heading, whose words hold the letter e. The label of the
    // totals line has none, so an e found after that would come from a number.
    EXPECT_EQ(plain.find_first_of("eE", plain.find('\n')), std::string::npos) << "no exponent";
}

TEST(CliRun, BadArgumentsAreRefusedWithOneLineAndExitCode2) {
    auto dir = std::filesystem::temp_directory_path() /
               ("powermix_cli_bad_config_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The seven sections are there, and the one value that is not a number is max_power, which the
    // error must name.
    std::ofstream(dir / "ppt.ini") << "[PP1]\nname=Coal\nmax_power=lots\n"
                                   << "[PP2]\n[PP3]\n[PP4]\n[PP5]\n[PP6]\n[PP7]\n";
    const std::string badConfig = (dir / "ppt.ini").string();
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // Several cases sit just outside a range: day 310 follows the last row, 309, and hours 0 and
    // 25 enclose 1 to 24. "Coal,coal" is a repeat because kind names ignore case, while the
    // dialect "Excel" is refused because its names do not. The empty dialect still reaches the
    // program as an argument, since ShellQuote turns it into a pair of quotes.
    const Case cases[] = {
        {{"--units", "Coal=11"}, "Coal"},
        {{"--units", "Coal=10,Gas=10,Nuclear=4,Hydro=3,Wind=15"}, "20"},
        {{"--units", "Coal=-1"}, "-1"},
        {{"--units", "Coal"}, "Coal"},
        {{"--units", "Bogus=1"}, "Bogus"},
        {{"--units", "7=1"}, "7"},
        {{"--power", "Wind=1"}, "Wind"},
        {{"--power", "Gas=1,5"}, "--power"},
        {{"--month", "feb"}, "feb"},
        {{"--day", "310"}, "310"},
        {{"--date", "2007-09-01"}, "2007-09-01"},
        {{"--date", "2007-08-01", "--day", "3"}, "--day"},
        {{"--hours", "0"}, "--hours"},
        {{"--hours", "25"}, "--hours"},
        {{"--up", "Nuclear"}, "Nuclear"},
        {{"--down", "Coal,coal"}, "twice"},
        {{"--json", "--csv"}, "--csv"},
        {{"--explain", "--csv"}, "--csv"},
        {{"--lang", "de"}, "de"},
        {{"--csv", "--csv-dialect", "Excel"}, "Excel"},
        {{"--csv", "--csv-dialect", ""}, "--csv-dialect"},
        {{"--csv-dialect", "excel"}, "--csv"},
        {{"--seed", "3"}, "--random"},
        {{"--config", "/nonexistent/ppt.ini"}, "/nonexistent/ppt.ini"},
        {{"--config", badConfig}, "max_power"},
        {{"--frobnicate"}, "--frobnicate"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The cases leave out the subcommand, which goes in front here.
        args.insert(args.begin(), "run");
        CliResult r = RunCli(args);
        SCOPED_TRACE(args.back());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace powermix

namespace powermix {
namespace {

TEST(CliRun, AnOutputThatCannotBeWrittenIsAnError) {
    // /dev/full takes no byte: the day cannot be printed, so the run has not succeeded.
    for (const char* args : {" run --hours 1", " run --hours 1 --csv", " run --help"}) {
        // The arguments stay unquoted so that the shell splits them into words; only the program's
        // path is quoted. The error text is dropped, as the exit code alone is checked.
        const std::string command =
            std::string(ShellQuote(POWERMIX_CLI)) + args + " >/dev/full 2>/dev/null";
        const int status = std::system(command.c_str());
        // The status comes in the form wait gives, and WEXITSTATUS has a meaning only after a
        // normal exit, so this is asserted first.
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    }
}

}  // namespace
}  // namespace powermix
