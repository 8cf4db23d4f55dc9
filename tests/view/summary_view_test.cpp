// The summary panels' figures: bars side by side within the frame, the storage bar held within
// its frame whatever the store holds, and no figure shown as a negative zero.
#include "summary_view.h"

#include <gtest/gtest.h>

#include "view_states.h"

namespace powermix::view {
namespace {

using namespace powermix::testing;

// Sets up a simulation state by hand, passes it to SummaryView and compares the pixel places and
// texts that come back. The states start from ViewState, and SetStore adds a store of 24 GWh where
// the storage bar matters. Bars and texts are checked apart because they follow different rules: a
// bar is held within its frame, while its text may go above 100 %. FilledWidth, which turns a
// share into a width, is also tested alone with extreme shares.
TEST(SummaryView, AnEmptyDayShowsEmptyBarsAndTheFixedTexts) {
    const SummaryFigures shown = SummaryView(ViewState());
    for (const BarPlace& bar : shown.capacityBars) {
        EXPECT_EQ(bar.left, 0);
        EXPECT_EQ(bar.width, 0);
    }
    EXPECT_EQ(shown.installedCapacity, "     0.000");
    EXPECT_EQ(shown.storageFrame, 0);
    EXPECT_EQ(shown.storageFill, 0);
    EXPECT_EQ(shown.storageFillText, "0.0 %");
    EXPECT_EQ(shown.storageCapacity, "     0.000");
    EXPECT_EQ(shown.co2PerEnergy, "0");
    EXPECT_EQ(shown.unitCost, "0");
    EXPECT_EQ(shown.deviation, "      0.00");
    EXPECT_EQ(shown.relativeDeviation, "0.0");
}

TEST(SummaryView, BarsLieSideBySideByTheRoundedRunningSum) {
    SimState state = ViewState();
    state.Plants[Coal].NoOfUnits = 10;    // 6 GW: 74.4 px
    state.Plants[Gas].NoOfUnits = 1;      // 0.5 GW: 6.2 px
    state.Plants[Nuclear].NoOfUnits = 1;  // 1 GW: 12.4 px
    state.Plants[Hydro].NoOfUnits = 1;    // 0.6 GW: 7.44 px
    state.InstalledCapacity = SumInstalledCapacity(state);
    const SummaryFigures shown = SummaryView(state);
    // The left edge is the rounded sum of the exact widths before it, and each width is rounded by
    // itself. Nuclear starts at 74.4 + 6.2 = 80.6, so at 81, though Gas ends at 74 + 6 = 80.
    // Rounding errors thus do not add up along the row. Types without units keep their place with
    // a width of 0.
    const BarPlace expected[] = {{0, 74}, {74, 6}, {81, 12}, {93, 0}, {93, 0}, {93, 7}};
    // The storage has no bar in this comparison, so the list above needs one entry for each index
    // before StorageIndex.
    for (int k = 0; k < StorageIndex; ++k) {
        EXPECT_EQ(shown.capacityBars[std::size_t(k)].left, expected[k].left) << k;
        EXPECT_EQ(shown.capacityBars[std::size_t(k)].width, expected[k].width) << k;
    }
    EXPECT_EQ(shown.installedCapacity, "     8.100");
}

TEST(SummaryView, TheStorageBarStaysWithinItsFrame) {
    struct Case {
        const char* what;
        double stored;  // GWh in a store of 24 GWh
        int fill;       // of a frame of 248 − 59 = 189 px
        const char* fillText;
    };
    // Pixels are cut down, not rounded: half of 189 is 94.5 and gives 94. Above full only the bar
    // is held, and the text still says 300 %; below empty both stop at zero. A store that is not a
    // number shows words in place of a figure.
    const Case cases[] = {
        {"half full", 12, 94, "50.00 %"},
        {"full", 24, 189, "100.00 %"},
        {"over-full", 72, 189, "300.00 %"},
        {"below empty", -6, 0, " 0.00 %"},
        {"not a number", NaN, 0, "tartományon kívül"},
        {"a negative zero", -0.0, 0, " 0.00 %"},
    };
    for (const Case& c : cases) {
        SimState state = ViewState();
        SetStore(state, c.stored);
        const SummaryFigures shown = SummaryView(state);
        EXPECT_EQ(shown.storageFrame, 189) << c.what;
        EXPECT_EQ(shown.storageFill, c.fill) << c.what;
        EXPECT_EQ(shown.storageFillText, c.fillText) << c.what;
        EXPECT_EQ(shown.storageCapacity, "    24.000") << c.what;
    }
}

TEST(SummaryView, AStoreOfNoCapacityShowsAnEmptyBar) {
    SimState state = ViewState();
    SetStore(state, 5);
    // The sign of this zero must not reach the capacity text, and the share must not be computed
    // by dividing 5 by it. The text is then "0.0 %", as on an empty day, not the " 0.00 %" of an
    // empty store that has capacity.
    state.Plants[StorageIndex].max_reserve = -0.0;
    const SummaryFigures shown = SummaryView(state);
    EXPECT_EQ(shown.storageFrame, 0);
    EXPECT_EQ(shown.storageFill, 0);
    EXPECT_EQ(shown.storageFillText, "0.0 %");
    EXPECT_EQ(shown.storageCapacity, "     0.000");
}

TEST(SummaryView, NoFigureShowsANegativeZero) {
    SimState state = ViewState(1);
    state.InstalledCapacity = -0.0;
    auto& t = state.RunTotals;
    t[Production] = 1;
    t[Demand] = 1;
    // With a production of 1 this gives -0.000001 per unit of energy, which plain formatting to
    // three decimals would show as "-0.000".
    t[CO2] = TinyNegative;
    t[RunningCost] = TinyNegative;
    t[Deviation] = TinyNegative;
    const SummaryFigures shown = SummaryView(state);
    EXPECT_EQ(shown.installedCapacity, "     0.000");
    EXPECT_EQ(shown.co2PerEnergy, "     0.000");
    EXPECT_EQ(shown.unitCost, "     0.000");
    EXPECT_EQ(shown.deviation, "      0.00");
    EXPECT_EQ(shown.relativeDeviation, " 0.0");
}

TEST(SummaryView, FiguresOfADayInTheirFormats) {
    SimState state = ViewState(24);
    auto& t = state.RunTotals;
    t[Production] = 150000;
    t[Demand] = 156000;
    t[CO2] = 60000;
    t[InvestmentCost] = 1200;
    t[RunningCost] = 300;
    t[Deviation] = 6000;
    // CO2 is 60000 × 1000 / 150000 = 400 and the cost 1500 × 1000 / 150000 = 10. The deviation is
    // taken against the demand: 6000 / 156000 is 3.8 %, where production would give 4.0.
    const SummaryFigures shown = SummaryView(state);
    EXPECT_EQ(shown.co2PerEnergy, "   400.000");
    EXPECT_EQ(shown.unitCost, "    10.000");
    EXPECT_EQ(shown.deviation, "   6000.00");
    EXPECT_EQ(shown.relativeDeviation, " 3.8");
}

TEST(FilledWidth, HoldsEveryShareWithinTheFrame) {
    struct Case {
        double share;
        int width;
    };
    // A width is cut down, so 0.999 gives 99 and only a full share fills the frame. In C++ it is
    // undefined to convert NaN or a number far too large to int, so such shares must be caught
    // before the conversion.
    const Case cases[] = {{0.5, 50}, {0.999, 99}, {1, 100},     {3, 100},
                          {-1, 0},   {NaN, 0},    {1e300, 100}, {-1e300, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(FilledWidth(c.share, 100), c.width) << c.share;
    }
}

}  // namespace
}  // namespace powermix::view
