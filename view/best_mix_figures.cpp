// The best-mix search's figures and members as the front ends show them.
#include "best_mix_figures.h"

#include "explain_text.h"
#include "numbers.h"
#include "shown_figures.h"
#include "shown_number.h"
#include "string_table.h"

namespace powermix::view {

// Turns the state of a day and the results of a best-mix search into JSON, a status text and table
// rows. BestMixTableOf builds one row per capped member and asks BestMixPicksText for its last
// cell, which in turn walks the list from CappedPicks. Mixes are matched by their unit counts
// throughout, and the table's cells must stay in the order of BestMixHeadings.
std::optional<search::MixFigures> DayFigures(const SimState& state) {
    const auto deviation = RelativeDeviation(state);
    const auto co2 = Co2PerEnergy(state);
    const auto cost = UnitCost(state);
    // This tests presence, not size: a figure of 0 passes, while one missing figure drops all
    // three.
    if (!deviation || !co2 || !cost) {
        return std::nullopt;
    }
    return search::MixFigures{*deviation, *co2, *cost};
}

// The ordered JSON type keeps the keys as inserted: "units" first, then the figures beside it on
// the same level.
nlohmann::ordered_json MixResultJson(const search::MixResult& r) {
    nlohmann::ordered_json units;
    for (int k = 0; k < KindCount; ++k) {
        units[std::string(KindNames[k])] = r.units[k];
    }
    nlohmann::ordered_json out = {{"units", units}};
    for (DayFigure figure : EveryDayFigure) {
        out[std::string(NamesOf(figure).json)] = search::ValueOf(r.figures, figure);
    }
    return out;
}

// An absent result is written as an explicit JSON null.
nlohmann::ordered_json MixResultJson(const std::optional<search::MixResult>& r) {
    return r ? MixResultJson(*r) : nlohmann::ordered_json(nullptr);
}

// Searches the whole front, not just the members within the cap.
std::optional<search::MixResult> LowestDeviation(const search::SearchResult& result) {
    if (result.front.empty()) {
        return std::nullopt;
    }
    return search::BestBy(result.front, search::Figure::Deviation);
}

std::string SearchTimeText(const StringTable& strings, const SearchTime& time) {
    return FillIn(strings.LangString(SBestMixTimeTaken),
                  {FormatShown(time.seconds, 0, 1), std::to_string(time.threads)});
}

std::string BestMixStatus(const StringTable& strings, const search::SearchResult& result,
                          const search::CappedFront& capped,
                          const std::optional<SearchTime>& time) {
    const auto count = [](std::size_t n) { return FormatInt(static_cast<long long>(n)); };
    std::string status =
        FillIn(strings.LangString(SBestMixCounted),
               {count(result.mixes), count(result.front.size()), count(capped.members.size())});
    if (time) {
        status += " " + SearchTimeText(strings, *time);
    }
    if (result.partial) {
        status += " " + strings.LangString(SBestMixPartial);
    }
    // The empty front is ruled out first, so BestBy below has at least one member to choose from.
    if (result.front.empty()) {
        status += " " + strings.LangString(SBestMixNoEnergy);
    } else if (capped.members.empty()) {
        // Mixes were found but none lies within the cap, so the text gives both the cap and the
        // smallest deviation on the front.
        const search::MixResult& lowest = search::BestBy(result.front, search::Figure::Deviation);
        status += " " + FillIn(strings.LangString(SBestMixNoneWithin),
                               {FormatShortest(capped.maxDeviation),
                                FormatShown(lowest.figures.relative_deviation, 0,
                                            DecimalsOf(DayFigure::Deviation))});
    }
    return status;
}

// The picks point into `capped`, which must therefore outlive the returned array; a temporary
// would leave them dangling.
std::array<CappedPick, 3> CappedPicks(const search::CappedFront& capped) {
    return {{{PickMark::LowestCo2, &capped.lowestCo2, SBestMixBestCo2},
             {PickMark::LowestCost, &capped.lowestCost, SBestMixBestCost},
             {PickMark::Balanced, &capped.balanced, SBestMixBalanced}}};
}

std::string BestMixPicksText(const StringTable& strings, const search::CappedFront& capped,
                             const std::optional<search::MixResult>& lowestDeviation,
                             const search::MixResult& r) {
    std::string cell;
    const auto add = [&](const std::optional<search::MixResult>& pick, int text) {
        // An absent pick marks no row, and neither does a lowest-deviation mix that lies outside
        // the capped members.
        if (pick && pick->units == r.units) {
            // One mix can win several marks: a row that is both lowest in CO2 and balanced gets
            // two lines, with no break before the first.
            cell += (cell.empty() ? "" : "\n") + strings.LangString(text);
        }
    };
    add(lowestDeviation, SBestMixBestDeviation);
    for (const CappedPick& pick : CappedPicks(capped)) {
        add(*pick.member, pick.name);
    }
    return cell;
}

// Each row holds one cell per kind, then one per figure, then the marks. A heading added or moved
// in BestMixHeadings needs the same change here.
BestMixTable BestMixTableOf(const StringTable& strings, const search::CappedFront& capped,
                            const std::optional<search::MixResult>& lowestDeviation) {
    BestMixTable table;
    const std::string word = NoFigureWord(strings);
    for (const search::MixResult& r : capped.members) {
        std::vector<std::string> cells;
        for (int n : r.units) {
            cells.push_back(FormatInt(n));
        }
        for (DayFigure figure : EveryDayFigure) {
            cells.push_back(powermix::ShownFigure(search::ValueOf(r.figures, figure), 0,
                                                  DecimalsOf(figure), word));
        }
        cells.push_back(BestMixPicksText(strings, capped, lowestDeviation, r));
        if (capped.balanced && capped.balanced->units == r.units) {
            // Taken before the row is appended, so the size is the index it is about to get: with
            // two rows present, the balanced mix becomes row 2, counted from 0.
            table.balancedRow = static_cast<int>(table.rows.size());
        }
        table.rows.push_back({r, std::move(cells)});
    }
    return table;
}

std::vector<std::string> BestMixHeadings(const StringTable& strings) {
    std::vector<std::string> headings;
    for (int k = 0; k < KindCount; ++k) {
        headings.push_back(strings.LocalKindName(k));
    }
    for (DayFigure figure : EveryDayFigure) {
        headings.push_back(strings.LangString(NamesOf(figure).head));
    }
    headings.push_back(strings.LangString(SBestMixBest));
    return headings;
}

}  // namespace powermix::view
