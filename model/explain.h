// Why an hour went as it did: what the dispatch records for each hour when asked to.
#pragma once

#include <array>
#include <string_view>

#include "plant.h"

namespace powermix {

/// Why a plant ended the hour at its output.
enum class Reason : unsigned char {
    Weather,        ///< wind and solar follow the weather
    NoUnits,        ///< nothing built
    NoFlexibility,  ///< a kind that cannot be regulated
    AutoOff,        ///< automatic control switched off
    ByHand,         ///< its output was set by hand before this hour
    NotNeeded,      ///< in the list, but the imbalance was settled before its turn (or none)
    NotListed,      ///< not among the places of the list that the hour used
    Raised,         ///< regulation raised it and it took all it was asked
    Lowered,        ///< regulation lowered it and it took all it was asked
    UpperLimit,     ///< regulation stopped at its highest output
    LowerLimit,     ///< regulation stopped at its lowest output
    RampLimit,      ///< regulation stopped where its flexibility ends
    StoreEmpty,     ///< the storage plant cannot deliver more than its store holds
    StoreFull,      ///< the storage plant cannot take in more than fits
};
constexpr int ReasonCount = 14;

/// The fixed code word of a reason ("weather", "ramp_limit", …).
std::string_view ReasonCode(Reason reason);

/// The priority list a plant was regulated along.
enum class RegulationList : unsigned char { None, Up, Down };

/// What a plant's regulation step did; told by Regulate when asked.
enum class RegulateOutcome : unsigned char {
    Skipped,     ///< not regulated at all (no request, control off, no units or flexibility)
    Free,        ///< took the whole request
    Pmax,        ///< stopped at NoOfUnits × max_power
    Ramp,        ///< stopped where the flexibility ends
    StoreEmpty,  ///< stopped at what the store can deliver
    Pmin,        ///< stopped at NoOfUnits × min_power
    StoreFull,   ///< stopped at what the store can take in
};

/// One plant in one hour. Outputs in GW.
struct PlantHour {
    double output = 0;
    double change = 0;  ///< output − the output the plant ended the previous hour with
    Reason reason = Reason::NotNeeded;
    RegulationList list = RegulationList::None;
    int place = 0;  ///< 1-based place in that list; 0 when not regulated
    RegulateOutcome outcome = RegulateOutcome::Skipped;  ///< what its regulation step did
};

/// One hour of the day, as the dispatch saw it. Power in GW, stored energy in GWh.
struct HourExplain {
    int hour = 0;
    double demand = 0;
    double windSpeed = 0;        ///< m/s
    double sunshine = 0;         ///< the solar profile's fraction of full output
    double imbalanceBefore = 0;  ///< demand − production before regulation; > 0 too little
    double imbalanceAfter = 0;   ///< the same after regulation
    double storedEnergy = 0;     ///< the storage plant's store at the end of the hour
    std::array<PlantHour, KindCount> plants{};
    /// Filled by the caller before the hour: the output was changed by hand since the last
    /// hour ended.
    std::array<bool, KindCount> setByHand{};
};

}  // namespace powermix
