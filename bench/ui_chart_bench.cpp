// Redraw of the two chart panels over a full day: the upper one with the seven kinds
// stacked, the lower one with three lines. The run timer redraws both once an hour.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "../tests/ui/chart_series.h"
#include "chart_panel.h"
#include "state.h"

namespace {

using namespace powermix;

QApplication& App() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "ui_chart_bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

void RedrawFullDay(benchmark::State& run, bool stacked) {
    App();
    SimState state;
    testing_charts::GiveKindColours(state);
    testing_charts::FillSyntheticDay(state);
    TSpPlot plot(nullptr, state);
    if (stacked) {
        testing_charts::SetUpUpperChart(plot);
    } else {
        testing_charts::SetUpLowerChart(plot);
    }
    for (auto _ : run) {
        plot.Redraw();
        benchmark::DoNotOptimize(plot.CurveBitmap.constBits());
    }
}

void BM_RedrawUpperStacked(benchmark::State& run) {
    RedrawFullDay(run, true);
}
void BM_RedrawLowerLines(benchmark::State& run) {
    RedrawFullDay(run, false);
}

BENCHMARK(BM_RedrawUpperStacked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawLowerLines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
