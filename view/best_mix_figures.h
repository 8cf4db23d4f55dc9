// What every front end of the best-mix search shows alike: the dialog's string numbers, the
// figures of a day as the search counts them, and a front member as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "pareto_front.h"

namespace powermix {

/// String numbers of the best-mix dialog.
enum BestMixText : int {
    SBestMixMenu = 800,
    SBestMixCaption = 801,
    SBestMixDay = 802,
    SBestMixCancel = 803,
    SBestMixClose = 804,
    SBestMixApply = 805,
    SBestMixDeviation = 806,
    SBestMixCo2 = 807,
    SBestMixCost = 808,
    SBestMixOwnMix = 809,
    SBestMixOwnResult = 810,
    SBestMixCounted = 811,
    SBestMixPartial = 812,
    SBestMixOnlyBeforeRun = 813,
    SBestMixCostBand = 814,
    SBestMixBestDeviation = 815,
    SBestMixBestCo2 = 816,
    SBestMixBestCost = 817,
    SBestMixNoEnergy = 818,
    SBestMixCannotRun = 819,
    SBestMixBest = 820,
    SBestMixRunning = 821,
    SBestMixNoneWithin = 1259,
    SBestMixBalanced = 1262,
    SBestMixCapLabel = 1268,
    SBestMixBadCap = 1269,
};

/// The three figures of the day the state holds; nothing when one has no value.
std::optional<search::MixFigures> DayFigures(const SimState& state);

/// A front member as powermix-cli best --json prints it: the units by the kinds' fixed names.
nlohmann::ordered_json MixResultJson(const search::MixResult& r);

}  // namespace powermix
