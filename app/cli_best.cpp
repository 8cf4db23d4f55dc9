// powermix-cli best: setting up the day as run does, searching, and printing the front.
#include "cli_best.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>
#include <iostream>

#include "best_mix_figures.h"
#include "cli_language.h"
#include "cli_progress.h"
#include "explain_text.h"
#include "numbers.h"
#include "priority_list.h"
#include "shown_figures.h"
#include "shown_number.h"
#include "text_width.h"

namespace powermix::cli {

namespace {

using search::MixResult;

// Ctrl-C only raises the stop flag; the threads finish their chunk and the front is kept.
std::atomic<bool>* g_stop = nullptr;

// Runs as a signal handler, at any moment and between any two instructions, so it does no more
// than set an atomic flag: printing, allocating or locking here could deadlock. The null check
// covers a signal that comes while no search has lent its flag.
extern "C" void StopSearch(int) {
    if (g_stop != nullptr) {
        g_stop->store(true);
    }
}

// The picks a mix can be: the three within the cap and the lowest deviation of all.
struct Pick {
    const char* code;  ///< in CSV and JSON
    int label;         ///< in the table
    // Not owned: points into the CappedFront or the optional given to Picks. The optional is empty
    // when there is no such mix, so test it before reading through both levels.
    const std::optional<MixResult>* mix;
};

// The order here is the order of the rows in the table and of the codes in a CSV field. The result
// keeps the addresses of both arguments, so they must outlive it; a temporary passed as
// `lowestDeviation` would leave a dangling pointer.
std::vector<Pick> Picks(const search::CappedFront& capped,
                        const std::optional<MixResult>& lowestDeviation) {
    return {{"co2", view::SBestMixLowestCo2, &capped.lowestCo2},
            {"cost", view::SBestMixLowestCost, &capped.lowestCost},
            {"balanced", view::SBestMixBalanced, &capped.balanced},
            {"deviation", view::SBestMixLowestDeviation, &lowestDeviation}};
}

// The picks `r` is, by code, joined by ";".
std::string PickCodes(const BestReport& report, const MixResult& r) {
    // Kept in a named local because Picks stores its address.
    const std::optional<MixResult> lowest = view::LowestDeviation(report.result);
    std::string codes;
    for (const Pick& pick : Picks(report.capped, lowest)) {
        // Mixes are matched by their unit counts, not by their figures, so two different mixes
        // that happen to have equal figures do not share a code.
        if (*pick.mix && (*pick.mix)->units == r.units) {
            // A mix that is both the lowest in CO2 and the balanced one gives "co2;balanced". The
            // semicolon keeps the codes in one CSV column.
            codes += (codes.empty() ? "" : ";") + std::string(pick.code);
        }
    }
    return codes;
}

// Runs the search on a second thread while this one draws the bar, and returns once the search has
// ended. `progress` is shared by the search, the bar and StopSearch. It is declared before the
// future, so if drawing throws, the future's destructor waits for the search while `progress`
// still exists.
search::SearchResult Search(const SimState& base, const ProfileTables& tables,
                            const StartSettings& settings, int threads) {
    search::SearchProgress progress;
    const std::uint64_t total = search::MixSpace(base).Combinations();
    // Set before the handler is installed, so a Ctrl-C right after that already finds the flag.
    g_stop = &progress.stop;
    auto previous = std::signal(SIGINT, StopSearch);
    auto running = std::async(std::launch::async, [&] {
        return search::SearchBestMixes(base, tables, settings, threads, progress);
    });
    // When stderr is redirected nothing is drawn, and the call of get() below does all the
    // waiting.
    if (isatty(STDERR_FILENO)) {
        ProgressBar bar(std::cerr, total);
        // The wait ends as soon as the search does, so a short search is not held up; a long one
        // redraws the bar about four times a second.
        while (running.wait_for(std::chrono::milliseconds(250)) != std::future_status::ready) {
            bar.Show(progress.done.load());
        }
        // The count is read again because the one last drawn can be a quarter of a second old.
        bar.Finish(progress.done.load());
    }
    // Also rethrows here what the search threw on its own thread; RunBest catches
    // std::invalid_argument from it.
    search::SearchResult result = running.get();
    std::signal(SIGINT, previous);
    g_stop = nullptr;
    return result;
}

// The option is kept as typed until here, so the error can quote the user's own text. Without the
// option the search's default cap applies.
double MaxDeviationOf(const BestOptions& options) {
    if (!options.maxDeviation) {
        return search::DefaultMaxDeviation;
    }
    const std::optional<double> cap = search::ParseMaxDeviation(*options.maxDeviation);
    if (!cap) {
        throw UsageError("--max-deviation: \"" + *options.maxDeviation +
                         "\" is not a number of percent, 0 or more");
    }
    return *cap;
}

// The kinds of a list by the names `nameOf` gives them.
template <typename NameOf>
std::vector<std::string> Names(const PriorityList& list, NameOf nameOf) {
    std::vector<std::string> names;
    for (int k : list) {
        // Negative entries fill the places after the last kind and are skipped, so 4, 1, −1 gives
        // the names of kinds 4 and 1 in that order. The test also keeps `nameOf` from being asked
        // for index −1.
        if (k >= 0) {
            names.push_back(nameOf(k));
        }
    }
    return names;
}

// For the table only: the names follow the language of `strings`. A list without kinds gives an
// empty text.
std::string LocalNames(const PriorityList& list, const StringTable& strings) {
    std::string text;
    for (const std::string& name :
         Names(list, [&strings](int k) { return strings.LocalKindName(k); })) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// For JSON: KindNames does not depend on --lang, so scripts read the same names whatever the
// language.
std::vector<std::string> FixedNames(const PriorityList& list) {
    return Names(list, [](int k) { return std::string(KindNames[k]); });
}

// The head and both notes of WriteBestTable take the cap from here, so it reads the same in all
// three.
std::string CapText(double cap) {
    return FormatShortest(cap);
}

void WriteHead(std::ostream& out, const BestReport& report, const StringTable& strings) {
    const BestSubject& s = report.subject;
    auto text = [&strings](int number, const std::vector<std::string>& arguments) {
        return FillIn(strings.LangString(number), arguments);
    };
    const std::string month = strings.LangString(s.month == Month::January ? view::SBestMixJanuary
                                                                           : view::SBestMixAugust);
    out << text(view::SBestMixDayHead, {s.date, month, std::to_string(s.row)}) << '\n'
        << text(view::SBestMixUpList, {LocalNames(s.up, strings)}) << '\n'
        << text(view::SBestMixDownList, {LocalNames(s.down, strings)}) << '\n';
    const ConfigurationInUse& c = s.configuration;
    // An empty name means that no file was read. With a file, `builtIn` tells whether the plants
    // still came from the built-in configuration.
    if (c.fileName.empty()) {
        out << strings.LangString(view::SBestMixBuiltinConfig) << '\n';
    } else {
        out << text(c.builtIn ? view::SBestMixConfigFilePlantsBuiltin : view::SBestMixConfigFile,
                    {c.fileName})
            << '\n';
    }
    // The arguments go by position: mixes counted, size of the whole front, the cap, and front
    // mixes within the cap. A translated string must number its places to match.
    out << text(view::SBestMixCountedWithCap,
                {FormatInt(static_cast<long long>(report.result.mixes)),
                 FormatInt(static_cast<long long>(report.result.front.size())),
                 CapText(report.capped.maxDeviation),
                 FormatInt(static_cast<long long>(report.capped.members.size()))})
        << '\n';
    out << view::SearchTimeText(strings, report.time) << '\n';
    if (report.result.partial) {
        out << strings.LangString(view::SBestMixPartial) << '\n';
    }
}

// The column widths, 8 for each kind and then 11, 11 and 12, repeat those of the heading in
// WriteBestTable; change both together. The label comes last so that its length cannot shift a
// column.
void WriteMixLine(std::ostream& out, const MixResult& r, const std::string& label,
                  const std::string& word) {
    for (int n : r.units) {
        out << FormatInt(n, 8);
    }
    out << ShownFigure(r.figures.relative_deviation, 11, DeviationDecimals, word)
        << ShownFigure(r.figures.co2_per_energy, 11, Co2Decimals, word)
        << ShownFigure(r.figures.unit_cost, 12, CostDecimals, word);
    out << (label.empty() ? "" : "   " + label) << '\n';
}

}  // namespace

BestReport RunBest(const BestOptions& options) {
    // PrepareState would fall back to row 0 of the month; here the day has to be named.
    if (!options.day.day && !options.day.date) {
        throw UsageError("best: give the day with --day N or --date YYYY-MM-DD");
    }
    // 0 passes, since it stands for the default number of threads chosen below.
    if (options.threads < 0) {
        throw UsageError("--threads: " + std::to_string(options.threads) + " is not 1 or more");
    }
    // Needed only after the search, but read now so that a mistyped cap does not cost a finished
    // search.
    const double cap = MaxDeviationOf(options);
    LanguageTable(options.lang);  // a bad --lang stops before the search
    SimState state;
    ResetState(state);
    ProfileTables tables;
    BestReport report;
    // PrepareState and not SetUpDay: the --units, --power and --manual settings are not applied,
    // as the unit counts are what the search varies.
    report.subject.configuration = PrepareState(state, tables, options.day);
    const DayLists lists = ChosenLists(state, options.day);
    report.subject.up = ReadPriorityOrder(lists.up);
    report.subject.down = ReadPriorityOrder(lists.down);
    report.subject.month = state.DayMonth;
    report.subject.row = state.DayIndex;
    report.subject.date = IsoDate(state.TodaySolar.Date);
    StartSettings settings;
    settings.up = report.subject.up;
    settings.down = report.subject.down;
    settings.month = state.DayMonth;
    settings.randomDay = false;
    // Taken once the day is in place, because it is made from `state`.
    const SimState base = search::SearchBase(state);
    report.time.threads = options.threads > 0 ? options.threads : search::DefaultThreads();
    try {
        // The steady clock keeps the measured time right if the system clock is set during a long
        // search.
        const auto start = std::chrono::steady_clock::now();
        report.result = Search(base, tables, settings, report.time.threads);
        report.time.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } catch (const std::invalid_argument& e) {
        throw UsageError(std::string("best: ") + e.what());
    }
    // The cap is applied afterwards to a front found without it, so the report can give both the
    // size of the whole front and the members within the cap.
    report.capped = search::CapFront(report.result.front, cap);
    return report;
}

nlohmann::ordered_json BestJson(const BestReport& report) {
    const BestSubject& s = report.subject;
    nlohmann::ordered_json out;
    out["day"] = {{"date", s.date},
                  {"row", s.row},
                  {"month", MonthCode(s.month)},
                  {"up", FixedNames(s.up)},
                  {"down", FixedNames(s.down)}};
    // "file" is null when no file was read. Both branches are spelled out as JSON values because
    // the conditional needs one common type.
    out["configuration"] = {{"file", s.configuration.fileName.empty()
                                         ? nlohmann::ordered_json(nullptr)
                                         : nlohmann::ordered_json(s.configuration.fileName)},
                            {"builtin", s.configuration.builtIn}};
    out["mixes"] = report.result.mixes;
    out["partial"] = report.result.partial;
    // Counts the whole front, so it can be larger than the length of "front", which holds only the
    // members within the cap.
    out["front_size"] = report.result.front.size();
    out["max_deviation"] = report.capped.maxDeviation;
    // Created as an array first, so that a front with no member within the cap is written as []
    // and not as null.
    out["front"] = nlohmann::ordered_json::array();
    for (const MixResult& r : report.capped.members) {
        out["front"].push_back(view::MixResultJson(r));
    }
    out["picks"] = {{"co2", view::MixResultJson(report.capped.lowestCo2)},
                    {"cost", view::MixResultJson(report.capped.lowestCost)},
                    {"balanced", view::MixResultJson(report.capped.balanced)}};
    // Stands outside "picks" because it is taken from the whole result and may lie above the cap.
    out["lowest_deviation"] = view::MixResultJson(view::LowestDeviation(report.result));
    return out;
}

// The column names and the row fields must stay in step: kinds in KindNames order, three figures,
// then the codes. With no mix within the cap only the heading line is written.
void WriteBestCsv(std::ostream& out, const BestReport& report) {
    for (std::string_view name : KindNames) {
        out << name << ',';
    }
    out << "relative_deviation,co2_per_energy,unit_cost,best\n";
    for (const MixResult& r : report.capped.members) {
        for (int n : r.units) {
            out << n << ',';
        }
        out << WrittenFigure(r.figures.relative_deviation) << ','
            << WrittenFigure(r.figures.co2_per_energy) << ',' << WrittenFigure(r.figures.unit_cost)
            << ',' << PickCodes(report, r) << '\n';
    }
}

void WriteBestTable(std::ostream& out, const BestReport& report, const StringTable& strings) {
    WriteHead(out, report, strings);
    out << '\n';
    for (int k = 0; k < KindCount; ++k) {
        out << PadLeft(strings.LocalKindName(k), 8);
    }
    out << PadLeft(strings.LangString(view::SBestMixDeviationHead), 11)
        << PadLeft(strings.LangString(view::SBestMixCo2Head), 11)
        << PadLeft(strings.LangString(view::SBestMixCostHead), 12) << '\n';
    const std::optional<MixResult> lowest = view::LowestDeviation(report.result);
    // Without a lowest deviation there is no mix to show, so a note ends the table under its
    // heading.
    if (!lowest) {
        out << strings.LangString(view::SBestMixNoEnergy) << '\n';
        return;
    }
    const search::CappedFront& capped = report.capped;
    const std::string word = NoFigureWord(strings);
    for (const Pick& pick : Picks(capped, lowest)) {
        // Picks within the cap may be missing while the lowest deviation is still shown, even when
        // it exceeds the cap.
        if (*pick.mix) {
            WriteMixLine(out, **pick.mix, strings.LangString(pick.label), word);
        }
    }
    // Gives the cap together with the lowest deviation found, so the reader sees how far the cap
    // would have to rise to let a mix in.
    if (capped.members.empty()) {
        out << FillIn(strings.LangString(view::SBestMixNoneWithin),
                      {CapText(capped.maxDeviation),
                       FormatShown(lowest->figures.relative_deviation, 0, DeviationDecimals)})
            << '\n';
        return;
    }
    out << '\n'
        << FillIn(strings.LangString(view::SBestMixWithin), {CapText(capped.maxDeviation)}) << '\n';
    for (const MixResult& r : capped.members) {
        WriteMixLine(out, r, {}, word);
    }
}

}  // namespace powermix::cli
