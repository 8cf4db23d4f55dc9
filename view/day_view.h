// A day for programs (JSON, as powermix-cli and the page print it) and for people (a table).
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "state.h"

namespace powermix::view {

/// The day as one JSON object; every number in its shortest round-trip form.
nlohmann::ordered_json DayJson(const SimState& state);

/// The same hours and the totals, aligned for reading.
void WriteDayTable(std::ostream& out, const SimState& state);

}  // namespace powermix::view
