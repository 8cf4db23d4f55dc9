// Every figure is a ratio of the running totals; the arithmetic is done in long double, as the
// figures were first computed in extended precision, and each divisor is guarded.
#include "stat_view.h"

#include "figures.h"
#include "shown_number.h"

namespace powermix::view {

namespace {

using Wide = long double;

// The boxes of one state: every figure in its format, the word of the state's language in place
// of one that is not finite.
struct Boxes {
    StatBoxes& boxes;
    std::string word;

    std::string Amount(Wide value) const { return ShownFigure(double(value), TwoDecimals, word); }
    std::string Share(Wide value) const { return ShownFigure(double(value), Percent, word); }
};

void SetEnergies(const std::array<double, HourlyRows>& t, const Boxes& shown) {
    StatBoxes& boxes = shown.boxes;
    boxes[1] = shown.Amount(t[Production]);
    boxes[2] = shown.Amount(t[Demand]);
    boxes[3] = shown.Amount(t[ExportImport]);
    for (int k = 0; k < KindCount; ++k) {
        boxes[FirstEnergyBox + k] = shown.Amount(t[std::size_t(k)]);
    }
    boxes[13] = shown.Amount(t[Deviation]);
}

void SetLoadFactors(const SimState& state, double hours, const Boxes& shown) {
    StatBoxes& boxes = shown.boxes;
    const auto& t = state.RunTotals;
    const double installed = state.InstalledCapacity;
    boxes[TotalLoadBox] =
        installed != 0 ? shown.Share(0.1L * t[Production] / (Wide(hours) * installed)) : "0";
    for (int k = 0; k < StorageIndex; ++k) {
        const Plant& plant = state.Plants[std::size_t(k)];
        // A kind with units of no power (only from a configuration file) has no load factor.
        const Wide capacity = Wide(plant.NoOfUnits) * hours * plant.max_power;
        boxes[FirstLoadBox + k] = plant.NoOfUnits > 0 && capacity != 0
                                      ? shown.Share(0.1L * t[std::size_t(k)] / capacity)
                                      : "0";
    }
}

void SetShares(const std::array<double, HourlyRows>& t, const Boxes& shown) {
    StatBoxes& boxes = shown.boxes;
    const bool produced = t[Production] != 0;
    // Without demand (and with production) the shares keep what they showed.
    if (produced && t[Demand] == 0) {
        return;
    }
    // Without production the shares read 0 whatever the demand.
    const Wide demand = t[Demand];
    auto share = [&](int slot) {
        return produced ? shown.Share(100 * Wide(t[std::size_t(slot)]) / demand) : std::string("0");
    };
    boxes[ExportShareBox] = share(ExportImport);
    for (int k = 0; k < KindCount; ++k) {
        boxes[FirstShareBox + k] = share(k);
    }
    boxes[DeviationShareBox] = share(Deviation);
}

}  // namespace

std::optional<StatBoxes> StatView(const SimState& state) {
    const double hours = HoursRun(state);
    if (hours == 0) {
        return std::nullopt;
    }
    const auto& t = state.RunTotals;
    StatBoxes boxes;
    const Boxes shown{boxes, NoFigureWord(state.LanguageIndex)};
    SetEnergies(t, shown);
    SetLoadFactors(state, hours, shown);
    SetShares(t, shown);
    // Without production CO2 and cost keep what they showed.
    if (const std::optional<Wide> cost = WideUnitCostOf(t)) {
        boxes[Co2PerEnergyBox] = shown.Amount(1000 * Wide(t[CO2]) / t[Production]);
        boxes[UnitCostBox] = shown.Amount(*cost);
    }
    return boxes;
}

}  // namespace powermix::view
