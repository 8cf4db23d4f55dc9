// Running a saved file's day again through DayRun and comparing it with what the file stores.
#pragma once

#include <optional>

#include "checks.h"
#include "figures.h"

namespace powermix::jury {

/// The totals of a fresh day with the file's units and priority lists, on `day`, every plant on
/// automatic control and nothing set by hand, when that day gives every stored hourly value and
/// total: to the last bit for a results file, to what its format holds for the others; for an
/// incomplete day, every hour up to the clock. Nothing when it does not. `base` holds the
/// configured plants. The totals are the day's own, unrounded, whatever the file's format holds.
std::optional<DayTotals> Replay(const SimState& base, const ProfileTables& tables,
                                const SavedDay& file, Format format, int clock,
                                const FoundDay& day);

}  // namespace powermix::jury
