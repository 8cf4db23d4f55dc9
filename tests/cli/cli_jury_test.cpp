// powermix-cli jury: a folder of contestants' days evaluated, ranked and written out.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_process.h"

namespace powermix {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Takes the first list by value, so the caller's list stays as it was and braced lists can be
// passed directly.
std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// GoogleTest builds a new fixture for each test, so the folders are emptied and made again every
// time. The name holds only the process id, which is enough because tests within one process run
// one after another.
class CliJury : public ::testing::Test {
  protected:
    CliJury() {
        m_folder = fs::temp_directory_path() / ("powermix_cli_jury_" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "101");
        fs::create_directories(m_folder / "102" / "old");
    }
    ~CliJury() override { fs::remove_all(m_folder); }

    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

    // The day as run --json prints it, saved as the contestant's results file.
    json SaveDay(const std::string& name, const std::vector<std::string>& args) {
        const CliResult r =
            RunCli(Joined(Joined({"run", "--json", "--save-results", Path(name)}, args), {}));
        // Checked before parsing so that a refused run shows its error text; parsing an empty
        // output would then throw and end the test.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return json::parse(r.out);
    }

    fs::path m_folder;
};

TEST_F(CliJury, AFolderIsEvaluatedRankedAndItsFiguresAreThoseOfRunJson) {
    const json a = SaveDay("101/101.nrg",
                           {"--units", "Coal=5,Gas=4,Nuclear=4,Reserve=4", "--date", "2010-08-11"});
    const json b = SaveDay("102/102.nrg", {"--month", "jan", "--units", "Coal=8,Gas=6,Hydro=3",
                                           "--date", "2014-01-21", "--up", "Gas,Coal,Hydro"});
    // Lies one folder deeper than the path given to the command, so it is found only if folders
    // are searched recursively.
    const json c = SaveDay("102/old/103.nrg", {"--units", "Coal=5,Gas=4", "--power", "Gas=1.5",
                                               "--manual", "Gas", "--date", "2009-08-03"});
    // Seven hours only: a readable day that is too short to be ranked. It lies outside both
    // contestant folders and is passed by name.
    SaveDay("104.nrg", {"--units", "Coal=5", "--hours", "7"});
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // command runs.
    std::ofstream(Path("102/old/105.nrg")) << "not a results file";
    std::ofstream(Path("102/notes.txt")) << "in a contestant's folder: a row of its own";

    const CliResult r = RunCli({"jury", "--json", "-", Path("101"), Path("102"), Path("104.nrg")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json records = json::parse(r.out);
    // Five results files and notes.txt: files that cannot be read still get a record.
    ASSERT_EQ(records.size(), 6u);
    std::map<std::string, json> byId;
    for (const json& record : records) {
        const std::string name = fs::path(record["path"].get<std::string>()).filename().string();
        // The notes file takes its id from the folder, 102, the same as 102.nrg. Keyed by id, one
        // of the two would overwrite the other, so it is stored under its file name.
        byId[name == "notes.txt" ? name : record["id"].get<std::string>()] = record;
    }
    EXPECT_EQ(byId["notes.txt"]["id"], "102");
    EXPECT_EQ(byId["notes.txt"]["verdict"], "unreadable");
    EXPECT_EQ(byId["notes.txt"]["problems"][0]["code"], "not-a-results-file");
    // Holds pointers to the three complete days to avoid copying them; a, b and c outlive the map.
    const std::map<std::string, const json*> runs = {{"101", &a}, {"102", &b}, {"103", &c}};
    for (const auto& [id, run] : runs) {
        SCOPED_TRACE(id);
        const json& record = byId.at(id);
        EXPECT_EQ(record["date"], (*run)["date"]);
        EXPECT_EQ(record["month"], (*run)["month"]);
        for (const char* figure : {"co2_per_energy", "unit_cost", "relative_deviation"}) {
            // Compared as identical doubles: the jury has to reach the very figures that the run
            // printed, not merely close ones.
            EXPECT_EQ(record[figure].get<double>(), (*run)["figures"][figure].get<double>())
                << figure;
        }
        EXPECT_EQ(record["export_import"].get<double>(), (*run)["RunTotals"][9].get<double>());
    }
    EXPECT_EQ(byId["101"]["verdict"], "replayed");
    EXPECT_EQ(byId["102"]["verdict"], "replayed");
    // This is the day with hand-set gas, the one complete day that is not expected to be replayed.
    EXPECT_EQ(byId["103"]["verdict"], "consistent");
    // The verdict and the rank are separate: the short day is replayed, yet its rank below is
    // null.
    EXPECT_EQ(byId["104"]["verdict"], "replayed");
    EXPECT_EQ(byId["105"]["verdict"], "unreadable");
    EXPECT_EQ(byId["102"]["units"]["Hydro"], 3);

    // Ranked by relative deviation first; the incomplete and unreadable files come after.
    std::vector<std::string> order;
    for (const json& record : records) {
        order.push_back(record["id"]);
    }
    // Which of the two days deviates less is taken from the runs, so the test does not depend on a
    // fixed ranking between them.
    const bool aFirst = a["figures"]["relative_deviation"].get<double>() <
                        b["figures"]["relative_deviation"].get<double>();
    EXPECT_EQ(records[0]["rank"], 1);
    EXPECT_EQ(order[3], "104");
    // Within the unreadable files, 102/notes.txt sorts before 102/old/105.nrg because n comes
    // before o.
    EXPECT_EQ(order[4], "102") << "the renamed file, by path before old/105.nrg";
    EXPECT_EQ(order[5], "105");
    EXPECT_TRUE(records[3]["rank"].is_null());
    // 101 must be first if it deviates less than 102 and second otherwise; either way 103 may not
    // stand ahead of it.
    EXPECT_EQ(aFirst ? order[0] : order[1], "101");
}

TEST_F(CliJury, OutputsGoToFilesAndATableIsTheDefault) {
    SaveDay("101/101.nrg", {"--units", "Coal=5,Gas=4", "--date", "2010-08-11"});
    const CliResult written = RunCli({"jury", "--lang", "en", "--csv", Path("out.csv"), "--html",
                                      Path("out.html"), "--threads", "2", Path("101")});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    // Once outputs are sent to files, the default table is not printed as well.
    EXPECT_EQ(written.out, "");
    std::stringstream csv, html;
    csv << std::ifstream(Path("out.csv")).rdbuf();
    html << std::ifstream(Path("out.html")).rdbuf();
    // The leading newline ties the match to the start of a row: rank 1, then id 101.
    EXPECT_NE(csv.str().find("\n1,101,"), std::string::npos) << csv.str();
    EXPECT_NE(html.str().find("<html lang=\"en\">"), std::string::npos);

    const CliResult table = RunCli({"jury", Path("101")});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    // Searching backwards from position 0 gives 0 only if the text begins with the word. Without
    // --lang the table is in Hungarian.
    EXPECT_EQ(table.out.rfind("Helyezés", 0), 0u) << table.out;
    EXPECT_NE(table.out.find("2010-08-11"), std::string::npos);
    EXPECT_NE(table.out.find("visszajátszva"), std::string::npos);
}

TEST_F(CliJury, BadArgumentsGiveOneLineAndExitCodeTwo) {
    // Only paths are built here; the folders and the file they need are made below, before the
    // loop runs.
    const std::vector<std::vector<std::string>> cases = {
        {"jury", "--by", "speed", Path("101")},
        {"jury", "--lang", "de", Path("101")},
        {"jury", Path("nothing-here")},
        {"jury", "--config", Path("missing.ini"), Path("101")},
        {"jury", "--threads", "-1", Path("101")},
        {"jury", "--json", Path("no/such/folder/out.json"), Path("101")},
        {"jury", "--json", "-", "--csv", "-", Path("101")},
        {"jury", Path("empty")},
    };
    // Contains a subfolder but no file, so the path is valid and there is still nothing to
    // evaluate.
    fs::create_directories(m_folder / "empty" / "deeper");
    // Gives the other cases a good day, so that each refusal is due to the argument under test.
    SaveDay("101/101.nrg", {"--units", "Coal=5,Gas=4"});
    for (const auto& args : cases) {
        SCOPED_TRACE(args[1]);
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Every target is checked before any is written: whatever is refused, the files already there
// keep their bytes and no new or temporary file is left.
TEST_F(CliJury, SeveralOutputsAreWrittenAllOrNone) {
    SaveDay("101/101.nrg", {"--units", "Coal=5,Gas=4"});
    fs::create_directories(m_folder / "folder");
    // On Linux every write to /dev/full fails for lack of space, which makes a failing standard
    // output easy to produce. Elsewhere those cases are skipped.
    const bool full = fs::exists("/dev/full");
    // Several cases name a usable target before the bad one, so writing targets one by one would
    // leave a trace. Two cases name one file twice, once spelled through folder/.. so that
    // comparing the texts alone would miss it.
    const struct {
        std::vector<std::string> outputs;
        std::string named;  ///< in the message
        bool toFullStdout = false;
    } cases[] = {
        {{"--json", Path("new.json"), "--html", Path("old.json"), "--csv",
          Path("no/such/folder/out.csv")},
         "out.csv"},
        {{"--json", Path("old.json"), "--html", Path("folder")}, "folder"},
        {{"--json", Path("new.json"), "--csv", Path("new.json")}, "new.json"},
        {{"--json", Path("old.json"), "--csv", Path("folder/../old.json")}, "old.json"},
        {{"--csv", Path("new.json"), "--json", Path("old.json"), "--html", Path("old.json")},
         "old.json"},
        {{"--json", "-", "--html", Path("new.html")}, "standard output", true},
        {{"--csv", Path("new.csv"), "--html", "-"}, "standard output", true},
    };
    for (const auto& c : cases) {
        if (c.toFullStdout && !full) {
            continue;
        }
        SCOPED_TRACE(c.outputs[1] + " " + c.outputs[3]);
        // Written anew for each case, so that damage done by one does not carry over into the
        // next.
        std::ofstream(Path("old.json")) << "the old one";
        std::vector<std::string> args = Joined({"jury"}, c.outputs);
        args.push_back(Path("101"));
        int exitCode = 0;
        std::string err;
        if (c.toFullStdout) {
            // Standard output has to go to the device, so the command line is built for the shell
            // here, with each argument quoted, and the errors are caught in a file.
            std::string command = ShellQuote(POWERMIX_CLI);
            for (const std::string& arg : args) {
                command += " " + ShellQuote(arg);
            }
            const int status =
                std::system((command + " >/dev/full 2>" + ShellQuote(Path("err.txt"))).c_str());
            // std::system returns a wait status and not the exit code; on Linux, exit code 2
            // arrives as 512.
            exitCode = WEXITSTATUS(status);
            std::stringstream text;
            text << std::ifstream(Path("err.txt")).rdbuf();
            err = text.str();
            // Must go before the folder is listed below, where it would count as a leftover file.
            fs::remove(Path("err.txt"));
        } else {
            const CliResult r = RunCli(args);
            EXPECT_EQ(r.out, "");
            exitCode = r.exitCode;
            err = r.err;
        }
        EXPECT_EQ(exitCode, 2);
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        std::stringstream old;
        old << std::ifstream(Path("old.json")).rdbuf();
        EXPECT_EQ(old.str(), "the old one");
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            left.push_back(entry.path().filename().string());
        }
        std::sort(left.begin(), left.end());
        // The absence of an entry named no also shows that missing parent folders are not created.
        EXPECT_EQ(left, (std::vector<std::string>{"101", "102", "folder", "old.json"}))
            << "no new and no temporary file";
        EXPECT_TRUE(fs::is_empty(m_folder / "folder"));
    }
}

// A file name that is no UTF-8 keeps the JSON valid: the text replaced, the bytes kept.
TEST_F(CliJury, JsonStaysValidUtf8WithANameThatIsNot) {
    // Neither byte is valid here: 0xE9 opens a three-byte sequence but is followed by t, and 0xFF
    // never occurs in UTF-8.
    const std::string name = "17\xE9t\xFF.nrg";
    SaveDay("101/101.nrg", {"--units", "Coal=5,Gas=4"});
    fs::copy_file(Path("101/101.nrg"), Path("102/" + name));
    const CliResult r = RunCli({"jury", "--json", "-", Path("102")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json records = json::parse(r.out);  // throws on bytes that are no UTF-8
    ASSERT_EQ(records.size(), 1u);
    // EF BF BD is the UTF-8 form of the replacement character U+FFFD.
    EXPECT_NE(records[0]["path"].get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);
    std::string hex;
    // Spells the whole path, not just the file name, as two lowercase digits per byte. The
    // unsigned type matters: as a negative char, 0xE9 would give an index outside the table, while
    // here it yields e9.
    for (unsigned char c : Path("102/" + name)) {
        const char digits[] = "0123456789abcdef";
        hex += {digits[c >> 4], digits[c & 15]};
    }
    EXPECT_EQ(records[0]["path_bytes"], hex);
    // The CSV and the page are valid UTF-8 too: the name's stray bytes replaced as in the JSON.
    const std::string replaced = "17\xEF\xBF\xBDt\xEF\xBF\xBD.nrg";
    for (const char* output : {"--csv", "--html"}) {
        const CliResult r = RunCli({"jury", output, "-", Path("102")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The raw name must be gone as well as its replacement present, in case the output carries
        // the name in two places.
        EXPECT_EQ(r.out.find(name), std::string::npos) << output;
        EXPECT_NE(r.out.find(replaced), std::string::npos) << output;
    }
}

// A folder and a file in it, the file spelled another way: one row, ranked.
TEST_F(CliJury, AFileNamedTwiceIsOneRankedRow) {
    SaveDay("101/101.nrg", {"--units", "Coal=5,Gas=4"});
    // The capital extension is still recognised, and the id is still 101.
    fs::rename(Path("101/101.nrg"), Path("101/101.NRG"));
    const CliResult r = RunCli({"jury", "--json", "-", Path("101"), Path("102/../101/./101.NRG")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json records = json::parse(r.out);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["id"], "101");
    EXPECT_EQ(records[0]["rank"], 1);
    // The second spelling must not be reported as another file sharing the id.
    EXPECT_TRUE(records[0]["same_id"].empty());
}

TEST_F(CliJury, APipeNamedAsAResultsFileIsRefusedAtOnce) {
    // Opening a pipe for reading normally waits for a writer, and none ever comes. A command that
    // simply opened it would hang this test, so its type has to be noticed first.
    ASSERT_EQ(::mkfifo(Path("pipe.nrg").c_str(), 0600), 0);
    const CliResult r = RunCli({"jury", "--json", "-", Path("pipe.nrg")});
    // A file that cannot be evaluated becomes a row with a verdict; the command itself still
    // succeeds.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json records = json::parse(r.out);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["verdict"], "unreadable");
    EXPECT_EQ(records[0]["problems"][0]["code"], "special-file");
}

TEST_F(CliJury, TheHelpStatesTheRankingRule) {
    const CliResult r = RunCli({"jury", "--help"});
    ASSERT_EQ(r.exitCode, 0);
    // Only key fragments of the rule are fixed: the help may be reworded around them, but each has
    // to stay.
    for (const char* part : {"0.001 %", "(1, 1, 3)", "|export", "replayed or consistent",
                             "figures of the replayed day itself", "One file reached by several"}) {
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace powermix
