// What powermix-cli prints about a day: JSON, CSV or a readable table.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "state.h"

namespace powermix::cli {

/// The day as one JSON object; every number in its shortest round-trip form.
nlohmann::ordered_json DayJson(const SimState& state);

/// The same hours and the totals, aligned for reading.
void WriteTable(std::ostream& out, const SimState& state);

}  // namespace powermix::cli
