// powermix-cli: the simulation without a window.
#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

#include "cli_day.h"
#include "cli_output.h"
#include "cli_save.h"
#include "cli_show.h"

namespace {

using powermix::cli::RunOptions;
using powermix::cli::SaveOptions;

constexpr const char* RunFooter =
    "--save-results FILE.nrg writes the day's results file and --save-jury FILE its jury state "
    "file, as the window's save writes them, with every chart row checked; an existing jury "
    "file is updated key by key. The picture of the window (.bmp) that the window's save adds "
    "is not written: there is no window. A file is written through a temporary file, so a "
    "save that fails leaves any old file as it was. The day is still printed on stdout.";

constexpr const char* ShowFooter =
    "FILE is read by its extension, exactly as the window's load does: \".nrg\" a results "
    "file, \".txt\" a results text file, any other name (\".NRG\" too) a jury state file. The "
    "file is loaded into a freshly started program (plants from the configuration, as in run), "
    "which then refreshes, and the state is printed as run --json prints a day.\n"
    "Results and jury files do not hold the day: DayIndex, month, date and weekday are those "
    "of --month/--day/--date (default August, row 0), as the window keeps the day it had "
    "chosen. A results text file names its day in line 1, which replaces them. No file holds "
    "AutoControl (shown true); RunTotals slot 13 stays 0 unless a results text file gives it.\n"
    "A file that does not exist, cannot be read or holds a value the program cannot take, and "
    "a results text file whose loading a line with too few values would interrupt, give one "
    "line on stderr, exit code 2 and nothing on stdout.";

int Fail(const std::string& message) {
    std::cerr << "powermix-cli: " << message << '\n';
    return 2;
}

void AddDayOptions(CLI::App& command, RunOptions& o) {
    command.add_option("--config", o.configFile,
                       "Configuration file (default: ppt.ini beside the "
                       "program, else the built-in configuration)");
    command.add_option("--month", o.month, "jan or aug (default aug)");
    auto* day = command.add_option("--day", o.day, "Row of the day, 0..309 (default 0)");
    auto* date = command.add_option("--date", o.date, "The day as YYYY-MM-DD");
    day->excludes(date);
}

void AddRunOptions(CLI::App& run, RunOptions& o, SaveOptions& save, bool& json, bool& csv) {
    AddDayOptions(run, o);
    auto* random = run.add_flag("--random", o.random, "A random working day");
    run.add_option("--seed", o.seed, "Seed of the random day")->needs(random);
    random->excludes("--day")->excludes("--date");
    run.add_option("--units", o.units, "KIND=N,... units built")->delimiter(',');
    run.add_option("--power", o.power, "KIND=GW,... output set by hand before the run")
        ->delimiter(',');
    run.add_option("--manual", o.manual, "KIND,... kinds without automatic regulation")
        ->delimiter(',');
    run.add_option("--up", o.up, "KIND,... list for too little energy")->delimiter(',');
    run.add_option("--down", o.down, "KIND,... list for too much energy")->delimiter(',');
    run.add_option("--hours", o.hours, "Hours to simulate, 1..24 (default 24)");
    auto* jsonFlag = run.add_flag("--json", json, "Print the day as JSON");
    auto* csvFlag = run.add_flag("--csv", csv, "Print the hourly table as CSV");
    jsonFlag->excludes(csvFlag);
    run.add_option("--save-results", save.resultsFile,
                   "Write the results file of the day (name ending in .nrg)");
    run.add_option("--save-jury", save.juryFile, "Write the jury state file of the day");
    run.footer(RunFooter);
}

void AddShowOptions(CLI::App& show, RunOptions& o, std::string& file) {
    show.add_option("FILE", file, "A results file, results text file or jury state file")
        ->required();
    AddDayOptions(show, o);
    show.footer(ShowFooter);
}

std::string DayText(const powermix::SimState& state, bool json, bool csv) {
    std::ostringstream out;
    if (json) {
        out << powermix::cli::DayJson(state).dump() << '\n';
    } else if (csv) {
        powermix::cli::WriteCsv(out, state);
    } else {
        powermix::cli::WriteTable(out, state);
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"powermix-cli: one day of the electricity system, without a window"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("powermix-cli ") + POWERMIX_VERSION);
    RunOptions options;
    SaveOptions save;
    bool json = false;
    bool csv = false;
    CLI::App* run = app.add_subcommand("run", "Run a day and print it");
    AddRunOptions(*run, options, save, json, csv);
    RunOptions showOptions;
    std::string showFile;
    CLI::App* show = app.add_subcommand("show", "Load a saved file and print it as JSON");
    AddShowOptions(*show, showOptions, showFile);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }

    try {
        powermix::SimState state;
        powermix::ResetState(state);
        std::string text;
        if (run->parsed()) {
            powermix::cli::CheckSaveNames(save);
            const powermix::cli::DayLists lists = powermix::cli::RunDay(state, options);
            powermix::cli::SaveDay(state, lists, save);
            text = DayText(state, json, csv);
        } else {
            powermix::cli::ShowFile(state, showFile, showOptions);
            text = DayText(state, true, false);
        }
        // Everything is written only after the day ran and was saved, so an error leaves
        // stdout empty.
        std::cout << text;
        return 0;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
