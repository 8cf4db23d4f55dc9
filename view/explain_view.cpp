// The hours explained, for people and for programs.
#include "explain_view.h"

#include "explain_text.h"

namespace powermix::view {

namespace {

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
    double sum = 0;
    for (int k = 0; k < KindCount; ++k) {
        if (state.Plants[k].NameIs(name)) {
            sum += hour.plants[k].output;
        }
    }
    return sum;
}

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

}  // namespace

nlohmann::ordered_json ExplainJson(const SimState& state, const std::vector<HourExplain>& hours) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const HourExplain& hour : hours) {
        all.push_back(HourJson(state, hour));
    }
    return all;
}

void WriteExplanation(std::ostream& out, const std::vector<HourExplain>& hours,
                      const StringTable& strings) {
    for (const HourExplain& hour : hours) {
        for (const ExplainLine& line : ExplainHour(hour, strings)) {
            out << (line.plant >= 0 ? "  " : "") << line.text << '\n';
        }
        out << '\n';
    }
}

nlohmann::json ExplainLinesJson(const HourExplain& hour, const StringTable& strings) {
    nlohmann::json lines = nlohmann::json::array();
    for (const ExplainLine& line : ExplainHour(hour, strings)) {
        lines.push_back({{"plant", line.plant}, {"text", line.text}});
    }
    return lines;
}

}  // namespace powermix::view
