// The colour bands of the best mixes' plot: the front's unit costs, lowest to highest, cut
// into a few equal bands, each drawn in a colour of its own and named in the legend.
#pragma once

#include <utility>

namespace powermix {

constexpr int CostBands = 5;

/// The band (0 .. CostBands − 1) of a unit cost between the front's lowest and highest, all
/// three taken as shown (to 0.01): a cost on a border between two bands is in the upper one.
int CostBand(double cost, double lowest, double highest);

/// The unit costs band `band` spans, from and to.
std::pair<double, double> CostBandBounds(int band, double lowest, double highest);

}  // namespace powermix
