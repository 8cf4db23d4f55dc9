// A configured state and the built-in day profiles, shared by the saved-file tests and the
// loaders' fuzz harnesses (no test framework here).
#pragma once

#include "day_profiles.h"
#include "model_data.h"
#include "plant.h"
#include "state.h"

namespace powermix::testing {

inline const ProfileTables& Tables() {
    static const ProfileTables* tables = [] {
        auto* loaded = new ProfileTables;
        LoadProfiles(*loaded, BuiltinProfileTexts());
        return loaded;
    }();
    return *tables;
}

/// Seven plants with the built-in configuration and nothing built.
inline SimState ConfiguredState() {
    SimState state;
    ResetState(state);
    const Configuration config = OpenConfiguration("/nonexistent/ppt.ini", data::DefaultConfig);
    state.AvDemand = ReadAvDemand(config);
    for (int k = 0; k < KindCount; ++k)
        ConfigurePlant(state.Plants[k], k, KindColours[k], config);
    return state;
}

}  // namespace powermix::testing
