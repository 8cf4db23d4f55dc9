// The best mixes' plot: points, cost bands and picks.
#include "best_mix_plot_view.h"

#include <algorithm>

#include "best_mix_figures.h"
#include "explain_text.h"
#include "numbers.h"
#include "shown_figures.h"
#include "string_table.h"

namespace powermix::view {

namespace {

// Members and picks both get their point here, so a pick's marker falls exactly on the point of
// its member.
PlotPoint PointOf(const search::MixResult& r) {
    return {r.figures.co2_per_energy, r.figures.relative_deviation};
}

}  // namespace

BestMixPlotView BestMixPlotOf(const StringTable& strings, const search::CappedFront& capped) {
    const std::vector<search::MixResult>& front = capped.members;
    double lowest = 0;
    double highest = 0;
    // std::minmax_element gives end iterators for an empty range, which must not be dereferenced.
    // Without members both costs stay 0 and every band is named from zero to zero.
    if (!front.empty()) {
        const auto [low, high] = std::minmax_element(
            front.begin(), front.end(),
            [](const auto& a, const auto& b) { return a.figures.unit_cost < b.figures.unit_cost; });
        lowest = low->figures.unit_cost;
        highest = high->figures.unit_cost;
    }
    BestMixPlotView plot;
    for (int b = 0; b < CostBands; ++b) {
        const auto [from, to] = CostBandBounds(b, lowest, highest);
        // With costs from 40 to 50 each band is 2 wide, so band 1 is named 42 to 44. A member at
        // exactly 44 goes to band 2, as CostBand puts a border cost in the upper band.
        plot.bandNames[b] =
            FillIn(strings.LangString(SBestMixCostBand),
                   {FormatShown(from, 0, CostDecimals), FormatShown(to, 0, CostDecimals)});
    }
    for (const search::MixResult& r : front) {
        plot.members.push_back({PointOf(r), CostBand(r.figures.unit_cost, lowest, highest)});
    }
    for (const CappedPick& pick : CappedPicks(capped)) {
        // The pointer leads to an optional that may be empty, so the plot can hold fewer picks
        // than CappedPicks lists.
        if (*pick.member) {
            plot.picks.push_back(
                {pick.mark, strings.LangString(pick.name), PointOf(**pick.member)});
        }
    }
    return plot;
}

}  // namespace powermix::view
