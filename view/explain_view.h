// Why each hour went as it did, in sentences or as JSON: for powermix-cli run --explain and
// the page.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "day_summary_text.h"
#include "explain.h"
#include "state.h"
#include "string_table.h"

namespace powermix::view {

/// The `explain` array: one object per hour with its facts as fields (power in GW).
nlohmann::ordered_json ExplainJson(const SimState& state, const std::vector<HourExplain>& hours);

/// The `explain_summary` object: the hours that missed the demand (each with what held
/// regulation back), the energy missing and too much (GWh), and the kind most of the deviation
/// is owed to, with its share.
nlohmann::ordered_json ExplainSummaryJson(const SimState& state,
                                          const std::vector<HourExplain>& hours);

/// The day's summary, then every hour, in plain sentences, a blank line after each block.
void WriteExplanation(std::ostream& out, const std::vector<HourExplain>& hours,
                      const StringTable& strings);

/// The hour panel's texts as {summary: [{plant, text}], hour: [{plant, text}]}.
nlohmann::json PanelJson(const HourPanelText& text);

}  // namespace powermix::view
