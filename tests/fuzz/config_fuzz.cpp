// Fuzzing the configuration (ppt.ini): read all or nothing, and plant names that always name
// a section of the jury file.
#include "fuzz_state.h"
#include "jury_file.h"

#include <algorithm>
#include <set>

using namespace powermix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SimState paused = fuzz::PausedState();
    Configuration config;
    config.fileName = "ppt.ini";
    config.fromFile = true;
    config.ini = IniDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    SimState state = paused;
    const fuzz::Bits before(state);
    try {
        ReadAvDemand(config);
        CheckConfiguration(config);
    } catch (const ConfigError&) {
        fuzz::Require(fuzz::Bits(state) == before);
        return 0;
    }
    for (int k = 0; k < KindCount; ++k)
        ConfigurePlant(state.Plants[k], k, KindColours[k], config);
    // Names that differ only in letter case share one section; the rest must read back.
    std::set<std::string> sections;
    for (const Plant& plant : state.Plants)
        sections.insert(IniNameKey(plant.name));
    if (sections.size() < KindCount)
        return 0;
    for (Plant& plant : state.Plants)
        plant.NoOfUnits = std::min(plant.maxNumber, 1);
    const SavedDay saved = CaptureSavedDay(state, {}, {});
    const SavedDay read = ParseJuryState(NewJuryStateText(saved), PlantNames(state), "new.ini");
    for (int k = 0; k < KindCount; ++k)
        fuzz::Require(read.Plants[k].NoOfUnits == saved.Plants[k].NoOfUnits);
    return 0;
}
