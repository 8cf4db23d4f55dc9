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

/// What the hour panel of the window and of the page shows for hour h.
struct HourPanelText {
    std::vector<ExplainLine> summary;  ///< the day so far (none while nothing is recorded)
    std::vector<ExplainLine> hour;     ///< the hour's lines, or one line saying why there are none
};

/// `reached` is the number of hours the day has run (the clock's hour); `hours` the records.
HourPanelText PanelText(const std::vector<HourExplain>& hours, int reached, int hour,
                        const StringTable& strings);

}  // namespace powermix
