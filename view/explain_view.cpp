// The hours explained, for people and for programs.
#include "explain_view.h"

#include "day_summary_text.h"
#include "explain_text.h"

namespace powermix::view {

namespace {

// A plant on neither list leaves the switch and gets null instead of a code word. With no default
// branch, compilers can warn when a new list value is not handled.
nlohmann::ordered_json ListCode(RegulationList list) {
    switch (list) {
        case RegulationList::Up:
            return "up";
        case RegulationList::Down:
            return "down";
        case RegulationList::None:
            break;
    }
    return nullptr;
}

// The total output of the plants whose name is `name` (the weather-driven kinds).
double OutputOf(const SimState& state, const HourExplain& hour, const char* name) {
    // Position k means the same kind in state.Plants and hour.plants, so the name is looked up in
    // one and the output taken from the other. Several plants of the same name are added together,
    // and no match gives 0.
    double sum = 0;
    for (int k = 0; k < KindCount; ++k) {
        if (state.Plants[k].NameIs(name)) {
            sum += hour.plants[k].output;
        }
    }
    return sum;
}

// The state supplies only the plant names; the figures come from the hour. Both must therefore
// describe the same set of plants in the same order.
nlohmann::ordered_json HourJson(const SimState& state, const HourExplain& hour) {
    nlohmann::ordered_json plants = nlohmann::ordered_json::array();
    for (int k = 0; k < KindCount; ++k) {
        const PlantHour& p = hour.plants[k];
        plants.push_back({{"name", state.Plants[k].name},
                          {"output", p.output},
                          {"change", p.change},
                          {"reason", std::string(ReasonCode(p.reason))},
                          {"list", ListCode(p.list)},
                          {"place", p.place > 0 ? nlohmann::ordered_json(p.place)
                                                : nlohmann::ordered_json(nullptr)}});
    }
    return {{"hour", hour.hour},
            {"demand", hour.demand},
            {"wind_speed", hour.windSpeed},
            {"sunshine", hour.sunshine},
            {"wind", OutputOf(state, hour, "Wind")},
            {"solar", OutputOf(state, hour, "Solar")},
            {"imbalance_before", hour.imbalanceBefore},
            {"imbalance_after", hour.imbalanceAfter},
            {"stored_energy", hour.storedEnergy},
            {"plants", plants}};
}

// The names of the kinds marked in `kinds`.
nlohmann::ordered_json KindNamesOf(const SimState& state,
                                   const std::array<bool, KindCount>& kinds) {
    // Starting from an explicit array makes the result an empty list, not null, when no kind is
    // marked. MissedHourJson relies on this when it tests for empty lists.
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (int k = 0; k < KindCount; ++k) {
        if (kinds[k]) {
            names.push_back(state.Plants[k].name);
        }
    }
    return names;
}

// What held the hour back, as the summary's sentences name it: each limit by its code word,
// and for the limits of single kinds, which kinds they were.
nlohmann::ordered_json MissedHourJson(const SimState& state, const MissedHour& missed) {
    nlohmann::ordered_json limits = nlohmann::ordered_json::array();
    // A positive imbalance means too little was produced. The sign decides what having no room
    // means: no capacity left to raise output in a shortage, nothing left to lower in a surplus.
    const bool shortage = missed.imbalance > 0;
    if (missed.noRoomLeft) {
        limits.push_back(shortage ? "no_capacity_left" : "nothing_to_lower");
    }
    // These three lists are used twice: a non-empty one adds its code to the limits, and each is
    // also written under its own key, even when empty.
    const nlohmann::ordered_json ramp = KindNamesOf(state, missed.rampLimited);
    const nlohmann::ordered_json unlisted = KindNamesOf(state, missed.unlisted);
    const nlohmann::ordered_json manual = KindNamesOf(state, missed.manual);
    // The pairs hold pointers so that the lists are not copied. Their order here fixes the order
    // of the codes, after the one for no room and before those for the store.
    for (const auto& [code, kinds] :
         {std::pair{"ramp_limit", &ramp}, std::pair{"not_listed", &unlisted},
          std::pair{"auto_off", &manual}}) {
        if (!kinds->empty()) {
            limits.push_back(code);
        }
    }
    if (missed.storeEmpty) {
        limits.push_back("store_empty");
    }
    if (missed.storeFull) {
        limits.push_back("store_full");
    }
    return {{"hour", missed.hour},  {"imbalance", missed.imbalance}, {"limits", limits},
            {"ramp_limited", ramp}, {"not_listed", unlisted},        {"auto_off", manual}};
}

// The plant number is passed on as it stands, so a reader can tell plant lines from general ones,
// for which the number is negative.
nlohmann::json Lines(const std::vector<ExplainLine>& lines) {
    nlohmann::json all = nlohmann::json::array();
    for (const ExplainLine& line : lines) {
        all.push_back({{"plant", line.plant}, {"text", line.text}});
    }
    return all;
}

// Lines that belong to a plant are indented under the general ones. The blank line at the end
// separates this block from the next and is written even for an empty list.
void WriteLines(std::ostream& out, const std::vector<ExplainLine>& lines) {
    for (const ExplainLine& line : lines) {
        out << (line.plant >= 0 ? "  " : "") << line.text << '\n';
    }
    out << '\n';
}

}  // namespace

// Condenses the hours with SummariseDay and lists each missed hour through MissedHourJson. The
// state is needed only to turn kind numbers into names.
nlohmann::ordered_json ExplainSummaryJson(const SimState& state,
                                          const std::vector<HourExplain>& hours) {
    const DaySummary summary = SummariseDay(hours);
    nlohmann::ordered_json missed = nlohmann::ordered_json::array();
    for (const MissedHour& hour : summary.missed) {
        missed.push_back(MissedHourJson(state, hour));
    }
    // A negative main kind means there is none; it must not index the arrays, so both its name and
    // its share become null. The share adds what the kind owes in both directions: 30 of shortage
    // and 12 of surplus give 42.
    const int k = summary.mainKind;
    return {{"hours_run", summary.hoursRun},
            {"missed_hours", missed},
            {"missing", summary.shortage},
            {"too_much", summary.surplus},
            {"main_kind", k >= 0 ? nlohmann::ordered_json(state.Plants[k].name) : nullptr},
            {"main_share",
             k >= 0 ? nlohmann::ordered_json(summary.owedShortage[k] + summary.owedSurplus[k])
                    : nullptr}};
}

// Keeps the order of the given hours, and gives an empty array when there are none.
nlohmann::ordered_json ExplainJson(const SimState& state, const std::vector<HourExplain>& hours) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const HourExplain& hour : hours) {
        all.push_back(HourJson(state, hour));
    }
    return all;
}

void WriteExplanation(std::ostream& out, const std::vector<HourExplain>& hours,
                      const StringTable& strings) {
    // Without any hours no summary is written, and the loop below adds nothing either, so the
    // stream stays untouched. Otherwise the summary comes first, followed by one block for each
    // hour.
    if (!hours.empty()) {
        WriteLines(out, ExplainSummary(SummariseDay(hours), strings));
    }
    for (const HourExplain& hour : hours) {
        WriteLines(out, ExplainHour(hour, strings));
    }
}

// The plain JSON type sorts its keys, so "hour" is printed before "summary" whatever the order
// here. Readers should go by key, not by position.
nlohmann::json PanelJson(const HourPanelText& text) {
    return {{"summary", Lines(text.summary)}, {"hour", Lines(text.hour)}};
}

}  // namespace powermix::view
