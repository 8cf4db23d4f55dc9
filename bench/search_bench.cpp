// How fast the best-mix search runs: every legal mix of the built-in configuration for one
// day (about four million days), on the threads given, and one mix's day alone.
#include <benchmark/benchmark.h>

#include "mix_search.h"
#include "model_data.h"
#include "priority_list.h"

namespace {

using namespace powermix;

// The inputs a search needs, prepared once outside the timing. The constructor's order matters:
// the state is reset, then configured, and the search's base is derived last from the finished
// result.
struct Setup {
    Setup() {
        ResetState(configured);
        Configuration config = OpenConfiguration("/nonexistent", data::DefaultConfig);
        configured.AvDemand = ReadAvDemand(config);
        for (int k = 0; k < KindCount; ++k) {
            ConfigurePlant(configured.Plants[k], k, KindColours[k], config);
        }
        LoadProfiles(tables, BuiltinProfileTexts());
        std::array<std::string, KindCount> names;
        std::vector<std::string> entries;
        for (int k : FlexibleKinds(configured)) {
            entries.push_back(PriorityEntry(configured.Plants[k], names));
        }
        // The flexible kinds in the order FlexibleKinds gives them, used for both directions.
        settings.up = ReadPriorityOrder(entries);
        settings.down = settings.up;
        settings.randomDay = false;
        // A fixed day, with randomDay off, makes runs comparable. It is set before SearchBase
        // reads the state.
        configured.DayIndex = 103;
        base = search::SearchBase(configured);
    }
    SimState configured;
    SimState base;
    ProfileTables tables;
    StartSettings settings;
};

void BM_OneMixDay(benchmark::State& bench) {
    Setup s;
    // Made once and reused for every evaluation, so its construction is not timed.
    search::MixDay day(s.base, s.tables, s.settings);
    const search::Mix mix = {5, 4, 4, 10, 10, 3, 4};
    for (auto _ : bench) {
        benchmark::DoNotOptimize(day.Evaluate(mix));
    }
}
BENCHMARK(BM_OneMixDay)->Unit(benchmark::kMicrosecond);

void BM_WholeSearch(benchmark::State& bench) {
    Setup s;
    std::uint64_t mixes = 0;
    for (auto _ : bench) {
        // Fresh for every pass, so no count carries over from the one before.
        search::SearchProgress progress;
        search::SearchResult result = search::SearchBestMixes(
            s.base, s.tables, s.settings, static_cast<int>(bench.range(0)), progress);
        mixes = result.mixes;
        benchmark::DoNotOptimize(result.front.data());
    }
    bench.counters["mixes"] = static_cast<double>(mixes);
    // kIsRate divides by the elapsed time of all passes, hence the mixes of one pass times the
    // iterations.
    bench.counters["mixes_per_s"] =
        benchmark::Counter(static_cast<double>(mixes) * static_cast<double>(bench.iterations()),
                           benchmark::Counter::kIsRate);
}
// The argument is the number of threads. One pass is enough for so long a search, and wall-clock
// time makes the gain from a second thread visible.
BENCHMARK(BM_WholeSearch)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
