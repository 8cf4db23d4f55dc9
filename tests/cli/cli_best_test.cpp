// powermix-cli best as a program: its mixes run again through run give the same figures to
// the last bit; its CSV; the refusal of bad arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../search/small_mix_config.h"
#include "cli_process.h"

namespace powermix {
namespace {

const char* const Kinds[] = {"Coal", "Gas", "Nuclear", "Wind", "Solar", "Hydro", "Reserve"};

std::string SmallConfigFile() {
    static const std::string path = [] {
        auto file = std::filesystem::temp_directory_path() /
                    ("powermix_best_" + std::to_string(getpid()) + ".ini");
        std::ofstream(file) << testing::SmallMixConfig;
        return file.string();
    }();
    return path;
}

std::vector<std::string> DayArgs() {
    return {"--config", SmallConfigFile(), "--month", "jan",
            "--date",   "2012-01-17",      "--up",    "Hydro,Gas,Coal",
            "--down",   "Reserve,Coal,Gas"};
}

nlohmann::json Best(std::vector<std::string> extra) {
    std::vector<std::string> args = {"best"};
    for (const std::string& a : DayArgs()) {
        args.push_back(a);
    }
    args.insert(args.end(), extra.begin(), extra.end());
    CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

nlohmann::json RunMix(const nlohmann::json& entry) {
    std::string units;
    for (const char* kind : Kinds) {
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
    const nlohmann::json best = Best({"--json", "--threads", "2"});
    EXPECT_FALSE(best["partial"].get<bool>());
    EXPECT_GT(best["mixes"].get<int>(), 500);
    ASSERT_GT(best["front"].size(), 3u);
    std::vector<nlohmann::json> entries = {best["best"]["deviation"], best["best"]["co2"],
                                           best["best"]["cost"], best["front"].front(),
                                           best["front"].back()};
    for (const nlohmann::json& entry : entries) {
        const nlohmann::json day = RunMix(entry);
        for (const char* figure : {"relative_deviation", "co2_per_energy", "unit_cost"}) {
            EXPECT_EQ(day["figures"][figure].get<double>(), entry[figure].get<double>())
                << figure << " of " << entry["units"].dump();
        }
    }
    // Each best is a member of the front and the lowest of its figure there.
    const std::pair<const char*, const char*> bests[] = {
        {"deviation", "relative_deviation"}, {"co2", "co2_per_energy"}, {"cost", "unit_cost"}};
    for (const auto& [name, figure] : bests) {
        const nlohmann::json& b = best["best"][name];
        EXPECT_NE(std::find(best["front"].begin(), best["front"].end(), b), best["front"].end());
        for (const nlohmann::json& entry : best["front"]) {
            EXPECT_LE(b[figure].get<double>(), entry[figure].get<double>()) << name;
        }
    }
}

TEST(CliBest, CsvHoldsTheFrontWithItsBests) {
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
        bestMarks += line.find("deviation") != std::string::npos;
        bestMarks += line.find("co2") != std::string::npos;
        bestMarks += line.find("cost") != std::string::npos;
    }
    EXPECT_EQ(rows, json["front"].size());
    EXPECT_EQ(bestMarks, 3u);
}

TEST(CliBest, BadArgumentsAreRefusedWithOneLineAndExitCode2) {
    auto dir = std::filesystem::temp_directory_path() / "powermix_best_huge";
    std::filesystem::create_directories(dir);
    const std::string huge = (dir / "ppt.ini").string();
    std::ofstream(huge) << "[PP1]\nname=Coal\nmaxNumber=1000\n[PP2]\nmaxNumber=1000\n"
                           "[PP3]\nmaxNumber=1000\n[PP4]\n[PP5]\n[PP6]\n[PP7]\n";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"best", "--month", "aug"}, "--day"},
        {{"best", "--day", "3", "--threads", "-1"}, "--threads"},
        {{"best", "--day", "3", "--month", "may"}, "--month"},
        {{"best", "--day", "3", "--up", "Wind"}, "Wind"},
        {{"best", "--day", "3", "--config", huge}, "maxNumber"},
        {{"best", "--day", "3", "--json", "--csv"}, "--csv"},
    };
    for (const auto& [args, named] : cases) {
        CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_TRUE(r.out.empty()) << args.back();
        EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace powermix
