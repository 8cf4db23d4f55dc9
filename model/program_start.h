// The state of a freshly started program on one day, as every front end that sets a day up
// without the window (the command line, the server's best mixes) finds it.
#pragma once

#include "day_profiles.h"
#include "day_run.h"
#include "plant.h"
#include "state.h"

namespace powermix {

/// AvDemand read and every plant configured from `config` (checked first), and the built-in
/// day tables loaded. Throws ConfigError for a bad configuration.
void ConfigureProgram(SimState& state, ProfileTables& tables, const Configuration& config);

/// Row `row` of `month`'s tables made today and the model refreshed, as Start finds it.
void ChooseToday(SimState& state, const ProfileTables& tables, Month month, int row);

/// The lists a freshly started program shows: every flexible kind in kind order, in both.
StartSettings DefaultListSettings(const SimState& state, Month month);

}  // namespace powermix
