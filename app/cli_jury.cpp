// The jury command: collect the files, evaluate them on all cores, rank, and write the outputs.
#include "cli_jury.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <sstream>

#include "cli_day.h"
#include "cli_platform.h"
#include "collect.h"
#include "evaluate.h"
#include "file_io.h"
#include "numbers.h"
#include "ranking.h"
#include "report.h"

namespace powermix::cli {

namespace {

constexpr const char* JuryFooter =
    "PATH: files (\".nrg\" results files, \".txt\" results text files, any other name a jury "
    "state file) or folders, searched recursively for *.nrg. Without PATH: the results folders "
    "where the window saves them (beside the program, or the user's data folder for an "
    "installed program). FILE \"-\" is standard output; without --json, --csv or --html an "
    "aligned table goes to standard output. A file that cannot be read is listed as "
    "unreadable and never stops the batch. Outputs are written through a temporary file.";

// A bar on a terminal once the batch has run for a second: count, rate and time left.
class ProgressBar {
  public:
    ProgressBar() : m_terminal(::isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() {
        if (m_shown) {
            std::cerr << '\n';
        }
    }

    void operator()(std::size_t done, std::size_t total) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        if (!m_terminal || seconds < 1.0 || total == 0) {
            return;
        }
        m_shown = true;
        constexpr int Width = 30;
        const int filled = int(Width * double(done) / double(total));
        const double rate = double(done) / seconds;
        const long left = rate > 0 ? long((double(total - done) / rate) + 0.5) : 0;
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

void Emit(const std::optional<std::string>& file, const std::string& text,
          std::string& stdoutText) {
    if (!file) {
        return;
    }
    if (*file == "-") {
        stdoutText += text;
    } else {
        ReplaceFile(*file, text);
    }
}

}  // namespace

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
    command.add_option("--threads", o.threads, "Threads (default: one per core)")
        ->check(CLI::Range(0, 256));
    command.footer(JuryFooter);
}

void RunJury(const JuryOptions& o) {
    if (o.lang != "hu" && o.lang != "en") {
        throw UsageError("--lang: \"" + o.lang + "\" is not hu or en");
    }
    const std::vector<jury::SortKey> keys = jury::ParseSortKeys(o.by);
    const std::vector<std::string> files = jury::CollectFiles(
        o.paths.empty() ? jury::ResultsFolders(LocateProgramFiles(CliProgramFolders()).ResultsDir)
                        : o.paths);
    const jury::Context context(o.config, o.lang == "en" ? 1 : 0);

    std::vector<jury::Record> records;
    {
        ProgressBar bar;
        records = jury::EvaluateAll(context, files, o.threads, std::ref(bar));
    }
    jury::Rank(records, keys);

    std::string stdoutText;
    if (o.json) {
        Emit(o.json, jury::RecordsJson(records).dump(2) + "\n", stdoutText);
    }
    if (o.csv) {
        std::ostringstream csv;
        jury::WriteCsv(csv, records);
        Emit(o.csv, csv.str(), stdoutText);
    }
    if (o.html) {
        std::ostringstream html;
        jury::WriteHtml(html, records, context.Strings(), context.LanguageIndex());
        Emit(o.html, html.str(), stdoutText);
    }
    if (!o.json && !o.csv && !o.html) {
        std::ostringstream table;
        jury::WriteTable(table, records, context.Strings());
        stdoutText = table.str();
    }
    std::cout << stdoutText;
}

}  // namespace powermix::cli
