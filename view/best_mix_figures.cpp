// The best-mix search's figures and members as the front ends show them.
#include "best_mix_figures.h"

namespace powermix {

std::optional<search::MixFigures> DayFigures(const SimState& state) {
    const auto deviation = RelativeDeviation(state);
    const auto co2 = Co2PerEnergy(state);
    const auto cost = UnitCost(state);
    if (!deviation || !co2 || !cost) {
        return std::nullopt;
    }
    return search::MixFigures{*deviation, *co2, *cost};
}

nlohmann::ordered_json MixResultJson(const search::MixResult& r) {
    nlohmann::ordered_json units;
    for (int k = 0; k < KindCount; ++k) {
        units[std::string(KindNames[k])] = r.units[k];
    }
    return {{"units", units},
            {"relative_deviation", r.figures.relative_deviation},
            {"co2_per_energy", r.figures.co2_per_energy},
            {"unit_cost", r.figures.unit_cost}};
}

}  // namespace powermix
