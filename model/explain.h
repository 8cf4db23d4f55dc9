// Why an hour went as it did: what the dispatch records for each hour when asked to.
#pragma once

#include <array>
#include <string_view>
#include <vector>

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
    /// output − the output the plant ended the previous hour with; for the storage plant,
    /// which starts every hour idle, output − 0.
    double change = 0;
    Reason reason = Reason::NotNeeded;
    RegulationList list = RegulationList::None;
    int place = 0;  ///< 1-based place in that list; 0 when not regulated
    RegulateOutcome outcome = RegulateOutcome::Skipped;  ///< what its regulation step did
    double start = 0;    ///< the output regulation started from (the storage plant: 0)
    double highest = 0;  ///< NoOfUnits × max_power
    double lowest = 0;   ///< NoOfUnits × min_power
    /// 1-based slot in the list the hour's imbalance chose, also beyond the places used;
    /// 0 when the kind is not in that list (or the hour needed no list).
    int slot = 0;
    PlantRole role = PlantRole::Ordinary;  ///< what its name makes of it (wind, solar, …)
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
    double storedBefore = 0;     ///< the same at the start of the hour
    double storeCapacity = 0;    ///< NoOfUnits × max_reserve of the storage plant
    /// No sunshine in this hour nor in every hour before it or every hour after it that day.
    bool night = false;
    std::array<PlantHour, KindCount> plants{};
    /// Filled by the caller before the hour: the output was changed by hand since the last
    /// hour ended.
    std::array<bool, KindCount> setByHand{};
};

/// An hour whose production missed the demand by a figure that shows (three decimals), and
/// what held the list's plants back.
struct MissedHour {
    int hour = 0;
    double imbalance = 0;  ///< demand − production after regulation; > 0 too little
    /// Too little: no plant the list reached could give more at all (all at their highest
    /// output, or none there). Too much: none could take back more (all at their lowest).
    bool noRoomLeft = false;
    bool storeEmpty = false;  ///< the storage plant stopped at what its store could give
    bool storeFull = false;   ///< the storage plant stopped at what its store could take in
    std::array<bool, KindCount> rampLimited{};  ///< stopped where its flexibility ends
    /// Not in the list the hour used (or beyond its places used), though it could have moved.
    std::array<bool, KindCount> unlisted{};
    /// Not moved because its automatic control is off, though it could have moved.
    std::array<bool, KindCount> manual{};
};

/// The day at a glance: the hours that missed the demand, how much, and the kind that most of
/// the deviation is owed to.
///
/// An hour of too much energy owes its surplus to the kinds that regulation did not lower
/// (weather, no flexibility, automatic control off, set by hand, not in the list), in
/// proportion to their output. An hour of too little owes its shortage to the kinds that
/// stayed below their highest output (ramp limit, store empty, not in the list, automatic
/// control off), in proportion to the output they did not reach, at most the shortage; a
/// shortage with every kind at its highest output is owed to no kind.
struct DaySummary {
    int hoursRun = 0;
    std::vector<MissedHour> missed;
    double shortage = 0;                           ///< GWh missing over the hours run
    double surplus = 0;                            ///< GWh too much
    std::array<double, KindCount> owedShortage{};  ///< GWh of the shortage owed to each kind
    std::array<double, KindCount> owedSurplus{};   ///< GWh of the surplus owed to each kind
    int mainKind = -1;  ///< the kind owed the most, −1 when none is owed anything shown
};

/// Whether a power or energy in GW / GWh shows as something other than zero (three decimals).
bool ShowsAsNonZero(double value);

/// The summary of the hours recorded.
DaySummary SummariseDay(const std::vector<HourExplain>& hours);

}  // namespace powermix
