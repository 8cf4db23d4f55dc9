// The jury's speed: a generated competition of 1,000 contestants' results files evaluated
// (loading, day search, checks and replay), on every core and on one; and its outputs written:
// the JSON and the HTML report of those 1,000 records, and the report of 10,000.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "day_run.h"
#include "evaluate.h"
#include "ranking.h"
#include "report.h"
#include "results_file.h"
#include "saved_day.h"
#include "texts.h"

namespace {

using namespace powermix;

// Random mixes within the limits, random lists, months and days; every tenth day cut short.
std::vector<std::string> GenerateCompetition(const jury::Context& context,
                                             const std::filesystem::path& folder, int count) {
    // A fixed seed, and one generator for every draw, so repeated runs of the same build measure
    // the same competition. Adding or moving a draw changes all the contestants after it.
    std::mt19937 random(2026);
    std::vector<std::string> paths;
    for (int c = 0; c < count; ++c) {
        SimState state = context.Base();
        for (int k = 0; k < KindCount; ++k) {
            Plant& p = state.Plants[k];
            p.NoOfUnits = std::uniform_int_distribution<int>(0, p.maxNumber)(random);
            // Trims only the kind just drawn, one unit at a time, until the mix fits the capacity
            // limit. Kinds drawn earlier keep their units, so the later ones bear the cuts.
            while (SumInstalledCapacity(state) > state.CapacityLimit) {
                --p.NoOfUnits;
            }
        }
        RefreshModel(state);
        std::vector<int> flexible = {Coal, Gas, Hydro, Reserve};
        StartSettings settings;
        // Only the four flexible kinds are ordered; -1 marks the places of the list that they
        // leave unused.
        settings.up.fill(-1);
        settings.down.fill(-1);
        std::shuffle(flexible.begin(), flexible.end(), random);
        std::copy(flexible.begin(), flexible.end(), settings.up.begin());
        // Shuffled again so that the down list is drawn separately from the up list.
        std::shuffle(flexible.begin(), flexible.end(), random);
        std::copy(flexible.begin(), flexible.end(), settings.down.begin());
        settings.month = random() % 2 ? Month::January : Month::August;
        settings.randomDay = true;
        DayRun run(state, context.Tables(), random);
        run.Start(settings);
        // Contestants 0, 10, 20 and so on stop early: random() % 23 is 0 to 22, so they run 1 to
        // 23 hours, never the full 24. Of 1,000 contestants, 100 are cut short.
        const int hours = c % 10 == 0 ? 1 + int(random() % 23) : 24;
        for (int h = 0; h < hours; ++h) {
            run.Hour();
        }
        // A day that ran its 24 hours has ended by itself; only a shortened one needs stopping
        // before it is saved.
        if (!run.DayOver()) {
            run.Stop();
        }
        // The file names count up from 1000, so 1,000 contestants get 1000.nrg to 1999.nrg.
        paths.push_back((folder / (std::to_string(1000 + c) + ".nrg")).string());
        WriteResultsFile(paths.back(), CaptureSavedDay(state, {}, {}));
    }
    return paths;
}

// Owns the generated files for as long as it lives. The context and the folder are initialised
// before the constructor's body, which needs both. The process ID in the folder's name keeps two
// benchmarks running at once from deleting each other's files.
struct Competition {
    jury::Context context{std::nullopt, 1};
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("powermix_jury_bench_" + std::to_string(getpid()));
    std::vector<std::string> paths;
    Competition() {
        std::filesystem::create_directories(folder);
        paths = GenerateCompetition(context, folder, 1000);
    }
    ~Competition() { std::filesystem::remove_all(folder); }
};

// Built on the first call and shared by every benchmark here, since generating the files is
// costly. Callers fetch it before their timing loop, and the folder is removed when the program
// ends.
Competition& Shared() {
    static Competition competition;
    return competition;
}

void BM_JuryCompetition(benchmark::State& state) {
    Competition& c = Shared();
    const int threads = int(state.range(0));
    std::size_t replayed = 0;
    for (auto _ : state) {
        const auto records = jury::EvaluateAll(c.context, c.paths, threads);
        // Counted inside the timed loop, at little cost beside the evaluation. The counter reports
        // the last pass, and shows how many contestants got as far as a replay.
        replayed = std::size_t(std::count_if(records.begin(), records.end(), [](const auto& r) {
            return r.verdict == jury::Verdict::Replayed;
        }));
        benchmark::DoNotOptimize(records.data());
    }
    // One item is one contestant, so the reported rate reads as contestants per second.
    state.SetItemsProcessed(state.iterations() * std::int64_t(c.paths.size()));
    state.counters["replayed"] = double(replayed);
}
// 0: one thread per core.
BENCHMARK(BM_JuryCompetition)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The evaluated competition, ranked, repeated under new IDs up to `count` records.
const std::vector<jury::Record>& Ranked(std::size_t count) {
    // Kept between calls because the library may call a benchmark function several times. A
    // std::map does not move its elements on insertion, so a reference returned for 1,000 records
    // stays valid when 10,000 are added.
    static std::map<std::size_t, std::vector<jury::Record>> made;
    auto& records = made[count];
    if (records.empty()) {
        Competition& c = Shared();
        const auto evaluated = jury::EvaluateAll(c.context, c.paths, 0);
        // Repeats the evaluated records in turn: with 1,000 evaluated and a count of 10,000, each
        // appears ten times, under the IDs 10000 to 19999.
        for (std::size_t i = 0; i < count; ++i) {
            records.push_back(evaluated[i % evaluated.size()]);
            records.back().id = std::to_string(10000 + i);
        }
        jury::Rank(records, jury::ParseSortKeys("deviation,co2,cost"));
    }
    return records;
}

// The outputs as the CLI makes them: the whole text in memory before it goes to its file.
void BM_JuryJson(benchmark::State& state) {
    const auto& records = Ranked(std::size_t(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The text is built anew in each pass, so both forming the JSON and serialising it are
        // timed.
        const std::string text = jury::RecordsJson(records).dump(2) + "\n";
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes_per_record"] = double(bytes) / double(state.range(0));
}
BENCHMARK(BM_JuryJson)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JuryHtml(benchmark::State& state) {
    const auto& records = Ranked(std::size_t(state.range(0)));
    // Loaded before the loop, so the language table is not part of the measured time.
    const StringTable strings = jury::LanguageTable(1);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        jury::WriteHtml(out, records, strings, 1);
        const std::string text = out.str();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes_per_record"] = double(bytes) / double(state.range(0));
    state.counters["MB"] = double(bytes) / 1e6;
}
// Two sizes ten times apart show whether the time and the bytes per record hold steady as the
// report grows.
BENCHMARK(BM_JuryHtml)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
