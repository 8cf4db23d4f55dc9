// The manual page and the bash completion against powermix-cli's own parser: every subcommand
// and every option the parser knows is named in the command's part of the manual and offered
// by the completion after that command, and the values the completion offers are ones the
// program takes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_parser.h"
#include "cli_process.h"

namespace powermix {
namespace {

const std::string Manual = POWERMIX_SOURCE_DIR "/docs/powermix-cli.1.md";
const std::string Completion = POWERMIX_SOURCE_DIR "/packaging/powermix-cli.bash";
const std::string BashCompletion = "/usr/share/bash-completion/bash_completion";

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The names an option is given by on the command line ("-h", "--help"), or its positional
/// name ("FILE") for an argument without a dash.
std::vector<std::string> OptionNames(const CLI::Option& option) {
    std::vector<std::string> names;
    for (const std::string& name : option.get_snames()) {
        names.push_back("-" + name);
    }
    for (const std::string& name : option.get_lnames()) {
        names.push_back("--" + name);
    }
    if (names.empty()) {
        names.push_back(option.get_name());
    }
    return names;
}

/// The text of the manual's part about one command: from its heading "## NAME" (the program's
/// own options: "# OTHER OPTIONS") to the next heading.
std::string ManualPart(const std::string& manual, const std::string& command) {
    const std::string heading =
        "\n" + std::string(command == "OTHER OPTIONS" ? "# " : "## ") + command + "\n";
    const std::size_t start = manual.find(heading);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = manual.find("\n#", start + heading.size());
    return manual.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

/// The terms of the definitions in a part of the manual: the lines followed by a line that
/// starts with ": ", such as "**--month** *MONTH*".
std::string DefinedTerms(const std::string& part) {
    std::istringstream lines(part);
    std::string previous;
    std::string line;
    std::string terms;
    while (std::getline(lines, line)) {
        if (line.rfind(": ", 0) == 0) {
            terms += previous + "\n";
        }
        previous = line;
    }
    return terms;
}

/// What the completion offers for a command line whose last word is being completed.
std::set<std::string> Complete(const std::vector<std::string>& words) {
    std::string command = "bash -c 'source " + BashCompletion + "; source \"$1\"; shift; " +
                          "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); COMP_LINE=\"$*\"; " +
                          "COMP_POINT=${#COMP_LINE}; _powermix_cli 2>/dev/null; " +
                          "printf \"%s\\n\" \"${COMPREPLY[@]}\"' _ " + ShellQuote(Completion);
    for (const std::string& word : words) {
        command += " " + ShellQuote(word);
    }
    std::set<std::string> offered;
    FILE* pipe = popen(command.c_str(), "r");
    std::string line;
    for (int c = 0; pipe != nullptr && (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            if (!line.empty()) {
                offered.insert(line);
            }
            line.clear();
        } else {
            line += char(c);
        }
    }
    if (pipe != nullptr) {
        pclose(pipe);
    }
    return offered;
}

class CliSurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(BashCompletion)) {
            GTEST_SKIP() << "bash-completion is missing (scripts/setup.sh installs it)";
        }
    }
    cli::CommandLine line;
};

TEST_F(CliSurfaceTest, TheManualNamesEveryCommandAndOptionInTheCommandsPart) {
    const std::string manual = ReadText(Manual);
    ASSERT_FALSE(manual.empty()) << Manual;
    for (const CLI::App* command : line.app.get_subcommands({})) {
        const std::string name = command->get_name();
        const std::string part = ManualPart(manual, name);
        ASSERT_FALSE(part.empty()) << "the manual has no part \"## " << name << "\"";
        const std::string terms = DefinedTerms(part);
        EXPECT_NE(manual.find("**powermix-cli " + name + "**"), std::string::npos)
            << name << " is not in the synopsis";
        for (const CLI::Option* option : command->get_options()) {
            for (const std::string& optionName : OptionNames(*option)) {
                // "**--json**" for an option, "*FILE*" for an argument.
                const bool defined = terms.find("*" + optionName + "*") != std::string::npos;
                EXPECT_TRUE(defined) << name << " " << optionName << " is not defined in its part";
            }
        }
    }
    const std::string programTerms = DefinedTerms(ManualPart(manual, "OTHER OPTIONS"));
    for (const CLI::Option* option : line.app.get_options()) {
        for (const std::string& optionName : OptionNames(*option)) {
            EXPECT_NE(programTerms.find("**" + optionName + "**"), std::string::npos)
                << optionName << " is not defined under OTHER OPTIONS";
        }
    }
}

TEST_F(CliSurfaceTest, TheCompletionOffersEveryCommandAndEachOneItsOptions) {
    std::set<std::string> commands = Complete({"powermix-cli", ""});
    for (const CLI::App* command : line.app.get_subcommands({})) {
        EXPECT_TRUE(commands.count(command->get_name())) << command->get_name();
        const std::set<std::string> offered = Complete({"powermix-cli", command->get_name(), "-"});
        std::set<std::string> expected;
        for (const CLI::Option* option : command->get_options()) {
            for (const std::string& optionName : OptionNames(*option)) {
                if (optionName.rfind("--", 0) == 0) {
                    expected.insert(optionName);
                }
            }
        }
        EXPECT_EQ(offered, expected) << "after " << command->get_name();
    }
    for (const CLI::Option* option : line.app.get_options()) {
        for (const std::string& optionName : option->get_lnames()) {
            EXPECT_TRUE(commands.count("--" + optionName)) << optionName;
        }
    }
}

TEST_F(CliSurfaceTest, TheValuesTheCompletionOffersAreTakenByTheProgram) {
    // The jury's values are tried on a folder that holds one day's results.
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("powermix_surface_" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    ASSERT_EQ(
        RunCli({"run", "--hours", "1", "--save-results", (empty / "day.nrg").string()}).exitCode,
        0);
    struct Case {
        std::vector<std::string> line;  ///< the word after the last one is completed
        std::vector<std::string> run;   ///< the program's command with the value appended
    };
    const Case cases[] = {
        {{"run", "--month"}, {"run", "--hours", "1", "--month"}},
        {{"best", "--month"}, {"run", "--hours", "1", "--month"}},
        {{"run", "--lang"}, {"run", "--hours", "1", "--csv", "--lang"}},
        {{"run", "--csv-dialect"}, {"run", "--hours", "1", "--csv", "--csv-dialect"}},
        {{"jury", "--lang"}, {"jury", empty.string(), "--lang"}},
        {{"jury", "--by"}, {"jury", empty.string(), "--by"}},
        {{"run", "--up"}, {"run", "--hours", "1", "--up"}},
        {{"best", "--down"}, {"run", "--hours", "1", "--down"}},
        {{"run", "--manual"}, {"run", "--hours", "1", "--manual"}},
        {{"season", "--month"}, {"season", "--csv", "--month"}},
        {{"season", "--lang"}, {"season", "--csv", "--lang"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words{"powermix-cli"};
        words.insert(words.end(), c.line.begin(), c.line.end());
        words.push_back("");
        const std::set<std::string> offered = Complete(words);
        EXPECT_GE(offered.size(), 2u) << c.line[0] << " " << c.line[1];
        for (const std::string& value : offered) {
            std::vector<std::string> args = c.run;
            args.push_back(value);
            const CliResult result = RunCli(args);
            EXPECT_EQ(result.exitCode, 0)
                << c.line[0] << " " << c.line[1] << " " << value << ": " << result.err;
        }
    }
    std::filesystem::remove_all(empty);
}

TEST_F(CliSurfaceTest, AListIsCompletedInItsLastItemAndAFileWhereOneIsAsked) {
    EXPECT_EQ(Complete({"powermix-cli", "jury", "--by", "co2,de"}),
              std::set<std::string>{"co2,deviation"});
    EXPECT_EQ(Complete({"powermix-cli", "run", "--units", "Coal=5,N"}),
              std::set<std::string>{"Coal=5,Nuclear="});
    // The jury's --json names a file; run's --json is a flag followed by more options.
    EXPECT_TRUE(Complete({"powermix-cli", "run", "--json", "--mon"}).count("--month"));
    const std::string folder = POWERMIX_SOURCE_DIR "/packaging/";
    EXPECT_TRUE(Complete({"powermix-cli", "jury", "--json", folder + "powermix-cli.ba"})
                    .count(folder + "powermix-cli.bash"));
    EXPECT_TRUE(Complete({"powermix-cli", "show", folder + "powermix-cli.ba"})
                    .count(folder + "powermix-cli.bash"));
}

}  // namespace
}  // namespace powermix
