// The day's hourly table as CSV: what the window's export writes and powermix-cli run --csv
// prints, so both give the same bytes for the same day.
#pragma once

#include <optional>
#include <ostream>

#include "state.h"

namespace powermix {

class StringTable;

/// The storage plant's stored energy at the end of hour h (GWh), worked back from the chart
/// row; nothing when AvDemand is 0.
std::optional<double> StoredEnergyAt(const SimState& state, int h);

/// One row per hour simulated (date, hour, demand, each kind's output, stored energy,
/// production, the hour's deviation), then a row of totals. The header comes from `strings`;
/// numbers in their shortest form with "." as the decimal point; each row ends with a line feed.
void WriteHourlyCsv(std::ostream& out, const SimState& state, const StringTable& strings);

}  // namespace powermix
