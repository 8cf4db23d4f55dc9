// powermix-cli run --explain: the JSON facts of every hour checked against the day's own
// hourly table, and the sentences in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "cli_process.h"

namespace powermix {
namespace {

// Runs a day with --explain and checks the reasons given for each plant's output, first as JSON
// and then as sentences. The JSON facts are held against the hourly table of the same answer, so
// the explanation cannot drift from the simulation it explains. This shared day mixes the cases:
// Hydro is set to manual, Nuclear is in neither list, and the two lists order the same three kinds
// differently, so that a mix-up of the lists shows.
const std::vector<std::string> MixedDay = {
    "run",      "--explain",
    "--date",   "2010-08-11",
    "--units",  "Coal=5,Gas=4,Nuclear=2,Wind=10,Solar=10,Hydro=3,Reserve=4",
    "--power",  "Gas=1.5",
    "--manual", "Hydro",
    "--up",     "Reserve,Coal,Gas",
    "--down",   "Coal,Reserve,Gas"};

TEST(CliExplain, JsonHoldsTheFactsOfEveryHour) {
    std::vector<std::string> args = MixedDay;
    args.push_back("--json");
    const CliResult r = RunCli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json day = nlohmann::json::parse(r.out);
    const nlohmann::json& explain = day["explain"];
    ASSERT_EQ(explain.size(), 24u);
    // The reason codes a plant may carry. A new code in the program has to be added here, or the
    // hour that uses it fails.
    const std::set<std::string> codes = {
        "weather",     "no_units",   "no_flexibility", "auto_off",  "by_hand",
        "not_needed",  "not_listed", "raised",         "lowered",   "upper_limit",
        "lower_limit", "ramp_limit", "store_empty",    "store_full"};
    std::set<std::string> seen;
    const auto& table = day["HourlyPlantOutput"];
    for (int h = 0; h < 24; ++h) {
        const nlohmann::json& hour = explain[h];
        SCOPED_TRACE(h);
        EXPECT_EQ(hour["hour"], h);
        // The table's figures are a thousand times those of the facts, 0.5 there being 500 here.
        // Its rows 0 to 6 are the kinds, row 9 the demand and row 10 the total production.
        EXPECT_NEAR(1000 * hour["demand"].get<double>(), table[9][h].get<double>(), 1e-9);
        double production = 0;
        for (int k = 0; k < 7; ++k) {
            const nlohmann::json& plant = hour["plants"][k];
            const double output = plant["output"].get<double>();
            EXPECT_NEAR(1000 * output, table[k][h].get<double>(), 1e-9);
            production += output;
            const std::string reason = plant["reason"];
            EXPECT_EQ(codes.count(reason), 1u) << reason;
            seen.insert(reason);
            // A plant has both a list and a place in it, or neither.
            EXPECT_EQ(plant["list"].is_null(), plant["place"].is_null());
            if (!plant["list"].is_null()) {
                // Regulated along the list the imbalance chose, at the kind's place there.
                const bool shortage = hour["imbalance_before"].get<double>() > 0;
                // The imbalance before regulation chooses the list: above zero is a shortage and
                // takes the up list, anything else the down list.
                EXPECT_EQ(plant["list"], shortage ? "up" : "down");
                const std::vector<std::string> up = {"Reserve", "Coal", "Gas"};
                const std::vector<std::string> down = {"Coal", "Reserve", "Gas"};
                const auto& list = shortage ? up : down;
                const int place = plant["place"];
                // Places count from 1: place 2 in the up list is index 1, Coal. A place of 0 would
                // wrap round to a huge index.
                ASSERT_GE(place, 1);
                EXPECT_EQ(list.at(std::size_t(place - 1)), plant["name"]);
            }
        }
        // The plants keep the order of the table's rows: 3 is Wind, 5 is Hydro, switched to
        // manual, and 2 is Nuclear.
        EXPECT_EQ(hour["plants"][3]["reason"], "weather");
        EXPECT_EQ(hour["plants"][5]["reason"], "auto_off");
        EXPECT_EQ(hour["plants"][2]["reason"], "no_flexibility");
        EXPECT_NEAR(1000 * production, table[10][h].get<double>(), 1e-9);
        EXPECT_NEAR(hour["imbalance_after"].get<double>(),
                    hour["demand"].get<double>() - production, 1e-9);
        // A tolerance of 0 asks for the very same number, unlike the scaled comparisons above.
        EXPECT_NEAR(hour["wind"].get<double>(), hour["plants"][3]["output"].get<double>(), 0);
    }
    // The stored energy explained for the last hour is the store's content at the end of the day.
    EXPECT_NEAR(explain[23]["stored_energy"].get<double>(),
                day["plants"][6]["ActCapacity"].get<double>(), 0);
    // The day both raised and lowered plants along the lists.
    EXPECT_TRUE(seen.count("raised") || seen.count("upper_limit") || seen.count("ramp_limit"));
    EXPECT_TRUE(seen.count("lowered") || seen.count("lower_limit") || seen.count("store_full"));

    // The summary adds up the hours that missed the demand.
    const nlohmann::json& summary = day["explain_summary"];
    EXPECT_EQ(summary["hours_run"], 24);
    double missing = 0;
    double tooMuch = 0;
    for (const nlohmann::json& missed : summary["missed_hours"]) {
        // Positive is energy missing, negative too much: hours of 0.3 and -0.2 add 0.3 to one sum
        // and 0.2 to the other, so they never cancel out.
        const double x = explain[missed["hour"].get<int>()]["imbalance_after"].get<double>();
        EXPECT_EQ(missed["imbalance"].get<double>(), x);
        (x > 0 ? missing : tooMuch) += std::fabs(x);
        EXPECT_FALSE(missed["limits"].empty()) << missed.dump();
    }
    EXPECT_NEAR(summary["missing"].get<double>(), missing, 1e-12);
    EXPECT_NEAR(summary["too_much"].get<double>(), tooMuch, 1e-12);
    // The main cause and its share come together or are both null.
    EXPECT_EQ(summary["main_kind"].is_null(), summary["main_share"].is_null());

    // Without --explain the JSON must not carry the key at all.
    const CliResult plain = RunCli({"run", "--json", "--hours", "2"});
    EXPECT_FALSE(nlohmann::json::parse(plain.out).contains("explain"));
}

TEST(CliExplain, SentencesInTheChosenLanguageBeforeTheTable) {
    struct Case {
        const char* lang;
        const char* heading;
        const char* weather;
    };
    for (Case c : {Case{"en", "00:00 – 01:00: demand ", "  Wind: "},
                   Case{"hu", "00:00 – 01:00: terhelés ", "  Szél: "}}) {
        std::vector<std::string> args = MixedDay;
        args.insert(args.end(), {"--hours", "2", "--lang", c.lang});
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The day's summary, then the hours.
        const std::size_t firstHour = r.out.find("\n\n") + 2;
        EXPECT_EQ(r.out.find(c.heading), firstHour) << r.out;
        EXPECT_NE(r.out.find(std::string("\n") + c.weather), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("01:00 – 02:00"), std::string::npos);
        EXPECT_EQ(r.out.find("02:00 – 03:00"), std::string::npos) << "only the hours run";
        EXPECT_NE(r.out.find("\nDay 2010-08-11"), std::string::npos) << "then the table";
    }
}

TEST(CliExplain, KindsLeftOutOfAPartialListAreSaidToStayWhereTheyAre) {
    // Only the up list is given, and it leaves out Gas although Gas has units: the case the
    // sentence about an unlisted kind is for.
    const CliResult r = RunCli({"run", "--explain", "--date", "2010-08-11", "--hours", "1",
                                "--units", "Coal=5,Gas=4", "--up", "Coal"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Gas is not in the list for too little energy: regulation never raises it.
    EXPECT_NE(r.out.find("  Gas: 0.000 GW (change 0.000 GW), not in the “Not enough power” list: "
                         "regulation leaves it where it stands.\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("What held regulation back: Gas not in the list (1 hour)."),
              std::string::npos)
        << r.out;
    // The kinds not named in --units have no units and share one line.
    EXPECT_NE(r.out.find("No units built: Nuclear, Wind, Solar, Hydro, Storage.\n"),
              std::string::npos);
}

TEST(CliExplain, AnEmptyListIsRefusedNotTakenForTheDefault) {
    struct Case {
        std::vector<std::string> args;
        const char* option;
    };
    // The option is present with an empty value, which must be told apart from an option left out.
    const Case cases[] = {{{"run", "--up", ""}, "--up"},
                          {{"run", "--down", ""}, "--down"},
                          {{"best", "--up", ""}, "--up"}};
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.option;
        EXPECT_TRUE(r.out.empty());
        // Searching backwards from position 0 can match only at the start, so the line must begin
        // with the program's name and the option.
        EXPECT_EQ(r.err.rfind(std::string("powermix-cli: ") + c.option + ": ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
}  // namespace powermix
