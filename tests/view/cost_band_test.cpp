// The colour bands of the best mixes' plot: a unit cost falls in its band by the cost it
// shows, and a cost on a border goes to the band above it, as the legend's bounds say.
#include <gtest/gtest.h>

#include "cost_band.h"

namespace powermix {
namespace {

TEST(CostBand, ACostFallsInItsBandByTheCostItShows) {
    const struct {
        const char* name;
        double cost, lowest, highest;
        int band;
    } cases[] = {
        {"the lowest", 10, 10, 10.3, 0},
        {"the highest", 10.3, 10, 10.3, CostBands - 1},
        {"inside the second band", 10.1, 10, 10.3, 1},
        {"on the border of the fourth band", 10.18, 10, 10.3, 3},
        {"showing the border", 10.179999, 10, 10.3, 3},
        {"just below the border as shown", 10.174, 10, 10.3, 2},
        {"on a border of whole numbers", 50, 20, 70, 3},
        {"every cost the same", 42, 42, 42, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CostBand(c.cost, c.lowest, c.highest), c.band) << c.name;
    }
}

TEST(CostBand, TheBandsCoverTheCostsInEqualSteps) {
    const auto [from, to] = CostBandBounds(3, 10, 10.3);
    EXPECT_DOUBLE_EQ(from, 10.18);
    EXPECT_DOUBLE_EQ(to, 10.24);
}

}  // namespace
}  // namespace powermix
