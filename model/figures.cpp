// The day's figures from its totals.
#include "figures.h"

#include "numbers.h"

namespace powermix {

std::optional<double> Co2PerEnergyOf(const DayTotals& t) {
    if (t[Production] == 0) {
        return std::nullopt;
    }
    // A production of exactly zero has returned above, so the division never meets a zero divisor.
    return 1000 * t[CO2] / t[Production];
}

std::optional<long double> WideUnitCostOf(const DayTotals& t) {
    if (t[Production] == 0) {
        return std::nullopt;
    }
    using Wide = long double;
    // Widening the first operand carries the sum, the product and the quotient in long double;
    // UnitCostOf rounds to double once, at the end.
    return (Wide(t[InvestmentCost]) + t[RunningCost]) * 1000 / t[Production];
}

std::optional<double> UnitCostOf(const DayTotals& t) {
    const std::optional<long double> cost = WideUnitCostOf(t);
    return cost ? std::optional<double>(double(*cost)) : std::nullopt;
}

std::optional<double> RelativeDeviationOf(const DayTotals& t) {
    if (t[Demand] == 0) {
        return std::nullopt;
    }
    return 100 * t[Deviation] / t[Demand];
}

double AsShown(double figure, int decimals) {
    // Text that does not parse back leaves the figure unrounded.
    return ParseReal(FormatShown(figure, 0, decimals)).value_or(figure);
}

}  // namespace powermix
