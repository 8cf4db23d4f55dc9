// A plant's figures as its panel and its data dialog show them.
#include "plant_view.h"

#include <cmath>

#include "numbers.h"
#include "shown_number.h"
#include "state.h"

namespace powermix::view {

PlantPanelFigures PlantPanelView(const Plant& plant) {
    return {FormatInt(plant.NoOfUnits), FormatShortest(plant.Pmax()), ShownOutputText(plant)};
}

// One hour of operation: the output is the hour's energy.
PlantDataFigures PlantDataView(const Plant& p) {
    PlantDataFigures shown;
    shown.name = p.name;
    shown.maxPower = Shown(p.max_power, ThreeDecimals);
    shown.minPower = Shown(p.min_power, ThreeDecimals);
    shown.flexibility = Shown(p.flexibility, ThreeDecimals);
    shown.investmentCost = Shown(p.investment_cost, ThreeDecimals);
    shown.runningCost = Shown(p.running_cost, ThreeDecimals);
    shown.co2 = Shown(p.co2_prod, ThreeDecimals);
    shown.maxReserve = Shown(p.max_reserve, ThreeDecimals);
    shown.units = FormatInt(p.NoOfUnits);
    shown.output = Shown(p.ActPower, ThreeDecimals);
    shown.hourCo2 = Shown(std::abs(p.ActPower) * 1000 * p.co2_prod, TwoDecimals);
    // A 24th of the day's cost of the built capacity plus the cost of the current output; the
    // sum is a 64-bit real before it is scaled.
    const double dayCost =
        p.NoOfUnits * p.max_power * p.investment_cost + p.ActPower * p.running_cost;
    shown.hourCost = Shown(dayCost * 1000 / 24, TwoDecimals);
    shown.stored = Shown(p.ActCapacity, ThreeDecimals);
    shown.maxUnits = FormatInt(p.maxNumber);
    return shown;
}

}  // namespace powermix::view
