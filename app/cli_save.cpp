// The window's save without the window: no chart panels to ask, so every chart row counts as
// checked, and no picture of the window is taken.
#include "cli_save.h"

#include "jury_file.h"
#include "priority_list.h"
#include "results_file.h"
#include "saved_file.h"

namespace powermix::cli {

namespace {

// Rows of the upper chart (the seven kinds) and of the lower one (storage, demand, production).
constexpr int UpperChartRows = 7;
constexpr int LowerChartRows = 3;

}  // namespace

void CheckSaveNames(const SaveOptions& options) {
    if (options.resultsFile && KindOfSavedFile(*options.resultsFile) != SavedFileKind::Results) {
        throw UsageError("--save-results: \"" + *options.resultsFile +
                         "\" does not end in .nrg, so it would not load as a results file");
    }
    if (options.juryFile && KindOfSavedFile(*options.juryFile) != SavedFileKind::JuryState) {
        throw UsageError("--save-jury: \"" + *options.juryFile +
                         "\" ends in .nrg or .txt, so it would not load as a jury state file");
    }
}

void SaveDay(SimState& state, const DayLists& lists, const SaveOptions& options) {
    if (!options.resultsFile && !options.juryFile) {
        return;
    }
    state.PriorityUp = ReadPriorityOrder(lists.up);
    state.PriorityDown = ReadPriorityOrder(lists.down);
    const SavedDay day = CaptureSavedDay(state, std::vector<bool>(UpperChartRows, true),
                                         std::vector<bool>(LowerChartRows, true));
    if (options.resultsFile) {
        WriteResultsFile(*options.resultsFile, day);
    }
    if (options.juryFile) {
        WriteJuryStateFile(*options.juryFile, day);
    }
}

}  // namespace powermix::cli
