// The front within a deviation cap, and the mixes a student would pick from it. The front's
// ends alone are of little use: the cheapest mix builds little and misses most of the demand,
// because the cost is counted per energy produced. Within the cap the picks are the lowest
// CO2, the lowest cost and a balanced mix: the one nearest the ideal point (the lowest of
// every figure) once each figure is scaled from its lowest (0) to its highest (1) value
// within the cap.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "pareto_front.h"

namespace powermix::search {

/// The cap the picks are made within unless the user chooses another (% relative deviation).
inline constexpr double DefaultMaxDeviation = 1.0;

/// A cap as the user types it: a number ≥ 0 ("1", "0.5", "0,5", "2e1"); nothing for anything else.
std::optional<double> ParseMaxDeviation(std::string_view text);

struct CappedFront {
    double maxDeviation = DefaultMaxDeviation;
    /// The members whose shown deviation is at most the cap, in the front's order.
    std::vector<MixResult> members;
    /// Nothing when no member is within the cap; ties go by the front's order.
    std::optional<MixResult> lowestCo2;
    std::optional<MixResult> lowestCost;
    std::optional<MixResult> balanced;
};

/// The members of `front` (in the front's order) within `maxDeviation` and the picks.
CappedFront CapFront(const std::vector<MixResult>& front, double maxDeviation);

}  // namespace powermix::search
