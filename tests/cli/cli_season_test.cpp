// powermix-cli season as a program: its best and worst days run again through run give the
// same figures to the last bit; its CSV and table in both languages; bad arguments refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_process.h"

#include "../text_lines.h"

namespace powermix {
namespace {

using test::Lines;

// Starts the season command as its own process and checks its exit code, its printed forms and its
// error text. Season() puts this shared mix between the subcommand and a test's own options, and
// the test of the best and worst days hands the same mix to run, so that both commands work from
// equal plants. The tests of extreme demands and of bad arguments build their command lines
// without it.
const std::vector<std::string> Mix = {
    "--units", "Coal=5,Gas=4,Nuclear=4,Wind=10,Solar=10,Hydro=3,Reserve=4",
    "--power", "Gas=1.5",
    "--up",    "Hydro,Gas,Coal",
    "--down",  "Reserve,Coal,Gas"};

// The test's options come last: Season({"--json"}) runs season, then the four pairs of Mix, then
// --json.
CliResult Season(std::vector<std::string> extra) {
    std::vector<std::string> args = {"season"};
    args.insert(args.end(), Mix.begin(), Mix.end());
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args);
}

// A configuration of the built-in plants with only AvDemand of its own.
std::string DemandConfigFile(const std::string& avDemand) {
    // The demand is part of the name, so each case gets a file of its own. The caller removes it.
    auto file = std::filesystem::temp_directory_path() /
                ("powermix_season_" + std::to_string(getpid()) + "_" + avDemand + ".ini");
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before its path goes to the program.
    std::ofstream(file) << "[General]\nAvDemand=" << avDemand << "\n";
    return file.string();
}

// Looks for the letters anywhere and in lower case, so a heading or word holding "inf" or "nan"
// would count too. Text added to the outputs checked here must avoid them.
bool ShowsANumberThatIsNone(const std::string& text) {
    return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

// Demands so small or so large that the deviations run to 1e16 % or overflow: the season,
// its CSV and JSON and the day's table and CSV still show sound figures or say why not.
TEST(CliSeason, ExtremeDemandsGiveSoundOutputsInEveryForm) {
    struct Case {
        std::string avDemand;
        std::string said;  // in the season's summary line
    };
    // 310 is the full number of days in the one month season covers by default, so in each case
    // not a single day gets a place in the histogram.
    const Case cases[] = {
        {"1.45e-11", "Days left out of the histogram, deviation beyond ±1000000000000 %: 310"},
        {"1e-12", "Days left out of the histogram, deviation beyond ±1000000000000 %: 310"},
        {"1e308", "Days without a computable deviation: 310"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avDemand);
        const std::string config = DemandConfigFile(c.avDemand);
        const std::vector<std::string> setUp = {"--config", config, "--units", "Nuclear=1"};
        // The first element spells out its type because the list's type is deduced from it; bare
        // inner braces give none. Each form is a copy, so the loop can append to it.
        for (std::vector<std::string> form : {std::vector<std::string>{"season"},
                                              {"season", "--csv"},
                                              {"season", "--json"},
                                              {"run"},
                                              {"run", "--csv"},
                                              {"run", "--json"}}) {
            form.insert(form.end(), setUp.begin(), setUp.end());
            const CliResult r = RunCli(form);
            ASSERT_EQ(r.exitCode, 0) << form[0] << ": " << r.err;
            EXPECT_FALSE(ShowsANumberThatIsNone(r.out)) << r.out;
            // setUp adds four words, so a size of 5 means a bare subcommand, which prints the
            // table. The summary line is looked for in season's table alone.
            if (form.size() == 5 && form[0] == "season") {
                EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
            }
            // For a bare subcommand form[1] is "--config", so the index is valid in each form.
            // JSON has no notation for infinity or not-a-number, so a bare one would also fail to
            // parse.
            if (form[1] == "--json") {
                EXPECT_TRUE(nlohmann::json::accept(r.out)) << r.out;
            }
        }
        std::filesystem::remove(config);
    }
}

TEST(CliSeason, BestAndWorstDaysRunAloneGiveTheSameFiguresToTheLastBit) {
    // Two months of 310 days each give the 620 expected below.
    const CliResult r = Season({"--month", "both", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json season = nlohmann::json::parse(r.out);
    EXPECT_EQ(season["days"], 620);
    // Arrays compare in order, so aug has to stand before jan.
    EXPECT_EQ(season["months"], nlohmann::json::parse(R"(["aug","jan"])"));
    EXPECT_EQ(season["each_day"].size(), 620u);
    // The bars' days must add up to 620 again: with this mix no day may be left out of the
    // histogram.
    std::size_t inBars = 0;
    for (const nlohmann::json& bar : season["histogram"]) {
        inBars += bar["days"].size();
    }
    EXPECT_EQ(inBars, 620u);
    for (const char* figure : {"relative_deviation", "co2_per_energy", "unit_cost"}) {
        for (const char* which : {"best", "worst"}) {
            // A day is found again by its month and its row, counted from 0 within that month,
            // which is what run takes as --day. The date is compared as well, to show that both
            // commands mean the same day by that row.
            const nlohmann::json& day = season[figure][which];
            std::vector<std::string> args = {"run"};
            args.insert(args.end(), Mix.begin(), Mix.end());
            args.insert(args.end(), {"--month", day["month"].get<std::string>(), "--day",
                                     std::to_string(day["row"].get<int>()), "--json"});
            const CliResult alone = RunCli(args);
            ASSERT_EQ(alone.exitCode, 0) << alone.err;
            const nlohmann::json run = nlohmann::json::parse(alone.out);
            EXPECT_EQ(run["date"], day["date"]) << figure << " " << which;
            // There is no tolerance here. Both outputs must print enough digits for the number to
            // read back as the same double, so rounding in either JSON would fail this.
            EXPECT_EQ(run["figures"][figure].get<double>(), day["value"].get<double>())
                << figure << " " << which;
        }
    }
    EXPECT_LE(season["relative_deviation"]["minimum"].get<double>(),
              season["relative_deviation"]["median"].get<double>());
}

TEST(CliSeason, CsvHoldsEveryDayHeadedInTheChosenLanguage) {
    struct Case {
        std::string lang;
        std::string head;
    };
    const Case cases[] = {
        {"en",
         "Date,Month,Row,Relative deviation (%),CO2 production (t/GWh),Electricity price ($/MWh)"},
        {"hu", "Dátum,Hónap,Sor,Normált eltérés (%),CO2 termelés (t/GWh),Áram ára ($/MWh)"}};
    for (const Case& c : cases) {
        const CliResult r = Season({"--month", "jan", "--csv", "--lang", c.lang});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        // One heading and 310 days, 31 for each January from 2007 to 2016. It is an ASSERT because
        // lines[310] is read below.
        ASSERT_EQ(lines.size(), 311u) << c.lang;
        EXPECT_EQ(lines[0], c.head);
        EXPECT_EQ(lines[1].rfind("2007-01-01,jan,0,", 0), 0u) << lines[1];
        // The heading takes index 0, so row 309, the last day, is at index 310.
        EXPECT_EQ(lines[310].rfind("2016-01-31,jan,309,", 0), 0u) << lines[310];
    }
}

TEST(CliSeason, TableNamesTheBestDayOfTheJsonInEitherLanguage) {
    // Neither this call nor those in the loop name a month, so JSON and table describe the same
    // default one.
    const nlohmann::json season = nlohmann::json::parse(Season({"--json"}).out);
    const std::string best = season["relative_deviation"]["best"]["date"];
    // As a std::string, lang is compared by its text below; a const char* would be compared by
    // address.
    for (const std::string lang : {"en", "hu"}) {
        const CliResult r = Season({"--lang", lang});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string bestHead = lang == "en" ? "Best day" : "Legjobb nap";
        const std::string within =
            lang == "en" ? "Days within 1 % deviation: " : "Napok 1 %-on belüli eltéréssel: ";
        std::string bestLine;
        for (const std::string& line : Lines(r.out)) {
            // The heading must open the line; the same words further along do not count.
            if (line.rfind(bestHead, 0) == 0) {
                bestLine = line;
            }
        }
        // The first date of the line is the deviation's best day.
        EXPECT_EQ(bestLine.substr(bestLine.find("20"), 10), best) << bestLine;
        // The count comes from the JSON, so the table must agree with it and also give the month's
        // total of 310.
        EXPECT_NE(
            r.out.find(within + std::to_string(season["within_one_percent"].get<int>()) + " / 310"),
            std::string::npos)
            << r.out;
    }
}

TEST(CliSeason, BadArgumentsAreRefusedWithOneLineAndExitCode2) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // Values must match exactly: "August" is refused although "aug" is a month. --day is an option
    // of run but not of season, and --json excludes --csv.
    const Case cases[] = {
        {{"season", "--month", "dec"}, "--month"}, {{"season", "--month", "August"}, "--month"},
        {{"season", "--lang", "de"}, "--lang"},    {{"season", "--units", "Coal=99"}, "--units"},
        {{"season", "--up", "Wind"}, "--up"},      {{"season", "--day", "3"}, "--day"},
        {{"season", "--json", "--csv"}, "--csv"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args[1];
        // Nothing may reach stdout on a refusal, so whoever reads the output gets no partial
        // table.
        EXPECT_TRUE(r.out.empty()) << c.args[1];
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
}  // namespace powermix
