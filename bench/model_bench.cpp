// How fast the model simulates: one hour's dispatch and a whole day with its refreshes.
#include <benchmark/benchmark.h>

#include "day_run.h"
#include "dispatch.h"
#include "model_data.h"
#include "priority_list.h"

namespace {

using namespace powermix;

struct Fixture {
    Fixture() {
        ResetState(state);
        Configuration config = OpenConfiguration("/nonexistent", data::DefaultConfig);
        state.AvDemand = ReadAvDemand(config);
        const int units[] = {5, 4, 4, 10, 10, 3, 4};
        for (int k = 0; k < KindCount; ++k) {
            ConfigurePlant(state.Plants[k], k, KindColours[k], config);
            state.Plants[k].NoOfUnits = units[k];
        }
        LoadProfiles(tables, BuiltinProfileTexts());
        std::array<std::string, KindCount> names;
        std::vector<std::string> entries;
        for (int k : FlexibleKinds(state)) {
            entries.push_back(PriorityEntry(state.Plants[k], names));
        }
        settings.up = ReadPriorityOrder(entries);
        settings.down = settings.up;
        settings.randomDay = false;
        state.DayIndex = 103;
    }
    SimState state;
    ProfileTables tables;
    StartSettings settings;
    std::mt19937 random{1};
};

void BM_DispatchHour(benchmark::State& bench) {
    Fixture f;
    DayRun run(f.state, f.tables, f.random);
    run.Start(f.settings);
    int h = 0;
    for (auto _ : bench) {
        DispatchHour(f.state, f.tables, h, f.state.TodaySolar, f.state.TodayDemand);
        h = (h + 1) % HoursPerDay;
        benchmark::DoNotOptimize(f.state.RunTotals);
    }
}
BENCHMARK(BM_DispatchHour);

void BM_WholeDay(benchmark::State& bench) {
    Fixture f;
    DayRun run(f.state, f.tables, f.random);
    for (auto _ : bench) {
        run.Start(f.settings);
        for (int h = 0; h < HoursPerDay; ++h) {
            run.Hour();
        }
        benchmark::DoNotOptimize(f.state.RunTotals);
    }
}
BENCHMARK(BM_WholeDay)->Unit(benchmark::kMicrosecond);

// The day as the desktop program and the web page run it: every hour also records why it
// went as it did.
void BM_WholeDayExplained(benchmark::State& bench) {
    Fixture f;
    DayRun run(f.state, f.tables, f.random);
    run.SetExplaining(true);
    for (auto _ : bench) {
        run.Start(f.settings);
        for (int h = 0; h < HoursPerDay; ++h) {
            run.Hour();
        }
        benchmark::DoNotOptimize(run.Explanations().data());
        benchmark::DoNotOptimize(f.state.RunTotals);
    }
}
BENCHMARK(BM_WholeDayExplained)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
