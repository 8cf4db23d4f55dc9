// A plant's panel and data dialog figures, in their formats and never as a negative zero.
#include "plant_view.h"

#include <gtest/gtest.h>

#include "view_states.h"

namespace powermix::view {
namespace {

using namespace powermix::testing;

TEST(PlantDataView, ShowsTheUnitParametersAndTheHourInTheirFormats) {
    SimState state = ViewState();
    Plant& coal = state.Plants[Coal];
    coal.NoOfUnits = 5;
    coal.ActPower = 2.5;
    const PlantDataFigures shown = PlantDataView(coal);
    EXPECT_EQ(shown.name, "Coal");
    EXPECT_EQ(shown.maxPower, "     0.600");
    EXPECT_EQ(shown.units, "5");
    EXPECT_EQ(shown.output, "     2.500");
    EXPECT_EQ(shown.maxUnits, "10");
    EXPECT_EQ(shown.hourCo2, "   2250.00");   // 2.5 GWh × 1000 × 0.9 t/MWh
    // The investment cost counts the installed power, 3 GW × 0.6 = 1.8, and the running cost the
    // output, 2.5 × 1.2 = 3. Together 4.8 × 1000 / 24 makes 200.
    EXPECT_EQ(shown.hourCost, "    200.00");  // (5 × 0.6 × 0.6 + 2.5 × 1.2) × 1000 / 24
}

TEST(PlantDataView, NoFigureShowsANegativeZero) {
    SimState state = ViewState();
    Plant& storage = state.Plants[StorageIndex];
    storage.NoOfUnits = 1;
    storage.ActPower = TinyNegative;  // pumping a trace
    storage.ActCapacity = -0.0;
    storage.min_power = -0.0;
    // With no investment cost to outweigh it, the trace of negative output times a running cost of
    // 1 leaves the hour's cost just below zero, which plain rounding would print as "-0.00".
    storage.investment_cost = 0;
    storage.running_cost = 1;
    const PlantDataFigures shown = PlantDataView(storage);
    // Pointers let one loop check the figures by name without copying them; none may contain a
    // minus sign.
    for (const std::string* text :
         {&shown.maxPower, &shown.minPower, &shown.flexibility, &shown.investmentCost,
          &shown.runningCost, &shown.co2, &shown.maxReserve, &shown.output, &shown.hourCo2,
          &shown.hourCost, &shown.stored}) {
        EXPECT_EQ(text->find('-'), std::string::npos) << *text;
    }
    EXPECT_EQ(shown.output, "     0.000");
    EXPECT_EQ(shown.hourCost, "      0.00");
}

TEST(PlantPanelView, ShowsUnitsMostPowerAndAnOutputWithoutANegativeZero) {
    SimState state = ViewState();
    Plant& storage = state.Plants[StorageIndex];
    storage.NoOfUnits = 3;
    storage.ActPower = -0.0;
    // Called once the output is set and before the figures are read, so that both see the negative
    // zero.
    ShowPower(state, storage);
    const PlantPanelFigures shown = PlantPanelView(storage);
    EXPECT_EQ(shown.units, "3");
    // The panel shows the most power without padding, unlike the output below it.
    EXPECT_EQ(shown.maxPower, "1.5");
    EXPECT_EQ(shown.output, "     0.000");
}

}  // namespace
}  // namespace powermix::view
