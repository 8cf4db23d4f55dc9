// The jury command: collect the files, evaluate them on all cores, rank, and write the outputs.
#include "cli_jury.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli_day.h"
#include "cli_platform.h"
#include "collect.h"
#include "evaluate.h"
#include "file_errors.h"
#include "file_path.h"
#include "numbers.h"
#include "program_files.h"
#include "ranking.h"
#include "replace_file.h"
#include "report.h"
#include "texts.h"

namespace powermix::cli {

namespace {

// One literal, joined from its pieces by the compiler. It ends with a line break so that the text
// of RankingRuleHelp, appended in AddJuryOptions, starts on a new line.
constexpr const char* JuryFooter =
    "PATH: files (\".nrg\" in any letter case results files, \".txt\" results text files, any "
    "other name a jury state file) or folders, searched recursively for results files. In a "
    "contestant's folder (named by a whole number) every other file but the program's picture "
    "is listed as not a results file, and a folder without a results file is listed too. "
    "Without PATH: the results folders where the window saves them (beside the program, or the "
    "user's data folder for an installed program). A path that yields nothing is an error. A file, "
    "folder or link that cannot be read, and a pipe, socket or device, is "
    "listed as unreadable and never stops or blocks the batch. One file reached by several "
    "paths (relative and absolute, through a link, in a folder named too) is one row. Files "
    "that give the same ID "
    "(the name of the contestant's folder, else the file name up to its first \".\") are "
    "listed with each other's paths and not ranked until the extra ones are removed.\n"
    "FILE \"-\" is standard output (for one output at most); without --json, --csv or --html "
    "an aligned table goes to standard output. The output files are written all or none, each "
    "through a temporary file, after standard output: a folder, a read-only file or one file named "
    "by two options is refused before anything is written. JSON problems carry a code, a field "
    "and a text; the codes are listed in powermix-cli(1).\n";

// The rule of the ranking, as the report states it, in English for the help.
std::string RankingRuleHelp() {
    // Index 1 is English, as in RunJury. The rule comes from the string table, so a change of that
    // string reaches the help without an edit here.
    const StringTable english = jury::LanguageTable(1);
    return jury::Phrase(english, jury::RankingRuleText,
                        {"the keys of --by (default: relative deviation, CO2 production, "
                         "electricity price)"}) +
           " " + english.LangString(jury::ReplayedFiguresRuleText);
}

// Output files written all or none: every target is checked before anything is written, each
// file goes to a temporary file beside its target, standard output is written next, and only
// when all of that went well are the temporary files renamed over their targets.
class StagedFiles {
  public:
    // Removes the temporary files that were not renamed, which covers any exception between Write
    // and Commit. Entries never written or already committed have an empty name. Errors are
    // swallowed because a destructor must not throw.
    ~StagedFiles() {
        for (const Staged& file : m_files) {
            std::error_code ignored;
            std::filesystem::remove(FilePath(file.temporary), ignored);
        }
    }

    // Refuses a target that no save may replace (a folder, read-only, a pipe, a link loop) and
    // one that another option names too, whatever way it is spelled.
    void Plan(const std::string& option, const std::string& target) {
        std::filesystem::path path;
        try {
            path = SaveTarget(target);
        } catch (const SaveError& e) {
            throw std::runtime_error(option + ": " + e.what() + NothingWritten);
        }
        std::error_code error;
        // A bare name such as "out.csv" has no parent path; its folder is the current one.
        const std::filesystem::path folder =
            path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
        if (!std::filesystem::is_directory(folder, error)) {
            throw std::runtime_error(option + ": the folder of \"" + target + "\" does not exist" +
                                     NothingWritten);
        }
        if (std::filesystem::is_directory(path, error)) {
            throw std::runtime_error(option + ": \"" + target + "\" is a folder" + NothingWritten);
        }
        // Two options naming one file would have the second rename replace the first output, so
        // this is refused while nothing has been written.
        for (const Staged& other : m_files) {
            if (SameFile(other.path, path)) {
                throw std::runtime_error("\"" + target + "\" is named by both " + other.option +
                                         " and " + option + NothingWritten);
            }
        }
        m_files.push_back({option, target, path, {}});
    }

    // The text of the output planned for `option`, into its temporary file.
    void Write(const std::string& option, const std::string& text) {
        // The option must have been planned before, since the search result is used unchecked.
        // RunJury keeps to this by using the same condition for Plan and Write.
        Staged& file = *std::find_if(m_files.begin(), m_files.end(),
                                     [&](const Staged& f) { return f.option == option; });
        // The temporary file sits in the target's own folder so that the rename stays on one file
        // system. For "out.json" and process 4711 it is ".out.json.jury-4711"; the process number
        // keeps two runs apart. The name is stored before the file is opened, so the destructor
        // finds a half-written file too.
        file.temporary =
            Utf8Name(file.path.parent_path() / FilePath("." + Utf8Name(file.path.filename()) +
                                                        ".jury-" + std::to_string(::getpid())));
        std::ofstream out(FilePath(file.temporary), std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the check, because buffered text may reach the disk only now and a full
        // disk would show up only here.
        out.close();
        if (!out) {
            throw std::runtime_error("\"" + file.target + "\" could not be written" +
                                     NothingWritten);
        }
    }

    void Commit() {
        for (Staged& file : m_files) {
            std::error_code error;
            std::filesystem::rename(FilePath(file.temporary), file.path, error);
            if (error) {
                // This message does not add NothingWritten, as outputs renamed earlier in the loop
                // may already be in place.
                throw std::runtime_error("\"" + file.target +
                                         "\" could not be written: " + error.message());
            }
            // Marks the file as done, so the destructor leaves it out.
            file.temporary.clear();
        }
    }

  private:
    static constexpr const char* NothingWritten = "; no output file was written";

    struct Staged {
        std::string option;  ///< "--json", "--csv", "--html"
        std::string target;  ///< as the user named it
        std::filesystem::path path;
        // Empty after Plan, set by Write and emptied again by Commit.
        std::string temporary;
    };

    // std::filesystem::equivalent needs existing files, and an output is often new. The second
    // comparison therefore resolves both names as far as they exist: "a.csv" and "./a.csv" come
    // out equal even before either is created.
    static bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
        std::error_code error;
        if (std::filesystem::equivalent(a, b, error) && !error) {
            return true;  // one file, by a hard link too
        }
        const auto real = [](const std::filesystem::path& path) {
            std::error_code ignored;
            return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored),
                                                     ignored);
        };
        return real(a) == real(b);
    }

    std::vector<Staged> m_files;
};

// A bar on a terminal once the batch has run for a second: count, rate and time left.
class ProgressBar {
  public:
    ProgressBar() : m_terminal(::isatty(STDERR_FILENO) == 1) {}
    // The bar line has no line break of its own, so one is added here, but only if a bar was
    // drawn.
    ~ProgressBar() {
        if (m_shown) {
            std::cerr << '\n';
        }
    }

    void operator()(std::size_t done, std::size_t total) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        // Batches shorter than a second show no bar, and a total of 0 must not reach the division
        // below.
        if (!m_terminal || seconds < 1.0 || total == 0) {
            return;
        }
        m_shown = true;
        constexpr int Width = 30;
        // Rounded down: 45 of 120 files gives 30 × 45 / 120 = 11.25, so 11 marks and 19 dots.
        const int filled = int(Width * double(done) / double(total));
        const double rate = double(done) / seconds;
        // Rounded to the nearest second: after 5 seconds those 45 files make a rate of 9, the
        // other 75 need 8.33 seconds, and "0:08" is shown. While nothing is done the rate is 0 and
        // the division is skipped.
        const long left = rate > 0 ? long((double(total - done) / rate) + 0.5) : 0;
        // The carriage return moves back to the start of the line, so each call draws over the
        // last bar.
        std::cerr << "\r[" << std::string(std::size_t(filled), '#')
                  << std::string(std::size_t(Width - filled), '.') << "] " << done << '/' << total
                  << "  " << FormatFixed(rate, 0, 0) << " files/s  " << left / 60 << ':'
                  << (left % 60 < 10 ? "0" : "") << left % 60 << " left " << std::flush;
    }

  private:
    bool m_terminal;
    bool m_shown = false;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Two outputs on standard output would run into each other, so at most one may be "-".
void CheckOutputs(const JuryOptions& o) {
    int toStdout = 0;
    for (const auto* output : {&o.json, &o.csv, &o.html}) {
        toStdout += *output && **output == "-" ? 1 : 0;
    }
    if (toStdout > 1) {
        throw UsageError(
            "only one of --json, --csv and --html can write to standard output (\"-\")");
    }
}

// Paths given by the user replace the default folders altogether. Finding no results folder is an
// error and not an empty batch, as the user then has to name something.
std::vector<jury::Candidate> Collect(const JuryOptions& o) {
    if (!o.paths.empty()) {
        return jury::CollectFiles(o.paths);
    }
    const std::string resultsDir = LocateProgramFiles(CliProgramFolders()).ResultsDir;
    const std::vector<std::string> folders = jury::ResultsFolders(resultsDir);
    if (folders.empty()) {
        throw jury::CollectError("there are no results folders in \"" + resultsDir +
                                 "\"; name the files or folders");
    }
    return jury::CollectFiles(folders);
}

}  // namespace

// The options are bound to the fields of `o`, which are filled when the command line is parsed, so
// `o` must outlive `command`.
void AddJuryOptions(CLI::App& command, JuryOptions& o) {
    command.add_option("PATH", o.paths, "Files or folders (default: the results folders)");
    command.add_option("--by", o.by,
                       "Ranking keys, a comma list among deviation, co2, cost, export "
                       "(ascending, in this order; default deviation,co2,cost)");
    command.add_option("--json", o.json, "Write the records as JSON to FILE");
    command.add_option("--csv", o.csv, "Write the records as CSV to FILE");
    command.add_option("--html", o.html, "Write the report page to FILE");
    command.add_option("--lang", o.lang, "hu or en (default hu)");
    command.add_option("--config", o.config,
                       "The ppt.ini the contestants used (default: the built-in configuration)");
    // Both ends of the range are allowed.
    command.add_option("--threads", o.threads, "Threads (default: one per core)")
        ->check(CLI::Range(0, 256));
    command.footer(std::string(JuryFooter) + RankingRuleHelp());
}

// The order carries the all-or-none rule: check the options and targets, evaluate and rank, write
// every file output to its temporary file, then standard output, and rename last.
void RunJury(const JuryOptions& o, const StdoutWriter& writeStdout) {
    if (o.lang != "hu" && o.lang != "en") {
        throw UsageError("--lang: \"" + o.lang + "\" is not hu or en");
    }
    CheckOutputs(o);
    const std::vector<jury::SortKey> keys = jury::ParseSortKeys(o.by);
    const std::vector<std::pair<const char*, const std::optional<std::string>*>> outputs = {
        {"--json", &o.json}, {"--csv", &o.csv}, {"--html", &o.html}};
    // Any exception from here on destroys this object, which clears away the temporary files.
    StagedFiles files;
    // Targets are planned before the files are collected and evaluated, so an unusable one is
    // reported at once and not after a long batch.
    for (const auto& [option, file] : outputs) {
        if (*file && **file != "-") {
            files.Plan(option, **file);
        }
    }
    const std::vector<jury::Candidate> found = Collect(o);
    const jury::Context context(o.config, o.lang == "en" ? 1 : 0);

    std::vector<jury::Record> records;
    {
        // The inner block ends the bar's line before any output follows. The bar is passed by
        // reference because a copy would keep its own record of having been shown and could add a
        // second line break.
        ProgressBar bar;
        records = jury::EvaluateAll(context, found, o.threads, std::ref(bar));
    }
    // Must come before the outputs, which are all written from the same ranked records.
    jury::Rank(records, keys);

    std::string stdoutText;
    for (const auto& [option, file] : outputs) {
        if (!*file) {
            continue;
        }
        std::ostringstream text;
        // `file` points at a field of `o`, so comparing addresses tells which format is due.
        if (file == &o.json) {
            text << jury::RecordsJsonText(records);
        } else if (file == &o.csv) {
            jury::WriteCsv(text, records);
        } else {
            jury::WriteHtml(text, records, context.Strings(), context.LanguageIndex(), keys);
        }
        if (**file == "-") {
            // Held back until every file output is in its temporary file, so a failed write there
            // leaves standard output untouched.
            stdoutText = text.str();
        } else {
            files.Write(option, text.str());
        }
    }
    // Only when no output option is given; a lone --json FILE prints nothing to standard output.
    if (!o.json && !o.csv && !o.html) {
        std::ostringstream table;
        jury::WriteTable(table, records, context.Strings());
        stdoutText = table.str();
    }
    // A failure here, such as a closed pipe, throws before Commit, so the targets keep their old
    // contents.
    if (!stdoutText.empty() && !writeStdout(stdoutText)) {
        throw std::runtime_error(
            "standard output could not be written; no output file was written");
    }
    files.Commit();
}

}  // namespace powermix::cli
