// powermix-cli's command line: the subcommands and their options, built once. The program
// parses with it, and the tests walk it to check that the manual page and the completion name
// every subcommand and option.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli_best.h"
#include "cli_day.h"
#include "cli_jury.h"
#include "cli_save.h"
#include "cli_season.h"

namespace powermix::cli {

/// How run prints the day.
struct PrintOptions {
    bool json = false;
    bool csv = false;
    std::string csvDialect = "plain";  ///< checked by the parser: plain or excel
    std::string lang = "en";
};

/// The parser and the options it fills. Not copyable: the parser refers to its members.
struct CommandLine {
    CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    CLI::App app;
    RunOptions runOptions;
    SaveOptions save;
    PrintOptions printing;
    RunOptions showOptions;
    std::string showFile;
    JuryOptions juryOptions;
    BestOptions bestOptions;
    SeasonOptions seasonOptions;
    CLI::App* run = nullptr;
    CLI::App* show = nullptr;
    CLI::App* jury = nullptr;
    CLI::App* best = nullptr;
    CLI::App* season = nullptr;
};

}  // namespace powermix::cli
