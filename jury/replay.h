// Running a saved file's day again through DayRun and comparing it with what the file stores.
#pragma once

#include "checks.h"

namespace powermix::jury {

/// True when a fresh day with the file's units and priority lists, on `day`, every plant on
/// automatic control and nothing set by hand, gives every stored hourly value and total: to
/// the last bit for a results file, to what its format holds for the others; for an
/// incomplete day, every hour up to the clock. `base` holds the configured plants.
bool Replays(const SimState& base, const ProfileTables& tables, const SavedDay& file, Format format,
             int clock, const FoundDay& day);

}  // namespace powermix::jury
