// Fuzzing the results file loader: any bytes are refused without a change or load whole.
#include "fuzz_state.h"
#include "results_file.h"

using namespace powermix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SimState paused = fuzz::PausedState();
    SimState state = paused;
    const fuzz::Bits before(state);
    SavedDay day;
    try {
        day =
            ParseResultsFile(std::string_view(reinterpret_cast<const char*>(data), size), "f.nrg");
    } catch (const LoadError&) {
        fuzz::Require(fuzz::Bits(state) == before);
        return 0;
    }
    if (fuzz::ApplyOrKeep(day, state))
        fuzz::RequireSaveLoadsBack(state);
    return 0;
}
