// Fuzzing the results text file loader.
#include "fuzz_state.h"
#include "results_text.h"

using namespace powermix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once, then copied for each input, so nothing one input loads carries over to the next.
    static const SimState paused = fuzz::PausedState();
    SimState state = paused;
    const fuzz::Bits before(state);
    ResultsTextLoad load;
    try {
        load =
            ParseResultsText(std::string_view(reinterpret_cast<const char*>(data), size), "f.txt");
    } catch (const LoadError&) {
        fuzz::Require(fuzz::Bits(state) == before);
        return 0;
    }
    // A day that parses may still be refused here, with the state unchanged; only an applied day
    // goes through the save and reload.
    if (fuzz::ApplyOrKeep(load.day, state))
        fuzz::RequireSaveLoadsBack(state);
    return 0;
}
