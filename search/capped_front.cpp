// Filtering the front by the deviation cap and picking within it.
#include "capped_front.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "numbers.h"

namespace powermix::search {

namespace {

constexpr Figure Figures[] = {Figure::Deviation, Figure::Co2, Figure::Cost};

// A distance is a sum of squared quotients, at most 3: two that are equal can still differ in
// their last bits, so a member counts as nearer only by more than this, and ties go by the
// front's order.
constexpr double DistanceTolerance = 1e-12;

// The squared distance from the ideal point, each figure scaled over the members; a figure
// the same for every member counts 0. Shown values, so the pick is what the table suggests.
const MixResult& Balanced(const std::vector<MixResult>& members) {
    double lowest[3];
    double span[3];
    for (int f = 0; f < 3; ++f) {
        lowest[f] = ShownValue(BestBy(members, Figures[f]), Figures[f]);
        double highest = lowest[f];
        for (const MixResult& r : members) {
            highest = std::max(highest, ShownValue(r, Figures[f]));
        }
        span[f] = highest - lowest[f];
    }
    const MixResult* nearest = nullptr;
    double nearestDistance = 0;
    for (const MixResult& r : members) {
        double distance = 0;
        for (int f = 0; f < 3; ++f) {
            const double scaled =
                span[f] > 0 ? (ShownValue(r, Figures[f]) - lowest[f]) / span[f] : 0;
            distance += scaled * scaled;
        }
        if (nearest == nullptr || distance < nearestDistance - DistanceTolerance) {
            nearest = &r;
            nearestDistance = distance;
        }
    }
    return *nearest;
}

}  // namespace

std::optional<double> ParseMaxDeviation(std::string_view text) {
    // Hungarian writes the decimal point as a comma: "0,5" is the same cap as "0.5".
    std::string typed(text);
    if (std::count(typed.begin(), typed.end(), ',') == 1 && typed.find('.') == std::string::npos) {
        typed[typed.find(',')] = '.';
    }
    const std::optional<double> value = ParseReal(typed);
    if (!value || !std::isfinite(*value) || *value < 0) {
        return std::nullopt;
    }
    return *value;
}

CappedFront CapFront(const std::vector<MixResult>& front, double maxDeviation) {
    CappedFront capped;
    capped.maxDeviation = maxDeviation;
    for (const MixResult& r : front) {
        if (ShownValue(r, Figure::Deviation) <= maxDeviation) {
            capped.members.push_back(r);
        }
    }
    if (!capped.members.empty()) {
        capped.lowestCo2 = BestBy(capped.members, Figure::Co2);
        capped.lowestCost = BestBy(capped.members, Figure::Cost);
        capped.balanced = Balanced(capped.members);
    }
    return capped;
}

}  // namespace powermix::search
