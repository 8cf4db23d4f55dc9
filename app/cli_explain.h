// powermix-cli run --explain: why each hour went as it did, in sentences or as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "explain.h"
#include "state.h"
#include "string_table.h"

namespace powermix::cli {

/// The built-in string table of --lang ("hu" or "en"); throws UsageError for any other.
StringTable LanguageTable(const std::string& lang);

/// The `explain` array: one object per hour with its facts as fields (power in GW).
nlohmann::ordered_json ExplainJson(const SimState& state, const std::vector<HourExplain>& hours);

/// Every hour in plain sentences, a blank line after each.
void WriteExplanation(std::ostream& out, const std::vector<HourExplain>& hours,
                      const StringTable& strings);

}  // namespace powermix::cli
