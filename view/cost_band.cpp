// Cutting the front's unit costs into bands.
#include "cost_band.h"

#include <algorithm>

#include "numbers.h"
#include "shown_figures.h"

namespace powermix {

namespace {

// The cost as shown, in whole hundredths: a cost falls in its band by what it shows, and a
// cost on a border, exactly, goes to the band above it.
long long ShownHundredths(double cost) {
    return RoundHalfEven(AsShown(cost, CostDecimals) * 100);
}

}  // namespace

int CostBand(double cost, double lowest, double highest) {
    const long long low = ShownHundredths(lowest);
    const long long span = ShownHundredths(highest) - low;
    if (span <= 0) {
        return 0;
    }
    const long long above = std::clamp(ShownHundredths(cost) - low, 0LL, span);
    return static_cast<int>(std::min<long long>(above * CostBands / span, CostBands - 1));
}

std::pair<double, double> CostBandBounds(int band, double lowest, double highest) {
    return {lowest + (highest - lowest) * band / CostBands,
            lowest + (highest - lowest) * (band + 1) / CostBands};
}

}  // namespace powermix
