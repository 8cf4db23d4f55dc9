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

/// The decimals a figure is shown, compared and ranked with: the relative deviation to
/// 0.001 %, CO2 per energy, unit cost and the export/import to 0.01.
constexpr int DeviationShownDecimals = 3;
constexpr int FigureShownDecimals = 2;

/// The figure as the user reads it: its text with `decimals` decimals, read back. Two figures
/// that show the same are the same figure.
double AsShown(double figure, int decimals);

}  // namespace powermix
