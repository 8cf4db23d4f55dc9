// powermix-cli: the simulation without a window.
#include <CLI/CLI.hpp>
#include <iostream>
#include <new>
#include <sstream>

#include "cli_best.h"
#include "cli_day.h"
#include "cli_jury.h"
#include "cli_language.h"
#include "cli_platform.h"
#include "cli_save.h"
#include "cli_show.h"
#include "day_view.h"
#include "explain_view.h"
#include "hourly_csv.h"

namespace {

using powermix::cli::RunOptions;
using powermix::cli::SaveOptions;

constexpr const char* RunFooter =
    "--save-results FILE.nrg writes the day's results file and --save-jury FILE its jury state "
    "file, as the window's save writes them, with every chart row checked; an existing jury "
    "file is updated key by key. The picture of the window (.bmp) that the window's save adds "
    "is not written: there is no window. A file is written through a temporary file, so a "
    "save that fails leaves any old file as it was. The day is still printed on stdout.\n"
    "--explain prints, before the table, why each hour went as it did in sentences of --lang; "
    "with --json it adds the array \"explain\", one object per hour run: demand, wind, "
    "solar, imbalance_before, imbalance_after (demand minus production; GW), stored_energy "
    "(GWh), and per plant its output and change (GW), the reason as a code word (weather, "
    "no_units, no_flexibility, auto_off, by_hand, not_needed, not_listed, raised, lowered, "
    "upper_limit, lower_limit, ramp_limit, store_empty, store_full), the list it was regulated "
    "along (up, down or null) and its place there (1-based or null).\n"
    "--csv prints one row per hour (date, hour, demand, each kind's output, stored energy, "
    "production, the hour's deviation; MW and MWh) and a row of totals, headed in --lang: the "
    "same table as the window's export.";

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

/// Writes to stdout; a write that fails (a full disk, a closed pipe) is an error, not success.
int Print(const std::string& text) {
    std::cout << text;
    std::cout.flush();
    if (!std::cout) {
        return Fail("standard output could not be written");
    }
    return 0;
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

void AddRunOptions(CLI::App& run, RunOptions& o, SaveOptions& save, bool& json, bool& csv,
                   std::string& lang) {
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
    run.add_flag("--explain", o.explain, "Why each hour went as it did")->excludes(csvFlag);
    run.add_option("--lang", lang, "hu or en: the language of --explain and --csv (default en)");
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

constexpr const char* BestFooter =
    "Every legal mix is run through the same day as run computes it: each kind from 0 to "
    "its maxNumber units with the installed capacity within the limit, the storage plant "
    "from 0 to its maxNumber, every plant on automatic control, outputs as a freshly started "
    "program has them. The front holds the mixes that no other mix matches on all three "
    "figures (relative deviation, CO2 per energy, unit cost) while beating it on one; mixes "
    "that produce nothing are left out. Units are keyed by the kinds' fixed names.\n"
    "On a terminal a progress bar is drawn on stderr. Ctrl-C stops the search: the front of "
    "the mixes seen so far is printed, marked partial, and the exit code is 130.";

void AddBestOptions(CLI::App& best, powermix::cli::BestOptions& o) {
    AddDayOptions(best, o.day);
    best.add_option("--up", o.day.up, "KIND,... list for too little energy")->delimiter(',');
    best.add_option("--down", o.day.down, "KIND,... list for too much energy")->delimiter(',');
    best.add_option("--threads", o.threads, "Threads to share the work (default: one per core)");
    auto* jsonFlag = best.add_flag("--json", o.json, "Print the result as JSON");
    auto* csvFlag = best.add_flag("--csv", o.csv, "Print the front as CSV");
    jsonFlag->excludes(csvFlag);
    best.footer(BestFooter);
}

std::string BestText(const powermix::search::SearchResult& result,
                     const powermix::cli::BestOptions& o) {
    std::ostringstream out;
    if (o.json) {
        out << powermix::cli::BestJson(result).dump() << '\n';
    } else if (o.csv) {
        powermix::cli::WriteBestCsv(out, result);
    } else {
        powermix::cli::WriteBestTable(out, result);
    }
    return out.str();
}

struct Printing {
    bool json = false;
    bool csv = false;
    std::string lang = "en";
    const std::vector<powermix::HourExplain>* explain = nullptr;  ///< when asked
};

std::string DayText(const powermix::SimState& state, const Printing& how) {
    using namespace powermix::view;
    std::ostringstream out;
    const powermix::StringTable strings = powermix::cli::LanguageTable(how.lang);
    if (how.json) {
        nlohmann::ordered_json day = DayJson(state);
        if (how.explain != nullptr) {
            day["explain"] = ExplainJson(state, *how.explain);
        }
        out << day.dump() << '\n';
    } else if (how.csv) {
        powermix::WriteHourlyCsv(out, state, strings);
    } else {
        if (how.explain != nullptr) {
            WriteExplanation(out, *how.explain, strings);
        }
        WriteDayTable(out, state);
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    powermix::cli::PrepareStandardStreams();
    // A fixed name, so that the usage line reads the same wherever the program lies.
    CLI::App app{"powermix-cli: one day of the electricity system, without a window",
                 "powermix-cli"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("powermix-cli ") + POWERMIX_VERSION);
    RunOptions options;
    SaveOptions save;
    Printing printing;
    CLI::App* run = app.add_subcommand("run", "Run a day and print it");
    AddRunOptions(*run, options, save, printing.json, printing.csv, printing.lang);
    RunOptions showOptions;
    std::string showFile;
    CLI::App* show = app.add_subcommand("show", "Load a saved file and print it as JSON");
    AddShowOptions(*show, showOptions, showFile);
    powermix::cli::JuryOptions juryOptions;
    CLI::App* jury = app.add_subcommand("jury", "Evaluate, verify and rank saved results");
    powermix::cli::AddJuryOptions(*jury, juryOptions);
    powermix::cli::BestOptions bestOptions;
    CLI::App* best =
        app.add_subcommand("best", "Run every legal mix of a day and print the best ones");
    AddBestOptions(*best, bestOptions);

    std::vector<std::string> arguments = powermix::cli::Utf8Arguments(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::CallForHelp&) {
        return Print(app.help());
    } catch (const CLI::CallForAllHelp&) {
        return Print(app.help("", CLI::AppFormatMode::All));
    } catch (const CLI::CallForVersion& e) {
        return Print(std::string(e.what()) + '\n');
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }

    try {
        if (jury->parsed()) {
            powermix::cli::RunJury(juryOptions);
            return 0;
        }
        powermix::SimState state;
        powermix::ResetState(state);
        std::string text;
        if (run->parsed()) {
            powermix::cli::CheckSaveNames(save);
            powermix::cli::LanguageTable(printing.lang);  // a bad --lang stops before the day
            std::vector<powermix::HourExplain> explanations;
            const powermix::cli::DayLists lists =
                powermix::cli::RunDay(state, options, &explanations);
            powermix::cli::SaveDay(state, lists, save);
            if (options.explain) {
                printing.explain = &explanations;
            }
            text = DayText(state, printing);
        } else if (best->parsed()) {
            const powermix::search::SearchResult result = powermix::cli::RunBest(bestOptions);
            const int written = Print(BestText(result, bestOptions));
            return written != 0 ? written : (result.partial ? 130 : 0);
        } else {
            powermix::cli::ShowFile(state, showFile, showOptions);
            text = DayText(state, Printing{true, false, "en", nullptr});
        }
        // Everything is written only after the day ran and was saved, so an error leaves
        // stdout empty.
        return Print(text);
    } catch (const std::bad_alloc&) {
        return Fail("there is not enough memory for it");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
