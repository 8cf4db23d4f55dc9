// The day's summary as JSON: every hour that missed the demand names what held it back, as
// the summary's sentences do.
#include <gtest/gtest.h>

#include "explain_view.h"
#include "view_states.h"

namespace powermix::view {
namespace {

// An hour left with `after` GW missing (> 0) or too much (< 0); Gas held at 1.5 GW of 0.5 to
// 3 GW by `reason`, every other kind without units.
HourExplain HeldHour(int hour, double after, Reason reason) {
    HourExplain e;
    e.hour = hour;
    e.imbalanceBefore = after;
    e.imbalanceAfter = after;
    for (PlantHour& p : e.plants) {
        p.reason = Reason::NoUnits;
    }
    PlantHour& gas = e.plants[Gas];
    gas.output = 1.5;
    gas.lowest = 0.5;
    gas.highest = 3;
    gas.reason = reason;
    return e;
}

TEST(ExplainSummaryJson, AHourHeldBackByAKindOffTheListOrByHandSaysSo) {
    const SimState state = testing::ViewState(4);
    const struct {
        const char* name;
        HourExplain hour;
        const char* limit;
    } cases[] = {
        {"too much, Gas not in the list", HeldHour(0, -0.2, Reason::NotListed), "not_listed"},
        {"too little, Gas not in the list", HeldHour(1, 0.2, Reason::NotListed), "not_listed"},
        {"too much, Gas by hand", HeldHour(2, -0.2, Reason::AutoOff), "auto_off"},
        {"too little, Gas by hand", HeldHour(3, 0.2, Reason::AutoOff), "auto_off"},
    };
    for (const auto& c : cases) {
        const nlohmann::ordered_json summary = ExplainSummaryJson(state, {c.hour});
        ASSERT_EQ(summary["missed_hours"].size(), 1u) << c.name;
        const nlohmann::ordered_json& missed = summary["missed_hours"][0];
        EXPECT_EQ(missed["limits"], nlohmann::ordered_json::array({c.limit})) << c.name;
        EXPECT_EQ(missed[c.limit], nlohmann::ordered_json::array({state.Plants[Gas].name}))
            << c.name;
    }
}

}  // namespace
}  // namespace powermix::view
