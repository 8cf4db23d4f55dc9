// The subcommands, their options, their help and footers.
#include "cli_parser.h"

#include "hourly_csv.h"

namespace powermix::cli {

namespace {

// Builds the command line: the CommandLine constructor creates the five subcommands and passes
// each, with the structures it fills, to a function that adds its options. Each option is bound by
// reference to a field, so nothing is read here; the values appear in the fields when main calls
// parse. Options that several commands share are added by AddDayOptions, AddSetUpOptions and
// AddListOption, which keeps their names and help the same everywhere. Combinations that make no
// sense are refused by the excludes and needs links between options. The footers are plain help
// text and must be changed by hand when the behaviour they describe changes.
constexpr const char* RunFooter =
    "--save-results FILE.nrg writes the day's results file and --save-jury FILE its jury state "
    "file, as the window's save writes them, with every chart row checked; an existing jury "
    "file is updated key by key. The picture of the window (.bmp) that the window's save adds "
    "is not written: there is no window. A file is written through a temporary file, so a "
    "save that fails leaves any old file as it was. The day is still printed on stdout.\n"
    "--explain prints, before the table, a summary of the day and why each hour went as it did "
    "in sentences of --lang; with --json it adds the array \"explain\", one object per hour "
    "run: demand, wind, solar, imbalance_before, imbalance_after (demand minus production; GW), "
    "stored_energy (GWh), and per plant its output and change (GW; the storage plant's from 0, "
    "as it starts every hour idle), the reason as a code word (weather, "
    "no_units, no_flexibility, auto_off, by_hand, not_needed, not_listed, raised, lowered, "
    "upper_limit, lower_limit, ramp_limit, store_empty, store_full), the list it was regulated "
    "along (up, down or null) and its place there (1-based or null); and the object "
    "\"explain_summary\": hours_run, missed_hours (hour, imbalance, limits, and the kinds "
    "behind them: ramp_limited, not_listed, auto_off), missing and too_much (GWh), main_kind "
    "and main_share (GWh).\n"
    "A kind left out of --up or --down is never moved along that list: it keeps its output "
    "(the storage plant stays idle). An empty list is refused.\n"
    "--csv prints one row per hour (date, hour, demand, each kind's output, stored energy, "
    "production, the hour's deviation; MW, stored energy in MWh) and a row of totals (MWh), "
    "headed in --lang, every number rounded to three decimals: the same bytes as the window's "
    "export and the page's download in the same dialect. --csv-dialect plain (the default) "
    "separates fields with \",\" and writes \".\" as the decimal point; --csv-dialect excel, "
    "for a spreadsheet set up for Hungarian, separates them with \";\", writes \",\" as the "
    "decimal point and starts with a UTF-8 byte-order mark.";

// Two promises here are kept by main: it prints the loaded state through DayText with JSON
// switched on, and it turns an exception from the loading into a message on stderr with exit code
// 2.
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

// A CLI11 validator answers with an empty string for a good value and with the error message for a
// bad one. The test is the same ParseCsvDialect that main later uses to get the dialect, so both
// accept the same names, but the message lists them by hand and needs an edit when a dialect is
// added. The empty description adds nothing to the option's help.
CLI::Validator CsvDialectCheck() {
    return CLI::Validator(
        [](const std::string& name) {
            return ParseCsvDialect(name) ? std::string() : "\"" + name + "\" is not plain or excel";
        },
        "");
}

// A priority list option: KIND,... top first. An empty value is refused rather than read as
// "the default list", which it would otherwise silently become.
void AddListOption(CLI::App& command, const std::string& name,
                   std::optional<std::vector<std::string>>& list, const std::string& help) {
    // The comma splits a value such as A,B into the entries A and B, in the order given, which is
    // the order of priority. The optional stays without a value when the option is absent, and
    // that is how a default list is told from a given one. The check looks only for emptiness; an
    // unknown kind passes the parser.
    command.add_option(name, list, help)
        ->delimiter(',')
        ->check(
            [](const std::string& value) {
                return value.empty() ? std::string("the list is empty: name at least one kind")
                                     : std::string();
            },
            "KIND");
}

// Shared by run, show and best; season has no single day and does not use it. The defaults named
// in the help are plain text, not read from the fields, so a changed default in RunOptions needs
// the same change here.
void AddDayOptions(CLI::App& command, RunOptions& o) {
    command.add_option("--config", o.configFile,
                       "Configuration file (default: the first ppt.ini beside the program, in "
                       "the user's configuration folder or in /etc/powermix, else the built-in "
                       "configuration)");
    command.add_option("--month", o.month, "jan or aug (default aug)");
    // The rows count from 0, so the 310 days of a month over ten years (10 times 31) end at row
    // 309. The parser only converts the number; the range stands in the help and is not enforced
    // by this call.
    auto* day = command.add_option("--day", o.day, "Row of the day, 0..309 (default 0)");
    auto* date = command.add_option("--date", o.date, "The day as YYYY-MM-DD");
    // One exclusion is enough, as CLI11 applies it in both directions. --month is left out of it
    // and may stand beside either option.
    day->excludes(date);
}

// What the day starts with besides the day itself: units, outputs, automatic control, lists.
void AddSetUpOptions(CLI::App& command, RunOptions& o) {
    // The delimiter lets one argument carry several entries: A=2,B=1 arrives as A=2 and B=1. The
    // same holds for --power and --manual below.
    command.add_option("--units", o.units, "KIND=N,... units built")->delimiter(',');
    command.add_option("--power", o.power, "KIND=GW,... output set by hand before the run")
        ->delimiter(',');
    command.add_option("--manual", o.manual, "KIND,... kinds without automatic regulation")
        ->delimiter(',');
    AddListOption(command, "--up", o.up, "KIND,... list for too little energy");
    AddListOption(command, "--down", o.down, "KIND,... list for too much energy");
}

// The order of the calls matters: AddDayOptions comes first because --random names two of its
// options. The flags are linked so that --json and --csv cannot meet, --csv-dialect needs --csv,
// and --explain goes with JSON or the table but not with CSV.
void AddRunOptions(CLI::App& run, RunOptions& o, SaveOptions& save, PrintOptions& printing) {
    AddDayOptions(run, o);
    auto* random = run.add_flag("--random", o.random, "A random working day");
    // A seed without --random is refused instead of being silently ignored.
    run.add_option("--seed", o.seed, "Seed of the random day")->needs(random);
    // Excluding by name looks the option up at once, and CLI11 throws when it is not there yet, so
    // this must follow AddDayOptions. --month is not excluded, so a random day can still be asked
    // for in a given month.
    random->excludes("--day")->excludes("--date");
    AddSetUpOptions(run, o);
    run.add_option("--hours", o.hours, "Hours to simulate, 1..24 (default 24)");
    auto* jsonFlag = run.add_flag("--json", printing.json, "Print the day as JSON");
    auto* csvFlag = run.add_flag("--csv", printing.csv, "Print the hourly table as CSV");
    jsonFlag->excludes(csvFlag);
    run.add_option("--csv-dialect", printing.csvDialect,
                   "plain or excel: the CSV's separators and decimal point (default plain)")
        ->check(CsvDialectCheck())
        ->needs(csvFlag);
    run.add_flag("--explain", o.explain, "Why each hour went as it did")->excludes(csvFlag);
    // Not tied to another option, so it is also accepted where the output has no translated text,
    // as with plain --json.
    run.add_option("--lang", printing.lang,
                   "hu or en: the language of --explain and --csv (default en)");
    // The two save options are independent: either, both or neither may be given. The .nrg ending
    // is not tested by the parser; main calls CheckSaveNames before the day runs.
    run.add_option("--save-results", save.resultsFile,
                   "Write the results file of the day (name ending in .nrg)");
    run.add_option("--save-jury", save.juryFile, "Write the jury state file of the day");
    run.footer(RunFooter);
}

// A name without dashes makes FILE a positional argument, and required turns its absence into a
// parse error. The day options are offered too because a results or jury file does not hold the
// day.
void AddShowOptions(CLI::App& show, RunOptions& o, std::string& file) {
    show.add_option("FILE", file, "A results file, results text file or jury state file")
        ->required();
    AddDayOptions(show, o);
    show.footer(ShowFooter);
}

// The exit code 130 given at the end is set in main, from the partial mark of the result, and the
// cap's default is repeated in the help of --max-deviation; keep these in step.
constexpr const char* BestFooter =
    "Every legal mix is run through the same day as run computes it: each kind from 0 to "
    "its maxNumber units with the installed capacity within the limit, the storage plant "
    "from 0 to its maxNumber, every plant on automatic control, outputs as a freshly started "
    "program has them. The front holds the mixes that no other mix matches on all three "
    "figures (relative deviation, CO2 production, electricity price) while beating it on one, "
    "the figures compared as they are shown: the deviation to 0.001 %, CO2 and price to 0.01, "
    "as the jury ranks them. Mixes that show the same three figures all stay on the front, "
    "ordered by their units. Mixes that produce nothing are left out.\n"
    "The picks are made within --max-deviation: the mix with the lowest CO2, the one with "
    "the lowest electricity price, and a balanced one, nearest the lowest of every figure "
    "once each is scaled from its lowest to its highest value within the cap. Only the front "
    "within the "
    "cap is listed (a large cap lists it whole); the lowest deviation of the whole front is "
    "shown too. The output names the day, the lists and the configuration. Units are keyed "
    "by the kinds' fixed names.\n"
    "On a terminal a progress bar is drawn on stderr. Ctrl-C stops the search: the mixes are "
    "visited in an order that spreads over every kind's units, so the front of the mixes seen "
    "so far is a fair sample; it is printed, marked partial, and the exit code is 130.";

// The day options fill the RunOptions nested in o. From the set-up only the two lists are offered:
// the units are what the search varies, and every plant runs on automatic control, so --units,
// --power and --manual would have no place.
void AddBestOptions(CLI::App& best, BestOptions& o) {
    AddDayOptions(best, o.day);
    AddListOption(best, "--up", o.day.up, "KIND,... list for too little energy");
    AddListOption(best, "--down", o.day.down, "KIND,... list for too much energy");
    best.add_option("--threads", o.threads, "Threads to share the work (default: one per core)");
    best.add_option("--max-deviation", o.maxDeviation,
                    "PCT: the picks and the listed front within this relative deviation "
                    "(default 1)");
    best.add_option("--lang", o.lang, "hu or en: the language of the table (default en)");
    auto* jsonFlag = best.add_flag("--json", o.json, "Print the result as JSON");
    auto* csvFlag = best.add_flag("--csv", o.csv, "Print the front as CSV");
    jsonFlag->excludes(csvFlag);
    best.footer(BestFooter);
}

// The day counts follow from the calendar: January and August have 31 days each, so the ten years
// 2007 to 2016 give 310 days for one month and 620 for both.
constexpr const char* SeasonFooter =
    "The day set up as run sets it (--config, --units, --power, --manual, --up, --down) runs "
    "on every day of the month, 310 days from 2007 to 2016, or of both months (620 days), "
    "each day from the same start through the same day as run computes it. Printed: the "
    "minimum, lower quartile, median, mean, upper quartile and maximum of the relative "
    "deviation, CO2 production and electricity price, the best and worst day of each and the days "
    "within 1 % deviation. Quartiles interpolate linearly between the two nearest sorted "
    "values. Days are compared by their figures as shown (deviation to 0.001 %, the others "
    "to 0.01); among equal ones the earliest date is best or worst. Days that produce "
    "nothing have no CO2 production and no electricity price and are left out of those two.\n"
    "--json adds the histogram of the deviation and every day's figures; --csv prints one "
    "line per day (date, month, row, the three figures), headed in --lang.";

// --config and --month are added here and not through AddDayOptions, because that would also bring
// --day and --date, and because the month goes to o.month, which takes "both" as well. The set-up
// options are those of run, so a day tried there can be repeated over the season with the same
// arguments.
void AddSeasonOptions(CLI::App& season, SeasonOptions& o) {
    season.add_option("--config", o.setup.configFile, "Configuration file (default: as for run)");
    season.add_option("--month", o.month, "jan, aug or both (default aug)");
    AddSetUpOptions(season, o.setup);
    auto* jsonFlag = season.add_flag("--json", o.json, "Print the statistics and days as JSON");
    auto* csvFlag = season.add_flag("--csv", o.csv, "Print every day's figures as CSV");
    jsonFlag->excludes(csvFlag);
    season.add_option("--lang", o.lang,
                      "hu or en: the language of the table and --csv "
                      "(default en)");
    season.footer(SeasonFooter);
}

}  // namespace

// The body runs after every member has been constructed, so the options bind to live fields. run
// and show each get a RunOptions of their own, so the options of one cannot reach the other. The
// subcommand pointers belong to app and stay valid as long as this object does; main asks them
// which command was parsed.
CommandLine::CommandLine()
    // A fixed name, so that the usage line reads the same wherever the program lies.
    : app("powermix-cli: one day of the electricity system, without a window", "powermix-cli") {
    // Exactly one subcommand: none or two make the parse throw, and main relies on this when it
    // takes show as the last remaining case.
    app.require_subcommand(1);
    // The flag ends the parse with an exception that carries this text; main prints it and adds
    // the line end.
    app.set_version_flag("--version", std::string("powermix-cli ") + POWERMIX_VERSION);
    run = app.add_subcommand("run", "Run a day and print it");
    AddRunOptions(*run, runOptions, save, printing);
    show = app.add_subcommand("show", "Load a saved file and print it as JSON");
    AddShowOptions(*show, showOptions, showFile);
    jury = app.add_subcommand("jury", "Evaluate, verify and rank saved results");
    AddJuryOptions(*jury, juryOptions);
    best = app.add_subcommand("best", "Run every legal mix of a day and print the best ones");
    AddBestOptions(*best, bestOptions);
    season = app.add_subcommand("season",
                                "Run the set-up on every day of a month and print the "
                                "spread of its figures");
    AddSeasonOptions(*season, seasonOptions);
}

}  // namespace powermix::cli
