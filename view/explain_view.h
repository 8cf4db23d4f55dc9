// Why each hour went as it did, in sentences or as JSON: for powermix-cli run --explain and
// the page.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "explain.h"
#include "state.h"
#include "string_table.h"

namespace powermix::view {

/// The `explain` array: one object per hour with its facts as fields (power in GW).
nlohmann::ordered_json ExplainJson(const SimState& state, const std::vector<HourExplain>& hours);

/// Every hour in plain sentences, a blank line after each.
void WriteExplanation(std::ostream& out, const std::vector<HourExplain>& hours,
                      const StringTable& strings);

/// One hour's sentences as [{plant, text}] (plant −1 for the hour's own lines).
nlohmann::json ExplainLinesJson(const HourExplain& hour, const StringTable& strings);

}  // namespace powermix::view
