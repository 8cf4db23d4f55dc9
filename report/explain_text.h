// An hour's explanation in plain sentences of the chosen language.
#pragma once

#include <string>
#include <vector>

#include "explain.h"

namespace powermix {

class StringTable;

/// One line of an explanation; `plant` is the kind it speaks of (for its colour), else −1.
struct ExplainLine {
    int plant = -1;
    std::string text;
};

/// The hour: a heading with the time, demand and weather, the imbalance before regulation,
/// one line per plant with its output, change and reason, the imbalance left and the store.
std::vector<ExplainLine> ExplainHour(const HourExplain& hour, const StringTable& strings);

/// "%1", "%2", … of `pattern` replaced by the arguments in turn.
std::string FillIn(std::string pattern, const std::vector<std::string>& arguments);

}  // namespace powermix
