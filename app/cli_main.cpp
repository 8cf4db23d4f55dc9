// powermix-cli: the simulation without a window.
#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

#include "cli_day.h"
#include "cli_output.h"

namespace {

using powermix::cli::RunOptions;

int Fail(const std::string& message) {
    std::cerr << "powermix-cli: " << message << '\n';
    return 2;
}

void AddRunOptions(CLI::App& run, RunOptions& o, bool& json, bool& csv) {
    run.add_option("--config", o.configFile,
                   "Configuration file (default: ppt.ini beside the "
                   "program, else the built-in configuration)");
    run.add_option("--month", o.month, "jan or aug (default aug)");
    auto* day = run.add_option("--day", o.day, "Row of the day, 0..309 (default 0)");
    auto* date = run.add_option("--date", o.date, "The day as YYYY-MM-DD");
    auto* random = run.add_flag("--random", o.random, "A random working day");
    run.add_option("--seed", o.seed, "Seed of the random day")->needs(random);
    day->excludes(date)->excludes(random);
    date->excludes(random);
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
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"powermix-cli: one day of the electricity system, without a window"};
    app.require_subcommand(1);
    RunOptions options;
    bool json = false;
    bool csv = false;
    CLI::App* run = app.add_subcommand("run", "Run a day and print it");
    AddRunOptions(*run, options, json, csv);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }

    try {
        powermix::SimState state;
        powermix::ResetState(state);
        if (run->parsed()) {
            powermix::cli::RunDay(state, options);
        }
        // Everything is written only after the day ran, so an error leaves stdout empty.
        std::ostringstream out;
        if (json) {
            out << powermix::cli::DayJson(state).dump() << '\n';
        } else if (csv) {
            powermix::cli::WriteCsv(out, state);
        } else {
            powermix::cli::WriteTable(out, state);
        }
        std::cout << out.str();
        return 0;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
