// How fast the model simulates: one hour's dispatch, a whole day with its refreshes, and one
// set-up on every day of a month (310 days) or of both (620) with the statistics of its figures.
#include <benchmark/benchmark.h>

#include "day_run.h"
#include "dispatch.h"
#include "model_data.h"
#include "priority_list.h"
#include "season.h"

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

void BM_Season(benchmark::State& bench) {
    Fixture f;
    RefreshModel(f.state);
    const std::vector<Month> months =
        bench.range(0) == 2 ? SeasonMonths(true, true) : SeasonMonths(false, true);
    for (auto _ : bench) {
        const std::vector<SeasonDay> days = RunSeason(f.state, f.tables, f.settings, months);
        benchmark::DoNotOptimize(StatisticsOf(days));
    }
    bench.counters["days"] = static_cast<double>(months.size() * ProfileDays);
}
BENCHMARK(BM_Season)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The statistics alone, over the days of one month.
void BM_SeasonStatistics(benchmark::State& bench) {
    Fixture f;
    const std::vector<SeasonDay> days =
        RunSeason(f.state, f.tables, f.settings, SeasonMonths(false, true));
    for (auto _ : bench) {
        benchmark::DoNotOptimize(StatisticsOf(days));
    }
}
BENCHMARK(BM_SeasonStatistics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
