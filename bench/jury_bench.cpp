// The jury's speed: a generated competition of 1,000 contestants' results files evaluated
// (loading, day search, checks and replay), on every core and on one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "day_run.h"
#include "evaluate.h"
#include "results_file.h"
#include "saved_day.h"

namespace {

using namespace powermix;

// Random mixes within the limits, random lists, months and days; every tenth day cut short.
std::vector<std::string> GenerateCompetition(const jury::Context& context,
                                             const std::filesystem::path& folder, int count) {
    std::mt19937 random(2026);
    std::vector<std::string> paths;
    for (int c = 0; c < count; ++c) {
        SimState state = context.Base();
        for (int k = 0; k < KindCount; ++k) {
            Plant& p = state.Plants[k];
            p.NoOfUnits = std::uniform_int_distribution<int>(0, p.maxNumber)(random);
            while (SumInstalledCapacity(state) > state.CapacityLimit) {
                --p.NoOfUnits;
            }
        }
        RefreshModel(state);
        std::vector<int> flexible = {Coal, Gas, Hydro, Reserve};
        StartSettings settings;
        settings.up.fill(-1);
        settings.down.fill(-1);
        std::shuffle(flexible.begin(), flexible.end(), random);
        std::copy(flexible.begin(), flexible.end(), settings.up.begin());
        std::shuffle(flexible.begin(), flexible.end(), random);
        std::copy(flexible.begin(), flexible.end(), settings.down.begin());
        settings.month = random() % 2 ? Month::January : Month::August;
        settings.randomDay = true;
        DayRun run(state, context.Tables(), random);
        run.Start(settings);
        const int hours = c % 10 == 0 ? 1 + int(random() % 23) : 24;
        for (int h = 0; h < hours; ++h) {
            run.Hour();
        }
        if (!run.DayOver()) {
            run.Stop();
        }
        paths.push_back((folder / (std::to_string(1000 + c) + ".nrg")).string());
        WriteResultsFile(paths.back(), CaptureSavedDay(state, {}, {}));
    }
    return paths;
}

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
        replayed = std::size_t(std::count_if(records.begin(), records.end(), [](const auto& r) {
            return r.verdict == jury::Verdict::Replayed;
        }));
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(c.paths.size()));
    state.counters["replayed"] = double(replayed);
}
// 0: one thread per core.
BENCHMARK(BM_JuryCompetition)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
