// The running totals booked again from a day's hourly rows: what DispatchHour added hour by
// hour, for a day whose totals a file does not hold whole.
#pragma once

#include <array>

#include "state.h"

namespace powermix {

/// RunTotals as DispatchHour books them from the hourly rows of the first `hours` hours, with
/// the plants' parameters and units as `state` holds them.
std::array<double, HourlyRows> BookedTotals(const SimState& state, const HourlySeries& hourly,
                                            int hours);

/// Books `RunningCost` again from the state's own hourly rows up to its clock, exactly as the
/// day booked it: a results file and a jury file do not hold it, and without it the unit cost
/// of a loaded day would not be the day's own.
void BookRunningCost(SimState& state);

}  // namespace powermix
