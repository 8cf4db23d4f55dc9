// What every front end of the best-mix search shows alike: the dialog's string numbers, the
// figures of a day as the search counts them, and a front member as JSON.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include <string>
#include <vector>

#include "capped_front.h"
#include "day_figure.h"
#include "mix_search.h"

namespace powermix {
class StringTable;
}

namespace powermix::view {

/// String numbers of the best-mix dialog.
enum BestMixText : int {
    SBestMixMenu = 800,
    SBestMixCaption = 801,
    SBestMixDay = 802,
    SBestMixCancel = 803,
    SBestMixClose = 804,
    SBestMixApply = 805,
    SBestMixDeviation = NamesOf(DayFigure::Deviation).head,
    SBestMixCo2 = NamesOf(DayFigure::Co2).head,
    SBestMixCost = NamesOf(DayFigure::Cost).head,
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
    // The command line's table of the best mixes.
    SBestMixJanuary = 1250,
    SBestMixAugust = 1251,
    SBestMixDayHead = 1252,
    SBestMixUpList = 1253,
    SBestMixDownList = 1254,
    SBestMixBuiltinConfig = 1255,
    SBestMixConfigFile = 1256,
    SBestMixConfigFilePlantsBuiltin = 1257,
    SBestMixCountedWithCap = 1258,
    SBestMixNoneWithin = 1259,
    SBestMixLowestCo2 = 1260,
    SBestMixLowestCost = 1261,
    SBestMixBalanced = 1262,
    SBestMixLowestDeviation = 1263,
    SBestMixWithin = 1264,
    SBestMixDeviationHead = 1265,
    SBestMixCo2Head = 1266,
    SBestMixCostHead = 1267,
    SBestMixCapLabel = 1268,
    SBestMixBadCap = 1269,
    SBestMixTimeTaken = 1700,
};

/// Which pick within the cap a member is; each front end's plot gives every pick a marker shape
/// of its own.
enum class PickMark { LowestCo2, LowestCost, Balanced };

/// A pick within the cap, and its name as the table's "Best in" column gives it.
struct CappedPick {
    PickMark mark;
    const std::optional<search::MixResult>* member;
    BestMixText name;
};

/// The picks within the cap in the order the column and the plot's legend list them.
std::array<CappedPick, 3> CappedPicks(const search::CappedFront& capped);

/// The three figures of the day the state holds; nothing when one has no value.
std::optional<search::MixFigures> DayFigures(const SimState& state);

/// A front member as powermix-cli best --json prints it: the units by the kinds' fixed names.
nlohmann::ordered_json MixResultJson(const search::MixResult& r);

/// A pick as powermix-cli best --json prints it: null when there is none.
nlohmann::ordered_json MixResultJson(const std::optional<search::MixResult>& r);

/// How long a search took, on how many threads (or the page's workers).
struct SearchTime {
    double seconds = 0;
    int threads = 1;
};

/// "Time taken: 1.9 s on 2 threads." in the language of `strings`.
std::string SearchTimeText(const StringTable& strings, const SearchTime& time);

/// The dialog's status line: the mixes, the front's members and those within the cap, the time
/// taken when given, then why the table may be short: a stopped search, no energy at all, or
/// no member within the cap (with the lowest deviation there is).
std::string BestMixStatus(const StringTable& strings, const search::SearchResult& result,
                          const search::CappedFront& capped,
                          const std::optional<SearchTime>& time = std::nullopt);

/// The "Best in" cell of a member: the lowest deviation of the whole front and the picks
/// within the cap it is, one a line, so the column is as narrow as its longest pick.
std::string BestMixPicksText(const StringTable& strings, const search::CappedFront& capped,
                             const std::optional<search::MixResult>& lowestDeviation,
                             const search::MixResult& r);

/// The table of the members within the cap, as every front end shows it: per member the units
/// of the kinds in kind order, the three figures with their shown decimals and the "Best in"
/// cell (BestMixPicksText).
struct BestMixTable {
    struct Row {
        search::MixResult member;
        std::vector<std::string> cells;
    };
    std::vector<Row> rows;
    /// The row of the balanced pick, which the table shows first; −1 without one.
    int balancedRow = -1;
};

BestMixTable BestMixTableOf(const StringTable& strings, const search::CappedFront& capped,
                            const std::optional<search::MixResult>& lowestDeviation);

/// The heads of the table's columns: the kinds' local names, the three figures, "Best in".
std::vector<std::string> BestMixHeadings(const StringTable& strings);

/// The member of the whole front (not only within a cap) with the lowest deviation.
std::optional<search::MixResult> LowestDeviation(const search::SearchResult& result);

}  // namespace powermix::view
