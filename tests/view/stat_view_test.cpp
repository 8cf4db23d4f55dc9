// The statistics dialog's boxes: which boxes change and what they show, with the rules for a
// day without production or demand, and no box showing a negative zero.
#include "stat_view.h"

#include <gtest/gtest.h>

#include "figures.h"
#include "view_states.h"

namespace powermix::view {
namespace {

using namespace powermix::testing;

// Coal 10 units of 0.6 GW and Gas 4 of 0.5 GW for 2 hours.
SimState TwoHours() {
    SimState state = ViewState();
    state.Plants[Coal].NoOfUnits = 10;
    state.Plants[Gas].NoOfUnits = 4;
    // The total does not follow the units by itself, so it is summed again after they change: 10 ×
    // 0.6 + 4 × 0.5 = 8 GW.
    state.InstalledCapacity = SumInstalledCapacity(state);
    SetTwoHourTotals(state);
    return state;
}

TEST(StatView, BeforeTheFirstHourNoBoxChanges) {
    SimState state = TwoHours();
    // The totals stay filled in, so it is the clock alone that leaves the boxes unchanged.
    state.SimMinute = 0;
    EXPECT_FALSE(StatView(state).has_value());
}

TEST(StatView, ADayShowsEveryBoxInItsFormat) {
    const std::optional<StatBoxes> boxes = StatView(TwoHours());
    ASSERT_TRUE(boxes.has_value());
    // Shares are of the demand: 9000 / 12500 gives 72.0. Box 4 is 8000 × 1000 / 10000 = 800 and
    // box 5 is 200 × 1000 / 10000 = 20. Boxes 23 to 25 compare the energy with what the units
    // could give in two hours: 10000 of 16000, Coal 9000 of 12000 and Gas 1000 of 4000.
    const StatBoxes expected = {
        {1, "  10000.00"},  {2, "  12500.00"},  {3, "  -2500.00"},  {4, "    800.00"},
        {5, "     20.00"},  {6, "   9000.00"},  {7, "   1000.00"},  {8, "      0.00"},
        {9, "      0.00"},  {10, "      0.00"}, {11, "      0.00"}, {12, "      0.00"},
        {13, "   2500.00"}, {14, "72.0"},       {15, " 8.0"},       {16, " 0.0"},
        {17, " 0.0"},       {18, " 0.0"},       {19, " 0.0"},       {20, " 0.0"},
        {21, "-20.0"},      {22, "20.0"},       {23, "62.5"},       {24, "75.0"},
        {25, "25.0"},       {26, "0"},          {27, "0"},          {28, "0"},
        {29, "0"},
    };
    EXPECT_EQ(*boxes, expected);
}

TEST(StatView, WithoutProductionSharesShowZeroAndCostsKeepTheirText) {
    SimState state = TwoHours();
    state.RunTotals[Production] = 0;
    const StatBoxes boxes = StatView(state).value();
    // A box missing from the map keeps its old text in the dialog, while a share is set to a plain
    // "0" without decimals.
    EXPECT_FALSE(boxes.contains(Co2PerEnergyBox));
    EXPECT_FALSE(boxes.contains(UnitCostBox));
    for (int box : {14, 15, 16, 17, 18, 19, 20, ExportShareBox, DeviationShareBox}) {
        EXPECT_EQ(boxes.at(box), "0") << box;
    }
}

TEST(StatView, WithoutDemandTheSharesKeepTheirText) {
    SimState state = TwoHours();
    state.RunTotals[Demand] = 0;
    const StatBoxes boxes = StatView(state).value();
    for (int box : {14, 15, 16, 17, 18, 19, 20, ExportShareBox, DeviationShareBox}) {
        EXPECT_FALSE(boxes.contains(box)) << box;
    }
    // The unit cost divides by production, so it is still shown without demand.
    EXPECT_EQ(boxes.at(UnitCostBox), "     20.00");
}

TEST(StatView, NoBoxShowsANegativeZero) {
    SimState state = ViewState(1);
    state.InstalledCapacity = 1;
    // Every plant gets capacity, so no box drops out for want of a divisor.
    for (Plant& plant : state.Plants) {
        plant.NoOfUnits = 1;
        plant.max_power = 1;
    }
    auto& t = state.RunTotals;
    // The fill must come first: production and demand are divisors and get their value of 1 after
    // it.
    t.fill(TinyNegative);
    t[Production] = 1;
    t[Demand] = 1;
    const StatBoxes boxes = StatView(state).value();
    // The loop below sees only boxes that are present, so a missing one would pass unnoticed
    // without this count.
    ASSERT_EQ(boxes.size(), 29u) << "every box changes";
    for (const auto& [box, text] : boxes) {
        EXPECT_EQ(text.find('-'), std::string::npos) << "Edit" << box << ": " << text;
    }
    EXPECT_EQ(boxes.at(FirstShareBox), " 0.0");
    EXPECT_EQ(boxes.at(FirstEnergyBox), "      0.00");
}

TEST(UnitCost, IsTheDaysCostPerEnergy) {
    std::array<double, HourlyRows> totals{};
    EXPECT_FALSE(WideUnitCostOf(totals).has_value()) << "no production";
    totals[Production] = 4000;
    totals[InvestmentCost] = 30;
    totals[RunningCost] = 10;
    // (30 + 10) × 1000 / 4000 = 10; running and investment costs both count.
    EXPECT_EQ(WideUnitCostOf(totals).value(), 10.0L);
}

}  // namespace
}  // namespace powermix::view
