// The best mixes' plot as the window and the page draw it: the cost bands named by the costs
// as the table shows them, each member in its band, and the picks within the cap marked.
#include <gtest/gtest.h>

#include "best_mix_plot_view.h"
#include "string_table.h"

namespace powermix::view {
namespace {

StringTable English() {
    StringTable table;
    table.Load(BuiltinTables().at(1).text);
    return table;
}

search::MixResult Member(int coal, double deviation, double co2, double cost) {
    search::MixResult r;
    r.units[Coal] = coal;
    r.figures = {deviation, co2, cost};
    return r;
}

// Four members that beat one another nowhere; the last misses the demand by 3 %.
const std::vector<search::MixResult> Front = {
    Member(1, 0.0, 300.0, 75.5), Member(2, 0.2, 120.0, 61.0), Member(3, 0.9, 20.0, 50.004),
    Member(4, 3.0, 10.0, 40.0)};

TEST(BestMixPlotView, TheBandsAreNamedByTheCostsAsShownAndHoldTheirMembers) {
    const BestMixPlotView plot = BestMixPlotOf(English(), search::CapFront(Front, 1.0));
    // The cheapest member within the cap shows 50.00, the dearest 75.50: the bands step by
    // a fifth of the span between them.
    const std::array<std::string, CostBands> names = {"50.00–55.10", "55.10–60.20", "60.20–65.30",
                                                      "65.30–70.40", "70.40–75.50"};
    EXPECT_EQ(plot.bandNames, names);
    ASSERT_EQ(plot.members.size(), 3u) << "only the members within the cap";
    const int bands[] = {4, 2, 0};
    for (std::size_t i = 0; i < plot.members.size(); ++i) {
        EXPECT_EQ(plot.members[i].band, bands[i]) << i;
        EXPECT_EQ(plot.members[i].at.co2, Front[i].figures.co2_per_energy) << i;
        EXPECT_EQ(plot.members[i].at.deviation, Front[i].figures.relative_deviation) << i;
    }
}

TEST(BestMixPlotView, ThePicksWithinTheCapAreMarkedAndNamedAsTheTableNamesThem) {
    const StringTable strings = English();
    const search::CappedFront capped = search::CapFront(Front, 1.0);
    const BestMixPlotView plot = BestMixPlotOf(strings, capped);
    ASSERT_EQ(plot.picks.size(), 3u);
    const struct {
        PickMark mark;
        const std::optional<search::MixResult>& member;
        int name;
    } expected[] = {{PickMark::LowestCo2, capped.lowestCo2, 816},
                    {PickMark::LowestCost, capped.lowestCost, 817},
                    {PickMark::Balanced, capped.balanced, 1262}};
    for (std::size_t i = 0; i < plot.picks.size(); ++i) {
        const BestMixPlotView::Pick& pick = plot.picks[i];
        ASSERT_TRUE(expected[i].member.has_value());
        EXPECT_EQ(pick.mark, expected[i].mark);
        EXPECT_EQ(pick.name, strings.LangString(expected[i].name));
        EXPECT_EQ(pick.at.co2, expected[i].member->figures.co2_per_energy);
        EXPECT_EQ(pick.at.deviation, expected[i].member->figures.relative_deviation);
    }
    // The lowest CO2 within the cap is the third member, not the fourth beyond it.
    EXPECT_EQ(plot.picks[0].at.co2, 20.0);

    const BestMixPlotView none = BestMixPlotOf(strings, search::CapFront(Front, 0.1));
    EXPECT_EQ(none.members.size(), 1u);
    EXPECT_EQ(none.picks.size(), 3u) << "one member is every pick";
    const BestMixPlotView empty = BestMixPlotOf(strings, search::CapFront({}, 1.0));
    EXPECT_TRUE(empty.members.empty());
    EXPECT_TRUE(empty.picks.empty());
    EXPECT_EQ(empty.bandNames[0], "0.00–0.00");
}

}  // namespace
}  // namespace powermix::view
