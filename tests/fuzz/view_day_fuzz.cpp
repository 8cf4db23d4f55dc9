// Fuzzing the views with a saved day: any results file the loader takes, applied as the window
// applies it, gives boxes, statistics, the CLI's table and JSON and the hourly CSV without a
// crash, without "inf" or "nan" in place of a figure and with one field count per CSV line.
#include "results_file.h"
#include "view_checks.h"

using namespace powermix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SimState paused = fuzz::PausedState();
    SimState state = paused;
    SavedDay day;
    try {
        day =
            ParseResultsFile(std::string_view(reinterpret_cast<const char*>(data), size), "f.nrg");
    } catch (const LoadError&) {
        return 0;
    }
    if (!fuzz::ApplyOrKeep(day, state))
        return 0;
    for (int language : {0, 1}) {
        state.LanguageIndex = language;
        fuzz::RequireSoundDayViews(state);
    }
    return 0;
}
