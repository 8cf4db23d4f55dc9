// The figures a day is judged by, worked out from its totals in one place.
#include <gtest/gtest.h>

#include <limits>

#include "figures.h"

namespace powermix {
namespace {

DayTotals Totals(double production, double investment, double running, double co2 = 0) {
    DayTotals t{};
    t[Production] = production;
    t[InvestmentCost] = investment;
    t[RunningCost] = running;
    t[CO2] = co2;
    return t;
}

TEST(Figures, TheUnitCostIsTheCostsSumPerProductionAsTheStatisticsShowIt) {
    // 0.1 + 0.2 in doubles is 0.30000000000000004; the sum in extended precision, times 1000,
    // gives exactly 300 per unit of production.
    EXPECT_EQ(UnitCostOf(Totals(1, 0.1, 0.2)), 300.0);
    EXPECT_EQ(UnitCostOf(Totals(3, 120, 33)), 51000.0);
    // Costs beyond the largest double once added stay a finite figure.
    const double big = std::numeric_limits<double>::max() / 2;
    EXPECT_DOUBLE_EQ(UnitCostOf(Totals(1e6, big, big)).value(), big * 2e-3);
    EXPECT_FALSE(UnitCostOf(Totals(0, 5, 5)).has_value()) << "nothing produced: no unit cost";
}

TEST(Figures, Co2PerEnergyAndTheRelativeDeviationHaveNoValueWithoutTheirDivisor) {
    EXPECT_EQ(Co2PerEnergyOf(Totals(2000, 0, 0, 5)), 2.5);
    EXPECT_FALSE(Co2PerEnergyOf(Totals(0, 0, 0, 5)).has_value());
    DayTotals t{};
    t[Deviation] = 30;
    t[Demand] = 1200;
    EXPECT_EQ(RelativeDeviationOf(t), 2.5);
    t[Demand] = 0;
    EXPECT_FALSE(RelativeDeviationOf(t).has_value());
}

}  // namespace
}  // namespace powermix
