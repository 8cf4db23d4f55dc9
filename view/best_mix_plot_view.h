// The best mixes' plot as every front end draws it: the front within the cap as points, CO2
// per energy across and relative deviation up, each in the colour band of its unit cost; the
// bands' names for the legend; and the picks within the cap, each marked and named.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "best_mix_figures.h"
#include "capped_front.h"
#include "cost_band.h"

namespace powermix {

class StringTable;

namespace view {

struct PlotPoint {
    double co2 = 0;        ///< t/GWh, across
    double deviation = 0;  ///< %, up
};

struct BestMixPlotView {
    /// The legend's name of every band, cheapest first: "from–to" in the cost's shown decimals.
    std::array<std::string, CostBands> bandNames;
    struct Member {
        PlotPoint at;
        int band = 0;
    };
    std::vector<Member> members;  ///< in the front's order
    struct Pick {
        PickMark mark = PickMark::LowestCo2;
        std::string name;  ///< as the table's "Best in" column names it
        PlotPoint at;
    };
    std::vector<Pick> picks;  ///< the picks there are, in the order of PickMark
};

/// The plot of the capped front. The bands cut the span from its cheapest to its dearest unit
/// cost into equal parts; a member falls in its band by the cost it shows.
BestMixPlotView BestMixPlotOf(const StringTable& strings, const search::CappedFront& capped);

}  // namespace view
}  // namespace powermix
