// The day's explained hours summed up in plain sentences of the chosen language.
#pragma once

#include <vector>

#include "explain.h"
#include "explain_text.h"

namespace powermix {

/// A heading, how many hours missed the demand and by how much, which hours (runs of
/// neighbouring hours missed the same way in one item), what held regulation back, and the
/// kind most of the deviation is owed to. Nothing while no hour has run.
std::vector<ExplainLine> ExplainSummary(const DaySummary& summary, const StringTable& strings);

}  // namespace powermix
