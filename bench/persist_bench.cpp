// Loading and saving a 1 MB jury state file: the INI layer indexes sections and keys, so both
// take time linear in the file's size.
#include <benchmark/benchmark.h>

#include "jury_file.h"
#include "model_data.h"
#include "saved_day.h"

namespace {

using namespace powermix;

SimState BenchState() {
    SimState state;
    ResetState(state);
    const Configuration config = OpenConfiguration("/nonexistent/ppt.ini", data::DefaultConfig);
    state.AvDemand = ReadAvDemand(config);
    for (int k = 0; k < KindCount; ++k) {
        ConfigurePlant(state.Plants[k], k, KindColours[k], config);
        state.Plants[k].NoOfUnits = 2;
        state.Plants[k].ActPower = 0.5 * k;
    }
    state.SimMinute = 720;
    for (auto& row : state.HourlyPlantOutput)
        for (double& value : row)
            value = 1234.5678;
    return state;
}

/// A jury file of about 1 MB: the day's keys, then many sections of the jury's own notes.
std::string OneMegabyteJuryFile(const SavedDay& day) {
    std::string text = NewJuryStateText(day);
    for (int section = 0; text.size() < 1'000'000; ++section) {
        text += "[Notes" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 24; ++key)
            text += "Note" + std::to_string(key) + "=checked by the jury\r\n";
    }
    return text;
}

void BM_LoadJuryFile1MB(benchmark::State& state) {
    const SimState sim = BenchState();
    const SavedDay day = CaptureSavedDay(sim, std::vector<bool>(7, true), {true, true, true});
    const std::string text = OneMegabyteJuryFile(day);
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseJuryState(text, PlantNames(sim), "bench.ini"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadJuryFile1MB)->Unit(benchmark::kMillisecond);

void BM_SaveOverJuryFile1MB(benchmark::State& state) {
    const SimState sim = BenchState();
    const SavedDay day = CaptureSavedDay(sim, std::vector<bool>(7, true), {true, true, true});
    const std::string text = OneMegabyteJuryFile(day);
    for (auto _ : state)
        benchmark::DoNotOptimize(UpdateJuryStateText(text, day));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SaveOverJuryFile1MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
