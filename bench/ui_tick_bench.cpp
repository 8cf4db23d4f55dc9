// One tick of the main window's hour timer: the hour's dispatch, the redraw of both charts and
// RefreshAll (summary panels, plant dialog, plant panels). The timer fires every 100 ms, so a
// tick must stay well below that.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "main_window.h"
#include "pictures.h"
#include "plant_panel.h"
#include "prompter.h"
#include "state.h"
#include "string_table.h"

namespace {

using namespace powermix;

QApplication& App() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "ui_tick_bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    InitPictureResources();
    return *app;
}

// A day's ticks show no message box; anything asked is answered No.
class SilentPrompter : public Prompter {
  public:
    void Inform(QWidget*, const QString&, const QString&) override {}
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    std::optional<QString> SaveFileName(QWidget*, const FileDialogOptions&) override { return {}; }
    std::optional<QString> OpenFileName(QWidget*, const FileDialogOptions&) override { return {}; }
};

// The window after start-up with a mix that keeps every regulable kind busy, the plant dialog
// open on the gas plant.
struct Window {
    Window() {
        ResetState(state);
        state.ProgramDir = "/nonexistent/";  // no "ppt.ini": the built-in configuration
        state.LanguageIndex = 1;
        strings.Load(BuiltinTables()[1].text);
        form = std::make_unique<TForm1>(state, strings, prompter);
        form->show();
        // Start-up leaves "picture.bmp" in the current folder.
        QTemporaryDir scratch;
        const QString current = QDir::currentPath();
        QDir::setCurrent(scratch.path());
        form->FormActivate(nullptr);
        QDir::setCurrent(current);

        const std::pair<int, int> mix[] = {{Coal, 8},   {Gas, 6},   {Nuclear, 3}, {Wind, 10},
                                           {Solar, 12}, {Hydro, 2}, {Reserve, 3}};
        for (auto [kind, units] : mix) {
            state.Plants[kind].NoOfUnits = units;
        }
        form->RefreshAll();
        form->XFormClick(form->PlantPanel(Gas)->findChild<QWidget*>("Picture"));
        form->Random().seed(2019);
    }

    SimState state;
    StringTable strings;
    SilentPrompter prompter;
    std::unique_ptr<TForm1> form;
};

void BM_WindowTick(benchmark::State& run) {
    App();
    Window window;
    // The event loop never runs here, so the timer itself never fires: the ticks are ours.
    window.form->Button1Click();
    for (auto _ : run) {
        window.form->Timer2Timer();
        if (window.state.SimMinute >= MinutesPerDay) {
            run.PauseTiming();
            window.form->Button1Click();
            run.ResumeTiming();
        }
    }
}

BENCHMARK(BM_WindowTick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
