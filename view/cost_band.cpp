// Cutting the front's unit costs into bands.
#include "cost_band.h"

#include <algorithm>

namespace powermix {

int CostBand(double cost, double lowest, double highest) {
    if (!(highest > lowest)) {
        return 0;
    }
    const int band = static_cast<int>((cost - lowest) / (highest - lowest) * CostBands);
    return std::clamp(band, 0, CostBands - 1);
}

std::pair<double, double> CostBandBounds(int band, double lowest, double highest) {
    return {lowest + (highest - lowest) * band / CostBands,
            lowest + (highest - lowest) * (band + 1) / CostBands};
}

}  // namespace powermix
