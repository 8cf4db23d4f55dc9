// The figures a day is judged by, from its totals: one formula each, for every front end.
#pragma once

#include <array>
#include <optional>

#include "state.h"

namespace powermix {

using DayTotals = std::array<double, HourlyRows>;

/// t/GWh: 1000 × CO2 / Production; nothing without production.
std::optional<double> Co2PerEnergyOf(const DayTotals& totals);
/// $/MWh: (InvestmentCost + RunningCost) × 1000 / Production, worked in extended precision
/// as the statistics dialog shows it; nothing without production.
std::optional<double> UnitCostOf(const DayTotals& totals);
/// The unit cost before it is cut to 64 bits, for the boxes that show it from there.
std::optional<long double> WideUnitCostOf(const DayTotals& totals);
/// %: 100 × Deviation / Demand; nothing without demand.
std::optional<double> RelativeDeviationOf(const DayTotals& totals);

}  // namespace powermix
