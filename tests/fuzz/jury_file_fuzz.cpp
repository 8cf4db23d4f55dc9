// Fuzzing the jury state file: its loader, and a save over the input as an old file.
#include "fuzz_state.h"
#include "jury_file.h"

using namespace powermix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SimState paused = fuzz::PausedState();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    SimState state = paused;
    const fuzz::Bits before(state);
    const std::array<std::string, KindCount> names = PlantNames(state);
    try {
        const SavedDay day = ParseJuryState(input, names, "f.ini");
        if (fuzz::ApplyOrKeep(day, state))
            fuzz::RequireSaveLoadsBack(state);
    } catch (const LoadError&) {
        fuzz::Require(fuzz::Bits(state) == before);
    }
    // Saving the jury state over the input as the old file loads back to the state saved.
    static const SavedDay saved =
        CaptureSavedDay(paused, std::vector<bool>(7, true), {true, false, true});
    static const SavedDay expected = ParseJuryState(NewJuryStateText(saved), names, "new.ini");
    const std::string updated = UpdateJuryStateText(input, saved);
    fuzz::Require(ParseJuryState(updated, names, "updated.ini") == expected);
    return 0;
}
