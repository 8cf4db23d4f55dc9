// powermix-cli best: setting up the day as run does, searching, and printing the front.
#include "cli_best.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>
#include <iostream>

#include "best_mix_figures.h"
#include "cli_progress.h"
#include "numbers.h"
#include "priority_list.h"

namespace powermix::cli {

namespace {

using search::Figure;
using search::MixResult;

// Ctrl-C only raises the stop flag; the threads finish their chunk and the front is kept.
std::atomic<bool>* g_stop = nullptr;

extern "C" void StopSearch(int) {
    if (g_stop != nullptr) {
        g_stop->store(true);
    }
}

std::string BestOf(const search::SearchResult& result, const MixResult& r) {
    std::string names;
    const std::pair<Figure, const char*> figures[] = {
        {Figure::Deviation, "deviation"}, {Figure::Co2, "co2"}, {Figure::Cost, "cost"}};
    for (const auto& [figure, name] : figures) {
        if (&search::BestBy(result.front, figure) == &r) {
            names += names.empty() ? name : std::string(";") + name;
        }
    }
    return names;
}

search::SearchResult Search(const SimState& base, const ProfileTables& tables,
                            const StartSettings& settings, int threads) {
    search::SearchProgress progress;
    const std::uint64_t total = search::MixSpace(base).Combinations();
    g_stop = &progress.stop;
    auto previous = std::signal(SIGINT, StopSearch);
    auto running = std::async(std::launch::async, [&] {
        return search::SearchBestMixes(base, tables, settings, threads, progress);
    });
    if (isatty(STDERR_FILENO)) {
        ProgressBar bar(std::cerr, total);
        while (running.wait_for(std::chrono::milliseconds(250)) != std::future_status::ready) {
            bar.Show(progress.done.load());
        }
        bar.Finish(progress.done.load());
    }
    search::SearchResult result = running.get();
    std::signal(SIGINT, previous);
    g_stop = nullptr;
    return result;
}

}  // namespace

search::SearchResult RunBest(const BestOptions& options) {
    if (!options.day.day && !options.day.date) {
        throw UsageError("best: give the day with --day N or --date YYYY-MM-DD");
    }
    if (options.threads < 0) {
        throw UsageError("--threads: " + std::to_string(options.threads) + " is not 1 or more");
    }
    SimState state;
    ResetState(state);
    ProfileTables tables;
    PrepareState(state, tables, options.day);
    const DayLists lists = ChosenLists(state, options.day);
    StartSettings settings;
    settings.up = ReadPriorityOrder(lists.up);
    settings.down = ReadPriorityOrder(lists.down);
    settings.month = state.DayMonth;
    settings.randomDay = false;
    const SimState base = search::SearchBase(state);
    try {
        return Search(base, tables, settings,
                      options.threads > 0 ? options.threads : search::DefaultThreads());
    } catch (const std::invalid_argument& e) {
        throw UsageError(std::string("best: ") + e.what());
    }
}

nlohmann::ordered_json BestJson(const search::SearchResult& result) {
    nlohmann::ordered_json out;
    out["mixes"] = result.mixes;
    out["partial"] = result.partial;
    out["front"] = nlohmann::ordered_json::array();
    for (const MixResult& r : result.front) {
        out["front"].push_back(MixResultJson(r));
    }
    if (result.front.empty()) {
        out["best"] = {{"deviation", nullptr}, {"co2", nullptr}, {"cost", nullptr}};
    } else {
        out["best"] = {
            {"deviation", MixResultJson(search::BestBy(result.front, Figure::Deviation))},
            {"co2", MixResultJson(search::BestBy(result.front, Figure::Co2))},
            {"cost", MixResultJson(search::BestBy(result.front, Figure::Cost))}};
    }
    return out;
}

void WriteBestCsv(std::ostream& out, const search::SearchResult& result) {
    for (std::string_view name : KindNames) {
        out << name << ',';
    }
    out << "relative_deviation,co2_per_energy,unit_cost,best\n";
    for (const MixResult& r : result.front) {
        for (int n : r.units) {
            out << n << ',';
        }
        out << FormatShortest(r.figures.relative_deviation) << ','
            << FormatShortest(r.figures.co2_per_energy) << ','
            << FormatShortest(r.figures.unit_cost) << ',' << BestOf(result, r) << '\n';
    }
}

void WriteBestTable(std::ostream& out, const search::SearchResult& result) {
    out << result.mixes << " legal mixes evaluated"
        << (result.partial ? " (stopped early: the front of the mixes seen so far)" : "") << "; "
        << result.front.size() << " on the front\n\n";
    auto line = [&out](const std::string& label, const MixResult& r) {
        out << label;
        for (int n : r.units) {
            out << FormatInt(n, 8);
        }
        out << FormatFixed(r.figures.relative_deviation, 11, 3)
            << FormatFixed(r.figures.co2_per_energy, 11, 3)
            << FormatFixed(r.figures.unit_cost, 11, 3) << '\n';
    };
    out << "             ";
    for (std::string_view name : KindNames) {
        out << std::string(8 - name.size(), ' ') << name;
    }
    out << "   dev. (%)  CO2 t/GWh   cost $/MWh\n";
    if (result.front.empty()) {
        out << "(no mix produced any energy)\n";
        return;
    }
    line("best dev.    ", search::BestBy(result.front, Figure::Deviation));
    line("best CO2     ", search::BestBy(result.front, Figure::Co2));
    line("best cost    ", search::BestBy(result.front, Figure::Cost));
    out << '\n';
    for (const MixResult& r : result.front) {
        line("front        ", r);
    }
}

}  // namespace powermix::cli
