// powermix-cli best as a program: its mixes run again through run give the same figures to
// the last bit; the cap and the picks; the head naming the day in either language; its CSV;
// the refusal of bad arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../search/small_mix_config.h"
#include "cli_process.h"
#include "numbers.h"

namespace powermix {
namespace {

// Runs the command-line program through RunCli and judges its best command by exit code, output
// and error text. Most tests share one small configuration and one fixed day, so runs differ only
// in the options a test adds. Mixes answered as JSON are fed back through the run command or
// compared with the front of another run. The kinds here are the keys of a mix's units and the
// names the --units option takes.
const char* const Kinds[] = {"Coal", "Gas", "Nuclear", "Wind", "Solar", "Hydro", "Reserve"};

// The path of the small configuration, written on the first call and reused after. The process
// number in the name keeps test programs running side by side from overwriting each other's file.
std::string SmallConfigFile() {
    static const std::string path = [] {
        auto file = std::filesystem::temp_directory_path() /
                    ("powermix_best_" + std::to_string(getpid()) + ".ini");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the program is started on it.
        std::ofstream(file) << testing::SmallMixConfig;
        return file.string();
    }();
    return path;
}

// The day, its two priority lists and the configuration, without a command in front: best and run
// both take them, which makes their figures comparable.
std::vector<std::string> DayArgs() {
    return {"--config", SmallConfigFile(), "--month", "jan",
            "--date",   "2012-01-17",      "--up",    "Hydro,Gas,Coal",
            "--down",   "Reserve,Coal,Gas"};
}

// Runs best for the shared day with `extra` after the day's arguments and parses what it prints.
// `extra` has to hold --json, since the parser throws on other output.
nlohmann::json Best(std::vector<std::string> extra) {
    std::vector<std::string> args = {"best"};
    for (const std::string& a : DayArgs()) {
        args.push_back(a);
    }
    args.insert(args.end(), extra.begin(), extra.end());
    CliResult r = RunCli(args);
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function. After a
    // failed run the parser's exception ends the test on empty output.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

// Simulates the same day with the units of one mix that best answered, so that its figures can be
// compared with those of the search.
nlohmann::json RunMix(const nlohmann::json& entry) {
    std::string units;
    for (const char* kind : Kinds) {
        // Builds the list in the order of Kinds, with a comma before each entry but the first, as
        // in "Coal=2,Gas=0,Nuclear=1". Kinds with no units are written too, so nothing is left to
        // a default.
        units += (units.empty() ? "" : ",") + std::string(kind) + "=" +
                 std::to_string(entry["units"][kind].get<int>());
    }
    std::vector<std::string> args = {"run"};
    for (const std::string& a : DayArgs()) {
        args.push_back(a);
    }
    args.insert(args.end(), {"--units", units, "--json"});
    CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

TEST(CliBest, BestMixesRunAgainThroughRunGiveTheSameFiguresToTheLastBit) {
    const nlohmann::json best = Best({"--json", "--threads", "2", "--max-deviation", "20"});
    EXPECT_FALSE(best["partial"].get<bool>());
    // The lower bounds here and on the front keep the test from passing on a search too small to
    // prove anything.
    EXPECT_GT(best["mixes"].get<int>(), 500);
    ASSERT_GT(best["front"].size(), 3u);
    // The three picks, the lowest deviation and both ends of the front stand for the whole. Some
    // may be the same mix, which is then only run twice.
    std::vector<nlohmann::json> entries = {best["picks"]["co2"],      best["picks"]["cost"],
                                           best["picks"]["balanced"], best["lowest_deviation"],
                                           best["front"].front(),     best["front"].back()};
    for (const nlohmann::json& entry : entries) {
        const nlohmann::json day = RunMix(entry);
        for (const char* figure : {"relative_deviation", "co2_per_energy", "unit_cost"}) {
            // Compares doubles exactly, without a tolerance: both commands must compute the same
            // value and print enough digits for it to be read back unchanged.
            EXPECT_EQ(day["figures"][figure].get<double>(), entry[figure].get<double>())
                << figure << " of " << entry["units"].dump();
        }
    }
}

// The figure as the table shows it.
double Shown(const nlohmann::json& entry, const char* figure) {
    // Deviation has three decimals and the other figures two. The cap is judged on this shown
    // value: a deviation of 1.0004 is shown as 1.000 and so is within a cap of 1.
    const int decimals = std::string(figure) == "relative_deviation" ? 3 : 2;
    return std::stod(FormatShown(entry[figure].get<double>(), 0, decimals));
}

TEST(CliBest, TheCapFiltersTheFrontAndThePicksAreTheLowestWithinIt) {
    // The reference run: its cap is wide enough to list the whole front, from which the test works
    // out what each narrower cap should leave.
    const nlohmann::json whole = Best({"--json", "--max-deviation", "1000"});
    const std::size_t frontSize = whole["front_size"].get<std::size_t>();
    ASSERT_EQ(whole["front"].size(), frontSize) << "a wide cap lists the whole front";
    // The caps are text because they go to the program as arguments; stod gives the number to
    // compare with.
    for (const char* cap : {"20", "1", "0.01"}) {
        SCOPED_TRACE(cap);
        const nlohmann::json best = Best({"--json", "--max-deviation", cap});
        EXPECT_EQ(best["max_deviation"].get<double>(), std::stod(cap));
        // The size of the front is counted before the cap, so it stays the same however few mixes
        // are listed.
        EXPECT_EQ(best["front_size"].get<std::size_t>(), frontSize);
        std::size_t within = 0;
        for (const nlohmann::json& entry : whole["front"]) {
            within += Shown(entry, "relative_deviation") <= std::stod(cap) ? 1 : 0;
        }
        ASSERT_EQ(best["front"].size(), within);
        // With nothing within the cap the picks would be null and the loops below would check
        // nothing.
        ASSERT_GT(within, 0u);
        const std::pair<const char*, const char*> picks[] = {{"co2", "co2_per_energy"},
                                                             {"cost", "unit_cost"}};
        for (const auto& [name, figure] : picks) {
            const nlohmann::json& pick = best["picks"][name];
            // Compares whole entries, so a pick must be one of the listed mixes with all its units
            // and figures, not merely share a figure with one.
            EXPECT_NE(std::find(best["front"].begin(), best["front"].end(), pick),
                      best["front"].end())
                << name;
            for (const nlohmann::json& entry : best["front"]) {
                // Compared as shown: mixes that differ only beyond the shown decimals count as
                // equal, and either may be the pick.
                EXPECT_LE(Shown(pick, figure), Shown(entry, figure)) << name;
            }
        }
        EXPECT_NE(std::find(best["front"].begin(), best["front"].end(), best["picks"]["balanced"]),
                  best["front"].end());
        // The lowest deviation ignores the cap. Comparing it with the first entry of the whole
        // front also holds the front to starting at its lowest deviation.
        EXPECT_EQ(best["lowest_deviation"], whole["front"].front());
    }
}

// The small configuration with one Nuclear unit alone to build: 4 GW all day, whatever the
// demand.
std::string NuclearOnlyConfigFile() {
    static const std::string path = [] {
        std::string text(testing::SmallMixConfig);
        const std::size_t nuclear = text.find("[PP3]");
        for (std::size_t at = text.find("maxNumber="); at != std::string::npos;
             at = text.find("maxNumber=", at + 1)) {
            // Leaves the one limit between the headings [PP3] and [PP4] as it is and changes those
            // before and after it.
            if (at < nuclear || at > text.find("[PP4]")) {
                // "maxNumber=" is 10 characters long, so this is the first digit of the limit.
                // Overwriting it in place keeps the text's length, so the positions found stay
                // right; it makes a one-digit limit zero.
                text[at + 10] = '0';
            }
        }
        auto file = std::filesystem::temp_directory_path() /
                    ("powermix_best_nuclear_" + std::to_string(getpid()) + ".ini");
        std::ofstream(file) << text;
        return file.string();
    }();
    return path;
}

TEST(CliBest, NoMixWithinTheCapIsSaidPlainly) {
    // Gives no --max-deviation, so the default cap of 1 % applies, the one the sentence below
    // names.
    const std::vector<std::string> day = {"best", "--config", NuclearOnlyConfigFile(), "--day",
                                          "4"};
    std::vector<std::string> args = day;
    args.push_back("--json");
    CliResult json = RunCli(args);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json best = nlohmann::json::parse(json.out);
    ASSERT_EQ(best["front_size"].get<int>(), 1);
    const double deviation = best["lowest_deviation"]["relative_deviation"].get<double>();
    // The case rests on this: the only mix of the front must miss the default cap, or the list
    // would not be empty.
    ASSERT_GT(deviation, 1.0);
    EXPECT_TRUE(best["front"].empty());
    for (const char* pick : {"co2", "cost", "balanced"}) {
        EXPECT_TRUE(best["picks"][pick].is_null()) << pick;
    }
    CliResult text = RunCli(day);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The figure comes from the JSON run, so the sentence must show the same deviation, with three
    // decimals.
    EXPECT_NE(text.out.find("No mix of the front is within 1 % deviation; the lowest deviation "
                            "is " +
                            FormatShown(deviation, 0, 3) + " %."),
              std::string::npos)
        << text.out;
}

TEST(CliBest, TheOutputNamesTheDayTheListsAndTheConfigurationInEitherLanguage) {
    const nlohmann::json best = Best({"--json"});
    EXPECT_EQ(best["day"]["date"], "2012-01-17");
    EXPECT_EQ(best["day"]["month"], "jan");
    EXPECT_EQ(best["day"]["up"], nlohmann::json({"Hydro", "Gas", "Coal"}));
    EXPECT_EQ(best["day"]["down"], nlohmann::json({"Reserve", "Coal", "Gas"}));
    EXPECT_EQ(best["configuration"]["file"], SmallConfigFile());
    EXPECT_FALSE(best["configuration"]["builtin"].get<bool>());
    // The row is taken from the JSON answer and looked for in the text, so both outputs must name
    // the same one.
    const int row = best["day"]["row"].get<int>();

    // The expected pieces stop before counts and times, which are not fixed here. The kind called
    // Reserve in arguments and JSON is shown as Storage or Tározós.
    const std::pair<const char*, std::vector<std::string>> languages[] = {
        {"en",
         {"Day: 2012-01-17 (January, row " + std::to_string(row) + ")",
          "Priority list for too little energy: Hydro, Gas, Coal",
          "Priority list for too much energy: Storage, Coal, Gas",
          "Configuration: " + SmallConfigFile(), "Not beaten by any other: ",
          "within 1 % deviation: ", "balanced", "Time taken: ", " s on 3 threads."}},
        {"hu",
         {"Nap: 2012-01-17 (január, sor: " + std::to_string(row) + ")",
          "Prioritási lista energiahiány esetén: Víz, Gáz, Szén",
          "Prioritási lista energiatöbblet esetén: Tározós, Szén, Gáz",
          "Konfiguráció: " + SmallConfigFile(), "Egyik másik által sem megelőzöttek: ",
          "legfeljebb 1 % eltéréssel: ", "kiegyensúlyozott", "Eltelt idő: ", " s, 3 szálon."}},
    };
    for (const auto& [lang, lines] : languages) {
        std::vector<std::string> args = {"best"};
        for (const std::string& a : DayArgs()) {
            args.push_back(a);
        }
        // Asking for three threads fixes the number in the last line whatever the machine has.
        args.insert(args.end(), {"--lang", lang, "--threads", "3"});
        CliResult r = RunCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const std::string& line : lines) {
            EXPECT_NE(r.out.find(line), std::string::npos) << lang << ": " << line << "\n" << r.out;
        }
    }
}

TEST(CliBest, CsvHoldsTheFrontWithinTheCapWithItsPicks) {
    // Neither run sets a cap, so both use the default and must list the same mixes.
    const nlohmann::json json = Best({"--json"});
    std::vector<std::string> args = {"best"};
    for (const std::string& a : DayArgs()) {
        args.push_back(a);
    }
    args.push_back("--csv");
    CliResult r = RunCli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line,
              "Coal,Gas,Nuclear,Wind,Solar,Hydro,Reserve,relative_deviation,co2_per_energy,"
              "unit_cost,best");
    std::size_t rows = 0;
    std::size_t bestMarks = 0;
    while (std::getline(lines, line)) {
        ++rows;
        // Counts marks, not rows: a mix that is both cheapest and balanced adds two. The header,
        // which holds some of these words itself, was read before the loop.
        bestMarks += line.find("deviation") != std::string::npos;
        bestMarks += line.find("co2") != std::string::npos;
        bestMarks += line.find("cost") != std::string::npos;
        bestMarks += line.find("balanced") != std::string::npos;
    }
    EXPECT_EQ(rows, json["front"].size());
    // The lowest deviation of the front (0.000 %) is within the cap: four marks.
    EXPECT_EQ(bestMarks, 4u);
}

TEST(CliBest, BadArgumentsAreRefusedWithOneLineAndExitCode2) {
    auto dir = std::filesystem::temp_directory_path() / "powermix_best_huge";
    std::filesystem::create_directories(dir);
    const std::string huge = (dir / "ppt.ini").string();
    // Three limits of 1000 allow about a thousand million combinations; the refusal must name
    // maxNumber.
    std::ofstream(huge) << "[PP1]\nname=Coal\nmaxNumber=1000\n[PP2]\nmaxNumber=1000\n"
                           "[PP3]\nmaxNumber=1000\n[PP4]\n[PP5]\n[PP6]\n[PP7]\n";
    // Each case pairs its arguments with a text the error line must hold. Apart from the first,
    // which lacks a day, they give a valid --day, so the refusal comes from the option under test.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"best", "--month", "aug"}, "--day"},
        {{"best", "--day", "3", "--threads", "-1"}, "--threads"},
        {{"best", "--day", "3", "--month", "may"}, "--month"},
        {{"best", "--day", "3", "--up", "Wind"}, "Wind"},
        {{"best", "--day", "3", "--config", huge}, "maxNumber"},
        {{"best", "--day", "3", "--json", "--csv"}, "--csv"},
        {{"best", "--day", "3", "--max-deviation", "-1"}, "--max-deviation"},
        {{"best", "--day", "3", "--max-deviation", "nan"}, "--max-deviation"},
        {{"best", "--day", "3", "--max-deviation", "one"}, "--max-deviation"},
        {{"best", "--day", "3", "--max-deviation", ""}, "--max-deviation"},
        {{"best", "--day", "3", "--max-deviation", "1,5,0"}, "--max-deviation"},
        {{"best", "--day", "3", "--lang", "de"}, "--lang"},
    };
    for (const auto& [args, named] : cases) {
        CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_TRUE(r.out.empty()) << args.back();
        EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
        // One newline means one line of error, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace powermix
