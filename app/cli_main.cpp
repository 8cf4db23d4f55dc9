// powermix-cli: the simulation without a window.
#include <CLI/CLI.hpp>
#include <iostream>
#include <new>
#include <sstream>

#include "cli_best.h"
#include "cli_day.h"
#include "cli_jury.h"
#include "cli_language.h"
#include "cli_parser.h"
#include "cli_platform.h"
#include "cli_season.h"
#include "cli_show.h"
#include "day_view.h"
#include "explain_view.h"
#include "hourly_csv.h"
#include "season_view.h"

namespace {

// Runs one subcommand per call and turns its outcome into an exit code. main parses the arguments,
// runs the chosen command and has BestText, SeasonText or DayText build the whole output as a
// string before Print sends it; the jury command is handed WriteStdout instead and does its own
// writing. Errors arrive as exceptions and leave through Fail as a message on standard error with
// code 2, and so does a failed write to standard output.
int Fail(const std::string& message) {
    std::cerr << "powermix-cli: " << message << '\n';
    return 2;
}

// Without the flush the text could stay in the buffer and fail only at exit, when the result can
// no longer change the exit code.
bool WriteStdout(const std::string& text) {
    std::cout << text;
    std::cout.flush();
    return bool(std::cout);
}

/// Writes to stdout; a write that fails (a full disk, a closed pipe) is an error, not success.
int Print(const std::string& text) {
    return WriteStdout(text) ? 0 : Fail("standard output could not be written");
}

std::string BestText(const powermix::cli::BestReport& report, const powermix::cli::BestOptions& o) {
    std::ostringstream out;
    if (o.json) {
        out << powermix::cli::BestJson(report).dump() << '\n';
    } else if (o.csv) {
        powermix::cli::WriteBestCsv(out, report);
    } else {
        powermix::cli::WriteBestTable(out, report, powermix::cli::LanguageTable(o.lang));
    }
    return out.str();
}

// The string table is loaded before the days run, so a wrong --lang throws at once and not after
// hundreds of days.
std::string SeasonText(const powermix::cli::SeasonOptions& o) {
    const powermix::StringTable strings = powermix::cli::LanguageTable(o.lang);
    const std::vector<powermix::SeasonDay> days = powermix::cli::RunSeasonDays(o);
    std::ostringstream out;
    if (o.json) {
        out << powermix::view::SeasonJson(days, powermix::StatisticsOf(days)).dump() << '\n';
    } else if (o.csv) {
        powermix::cli::WriteSeasonCsv(out, days, strings);
    } else {
        powermix::cli::WriteSeasonTable(out, days, strings);
    }
    return out.str();
}

// The explanations are borrowed, not owned: the vector must outlive the DayText call that reads
// it.
struct Printing {
    bool json = false;
    bool csv = false;
    std::string lang = "en";
    const std::vector<powermix::HourExplain>* explain = nullptr;  ///< when asked
    powermix::CsvDialect dialect = powermix::CsvDialect::Plain;
};

// The CSV form carries no explanation; the parser refuses --explain together with --csv, so a
// request for one is not lost here.
std::string DayText(const powermix::SimState& state, const Printing& how) {
    using namespace powermix::view;
    std::ostringstream out;
    const powermix::StringTable strings = powermix::cli::LanguageTable(how.lang);
    if (how.json) {
        nlohmann::ordered_json day = DayJson(state);
        if (how.explain != nullptr) {
            day["explain"] = ExplainJson(state, *how.explain);
            day["explain_summary"] = ExplainSummaryJson(state, *how.explain);
        }
        out << day.dump() << '\n';
    } else if (how.csv) {
        out << powermix::HourlyCsv(state, strings, how.dialect);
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
    powermix::cli::CommandLine line;
    CLI::App& app = line.app;
    const powermix::cli::RunOptions& options = line.runOptions;
    const powermix::cli::BestOptions& bestOptions = line.bestOptions;
    std::vector<std::string> arguments = powermix::cli::Utf8Arguments(argc, argv);
    // These point into the strings of arguments, which must therefore stay unchanged until the
    // parse is over.
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    // In CLI11 the help and version requests derive from ParseError, so they are caught first; in
    // the other order asking for help would end as an error with code 2.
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
        if (line.jury->parsed()) {
            powermix::cli::RunJury(line.juryOptions, WriteStdout);
            return 0;
        }
        powermix::SimState state;
        powermix::ResetState(state);
        std::string text;
        if (line.run->parsed()) {
            // The dialect is dereferenced without a test because the parser's check refuses a name
            // that ParseCsvDialect does not know.
            Printing printing{line.printing.json, line.printing.csv, line.printing.lang, nullptr,
                              *powermix::ParseCsvDialect(line.printing.csvDialect)};
            powermix::cli::CheckSaveNames(line.save);
            powermix::cli::LanguageTable(printing.lang);  // a bad --lang stops before the day
            std::vector<powermix::HourExplain> explanations;
            // The explanations are collected on every run, but DayText sees them only when
            // --explain was given.
            const powermix::cli::DayLists lists =
                powermix::cli::RunDay(state, options, &explanations);
            // The files are saved before printing, so they stay in place even when standard output
            // then fails and the exit code is 2.
            powermix::cli::SaveDay(state, lists, line.save);
            if (options.explain) {
                printing.explain = &explanations;
            }
            text = DayText(state, printing);
        } else if (line.best->parsed()) {
            const powermix::cli::BestReport report = powermix::cli::RunBest(bestOptions);
            const int written = Print(BestText(report, bestOptions));
            // A failed write (2) outranks an interrupted search. 130 is the shell convention for a
            // program stopped by Ctrl-C: 128 plus signal number 2.
            return written != 0 ? written : (report.result.partial ? 130 : 0);
        } else if (line.season->parsed()) {
            text = SeasonText(line.seasonOptions);
        } else {
            // Only show is left here, as the parser demands exactly one subcommand. Its output is
            // fixed to JSON, so the language given is of no effect.
            powermix::cli::ShowFile(state, line.showFile, line.showOptions);
            text = DayText(state, Printing{true, false, "en", nullptr});
        }
        // Everything is written only after the day ran and was saved, so an error leaves
        // stdout empty.
        return Print(text);
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, whose handler would print the library's
        // own wording.
        return Fail("there is not enough memory for it");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
