// The code words of the reasons, as powermix-cli's JSON prints them, and the day summed up.
#include "explain.h"

#include <algorithm>
#include <cmath>

#include "numbers.h"

namespace powermix {

std::string_view ReasonCode(Reason reason) {
    // The enum value is the index, so the words must stand in the order of Reason: Weather is 0
    // and gives "weather", StoreFull is 13 and gives the last word. A reason added or moved in the
    // enum needs the same change here and in ReasonCount.
    static constexpr std::array<std::string_view, ReasonCount> codes = {
        "weather",     "no_units",   "no_flexibility", "auto_off",  "by_hand",
        "not_needed",  "not_listed", "raised",         "lowered",   "upper_limit",
        "lower_limit", "ramp_limit", "store_empty",    "store_full"};
    return codes[static_cast<int>(reason)];
}

bool ShowsAsNonZero(double value) {
    // The sign is dropped first, so a shortage and a surplus of the same size are judged alike:
    // 0.0001 and -0.0001 both count as zero, 0.002 does not.
    return RoundToThreeDecimals(std::fabs(value)) != 0;
}

namespace {

bool Any(const std::array<bool, KindCount>& kinds) {
    return std::any_of(kinds.begin(), kinds.end(), [](bool on) { return on; });
}

// True for the reasons that leave an output standing during a surplus. Plants that regulation
// moved or stopped at a limit fall to the default and owe nothing, as do those not needed.
bool Unlowered(Reason reason) {
    switch (reason) {
        case Reason::Weather:
        case Reason::NoFlexibility:
        case Reason::AutoOff:
        case Reason::ByHand:
        case Reason::NotListed:
            return true;
        default:
            return false;
    }
}

// A surplus is owed to the output that regulation left standing, in proportion to it.
void OweSurplus(const HourExplain& hour, double surplus, DaySummary& summary) {
    double standing = 0;
    for (const PlantHour& plant : hour.plants) {
        // A storage plant taking in energy has a negative output; counting it as zero keeps it
        // from shrinking the sum and inflating the other shares.
        standing += Unlowered(plant.reason) ? std::max(0.0, plant.output) : 0;
    }
    // Nothing to divide by: the surplus stays in the day's total but is owed to no kind.
    if (standing <= 0) {
        return;
    }
    for (int k = 0; k < KindCount; ++k) {
        const PlantHour& plant = hour.plants[k];
        if (Unlowered(plant.reason) && plant.output > 0) {
            // With a surplus of 2 and standing outputs of 3 and 1, the kinds owe 1.5 and 0.5.
            summary.owedSurplus[k] += surplus * plant.output / standing;
        }
    }
}

// A shortage is owed to the output that the limited plants could not reach, at most all of it.
void OweShortage(const HourExplain& hour, double shortage, MissedHour& missed,
                 DaySummary& summary) {
    std::array<double, KindCount> unreached{};
    double total = 0;
    for (int k = 0; k < KindCount; ++k) {
        const PlantHour& plant = hour.plants[k];
        const double below = std::max(0.0, plant.highest - plant.output);
        const bool couldGive = ShowsAsNonZero(below);
        missed.rampLimited[k] = plant.reason == Reason::RampLimit;
        missed.storeEmpty = missed.storeEmpty || plant.reason == Reason::StoreEmpty;
        missed.unlisted[k] = couldGive && plant.reason == Reason::NotListed;
        missed.manual[k] = couldGive && plant.reason == Reason::AutoOff;
        if (missed.rampLimited[k] || plant.reason == Reason::StoreEmpty || missed.unlisted[k] ||
            missed.manual[k]) {
            unreached[k] = below;
            total += below;
        }
    }
    missed.noRoomLeft = !missed.storeEmpty && !ShowsAsNonZero(total) && !Any(missed.rampLimited);
    // With a shortage of 2 and 3 and 1 unreached, the share is 0.5 and the kinds owe 1.5 and 0.5.
    // If only 1 is unreached in total, the share stays 1 and the other 1 is owed to no kind. A
    // total of zero never reaches the division, as the shortage is positive.
    const double share = total > shortage ? shortage / total : 1.0;
    for (int k = 0; k < KindCount; ++k) {
        summary.owedShortage[k] += unreached[k] * share;
    }
}

}  // namespace

DaySummary SummariseDay(const std::vector<HourExplain>& hours) {
    DaySummary summary;
    summary.hoursRun = static_cast<int>(hours.size());
    for (const HourExplain& hour : hours) {
        if (!ShowsAsNonZero(hour.imbalanceAfter)) {
            continue;
        }
        MissedHour missed;
        missed.hour = hour.hour;
        missed.imbalance = hour.imbalanceAfter;
        if (hour.imbalanceAfter > 0) {
            // Each record covers one hour, so its GW add up directly as GWh.
            summary.shortage += hour.imbalanceAfter;
            OweShortage(hour, hour.imbalanceAfter, missed, summary);
        } else {
            summary.surplus -= hour.imbalanceAfter;
            for (int k = 0; k < KindCount; ++k) {
                const PlantHour& plant = hour.plants[k];
                missed.storeFull = missed.storeFull || plant.reason == Reason::StoreFull;
                const bool couldTake = ShowsAsNonZero(std::max(0.0, plant.output - plant.lowest));
                missed.unlisted[k] = couldTake && plant.reason == Reason::NotListed;
                missed.manual[k] = couldTake && plant.reason == Reason::AutoOff;
            }
            missed.noRoomLeft = !missed.storeFull && !Any(missed.unlisted) && !Any(missed.manual);
            OweSurplus(hour, -hour.imbalanceAfter, summary);
        }
        summary.missed.push_back(missed);
    }
    double most = 0;
    for (int k = 0; k < KindCount; ++k) {
        // Both debts count together, so a kind can lead through shortage in some hours and surplus
        // in others.
        const double owed = summary.owedShortage[k] + summary.owedSurplus[k];
        // Compared as shown, so a tie in the shown figure keeps the earlier kind.
        if (ShowsAsNonZero(owed) && RoundToThreeDecimals(owed) > RoundToThreeDecimals(most)) {
            most = owed;
            summary.mainKind = k;
        }
    }
    return summary;
}

}  // namespace powermix
