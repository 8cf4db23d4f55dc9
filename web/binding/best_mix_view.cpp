// The best-mix dialog's figures and texts for the page, and its workers' shares.
#include "best_mix_view.h"

#include <algorithm>

#include "best_mix_figures.h"
#include "best_mix_plot_view.h"
#include "capped_front.h"
#include "explain_text.h"
#include "mix_rules.h"
#include "numbers.h"
#include "shown_figures.h"
#include "shown_number.h"

namespace powermix::web {

namespace {

// A missing result becomes null, so the page can tell it from figures that are zero.
nlohmann::json FiguresJson(const std::optional<search::MixFigures>& f) {
    if (!f) {
        return nullptr;
    }
    nlohmann::json out = nlohmann::json::object();
    for (DayFigure figure : EveryDayFigure) {
        out[std::string(NamesOf(figure).json)] = search::ValueOf(*f, figure);
    }
    return out;
}

// Reads what BestMixShare::ResultJson writes, so the two must change together. Each member of the
// front is one flat array, first the KindCount unit counts and then three figures. A missing key
// or a short array throws through at().
search::SearchResult ShareFromJson(const nlohmann::json& json) {
    search::SearchResult result;
    result.mixes = json.at("mixes").get<std::uint64_t>();
    result.partial = json.at("partial").get<bool>();
    for (const nlohmann::json& member : json.at("front")) {
        search::MixResult r;
        for (int k = 0; k < KindCount; ++k) {
            r.units[k] = member.at(k).get<int>();
        }
        // The figures follow the units in the order of EveryDayFigure.
        r.figures = {member.at(KindCount).get<double>(), member.at(KindCount + 1).get<double>(),
                     member.at(KindCount + 2).get<double>()};
        result.front.push_back(r);
    }
    return result;
}

// The points as [CO2, deviation, band]; each pick as its mark's name, its text and its point.
nlohmann::json PlotView(const WebDay& day, const search::CappedFront& capped) {
    const view::BestMixPlotView plot = view::BestMixPlotOf(day.strings(), capped);
    nlohmann::json points = nlohmann::json::array();
    for (const view::BestMixPlotView::Member& m : plot.members) {
        points.push_back({m.at.co2, m.at.deviation, m.band});
    }
    // Indexed by the numeric value of the pick's mark, so the names must stay in the order of that
    // enumeration.
    const char* marks[] = {"co2", "cost", "balanced"};
    nlohmann::json picks = nlohmann::json::array();
    for (const view::BestMixPlotView::Pick& pick : plot.picks) {
        picks.push_back({{"mark", marks[static_cast<int>(pick.mark)]},
                         {"name", pick.name},
                         {"point", {pick.at.co2, pick.at.deviation}}});
    }
    return {{"bands", plot.bandNames}, {"points", points}, {"picks", picks}};
}

}  // namespace

StartSettings SearchSettings(const std::vector<int>& up, const std::vector<int>& down,
                             Month month) {
    StartSettings settings;
    settings.up = PriorityOf(up);
    settings.down = PriorityOf(down);
    settings.month = month;
    // The settings must not ask for a random day: BestMixIntro names the day from the state's
    // DayIndex, and the figures belong to that day.
    settings.randomDay = false;
    return settings;
}

// Gathers the dialog's texts and two reference points: the user's mix evaluated afresh under the
// given settings, and the result of the day actually run. The evaluation starts from a separate
// search base, while the page's state is only read.
nlohmann::json BestMixIntro(const WebDay& day, const StartSettings& settings) {
    const SimState& state = day.state();
    const SimState base = search::SearchBase(state);
    search::MixDay ownDay(base, day.tables(), settings);
    const std::optional<search::MixFigures> ownMix = ownDay.Evaluate(UnitsOf(state));
    std::optional<search::MixFigures> ownResult;
    // The run counts as a result only once the whole day has been simulated and only for the month
    // being searched; otherwise ownResult stays empty and is sent as null.
    if (state.SimMinute >= MinutesPerDay && state.DayMonth == settings.month) {
        ownResult = view::DayFigures(state);
    }
    const std::string date = IsoDate(SolarTable(day.tables(), settings.month)[state.DayIndex].Date);
    return {{"menu", day.Text(view::SBestMixMenu)},
            {"caption", day.Text(view::SBestMixCaption)},
            {"day", day.Text(view::SBestMixDay) + " " + date},
            {"dayIndex", state.DayIndex},
            {"capLabel", day.Text(view::SBestMixCapLabel)},
            {"cap", FormatShortest(search::DefaultMaxDeviation)},
            {"cancel", day.Text(view::SBestMixCancel)},
            {"close", day.Text(view::SBestMixClose)},
            {"apply", day.Text(view::SBestMixApply)},
            {"running", day.Text(view::SBestMixRunning)},
            {"cannotRun", day.Text(view::SBestMixCannotRun)},
            {"onlyBeforeRun", day.Text(view::SBestMixOnlyBeforeRun)},
            {"runStarted", state.RunStarted},
            {"headings", view::BestMixHeadings(day.strings())},
            {"plotTitle", day.Text(view::SBestMixCost)},
            {"xTitle", day.Text(view::SBestMixCo2)},
            {"yTitle", day.Text(view::SBestMixDeviation)},
            {"ownMixName", day.Text(view::SBestMixOwnMix)},
            {"ownResultName", day.Text(view::SBestMixOwnResult)},
            {"combinations", search::MixSpace(base).Combinations()},
            {"ownMix", FiguresJson(ownMix)},
            {"ownResult", FiguresJson(ownResult)}};
}

// The share is built from m_base, so m_base must be declared before m_share in the class: members
// are initialised in the order of declaration, not of this list.
BestMixShare::BestMixShare(const WebDay& day, const StartSettings& settings, int part, int parts)
    : m_base(search::SearchBase(day.state())),
      m_share(m_base, day.tables(), settings, part, parts) {}

// Writes one worker's share as text for JoinedFrontView to read back through ShareFromJson. The
// figures are appended to the array of units in the order of EveryDayFigure, which the reader
// relies on.
std::string BestMixShare::ResultJson() const {
    const search::SearchResult result = m_share.Result();
    nlohmann::json front = nlohmann::json::array();
    for (const search::MixResult& r : result.front) {
        nlohmann::json member(r.units);
        for (DayFigure figure : EveryDayFigure) {
            member.push_back(search::ValueOf(r.figures, figure));
        }
        front.push_back(std::move(member));
    }
    return nlohmann::json{{"mixes", result.mixes}, {"partial", result.partial}, {"front", front}}
        .dump();
}

// Checks the cap, reads and joins the shares, and only then applies the cap. The shares carry
// their fronts without it, so the same shares can be shown again under another cap without a new
// search.
nlohmann::json JoinedFrontView(const WebDay& day, const nlohmann::json& shares,
                               std::string_view maxDeviation,
                               const std::optional<view::SearchTime>& time) {
    const std::optional<double> cap = search::ParseMaxDeviation(TrimControl(maxDeviation));
    if (!cap) {
        // An unreadable cap ends the call before any share is read; the reply then holds only the
        // refused text, so the caller must look for that key first.
        return {{"refused", day.Text(view::SBestMixBadCap)}};
    }
    std::vector<search::SearchResult> results;
    for (const nlohmann::json& share : shares) {
        results.push_back(ShareFromJson(share));
    }
    const search::SearchResult joined = search::JoinShares(results);
    const search::CappedFront capped = search::CapFront(joined.front, *cap);
    // Taken from the joined front and not from the capped one, so it does not depend on the cap
    // entered.
    const std::optional<search::MixResult> lowestDeviation = view::LowestDeviation(joined);
    const view::BestMixTable table = view::BestMixTableOf(day.strings(), capped, lowestDeviation);
    nlohmann::json rows = nlohmann::json::array();
    nlohmann::ordered_json front = nlohmann::ordered_json::array();
    // rows and front are filled together, so the same index means the same mix in both: one holds
    // the cells as shown, the other the figures as data.
    for (const view::BestMixTable::Row& row : table.rows) {
        rows.push_back({{"units", row.member.units}, {"cells", row.cells}});
        front.push_back(view::MixResultJson(row.member));
    }
    return {{"mixes", joined.mixes},
            {"partial", joined.partial},
            {"front_size", joined.front.size()},
            {"max_deviation", capped.maxDeviation},
            {"status", view::BestMixStatus(day.strings(), joined, capped, time)},
            {"rows", rows},
            {"balancedRow", table.balancedRow},
            {"front", front},
            {"picks",
             {{"co2", view::MixResultJson(capped.lowestCo2)},
              {"cost", view::MixResultJson(capped.lowestCost)},
              {"balanced", view::MixResultJson(capped.balanced)}}},
            {"lowest_deviation", view::MixResultJson(lowestDeviation)},
            {"plot", PlotView(day, capped)}};
}

// Makes every check before the first change, so a refused mix leaves the day as it was. A mix is
// refused once the run has started, when the number of counts is not KindCount, or when LegalMix
// rejects it.
bool ApplyMixUnits(WebDay& day, const std::vector<int>& units) {
    SimState& state = day.state();
    if (state.RunStarted || units.size() != static_cast<std::size_t>(KindCount)) {
        return false;
    }
    UnitCounts mix{};
    // The size check above is what keeps this copy within the fixed array.
    std::copy(units.begin(), units.end(), mix.begin());
    if (!LegalMix(state, mix)) {
        return false;
    }
    StartMixAfresh(state, mix);
    // Must follow StartMixAfresh, so that the model is refreshed from the new units.
    RefreshModel(state);
    return true;
}

// The dialog is offered only while the contestant's id does not read as a number.
bool BestMixOffered(const WebDay& day) {
    return !ParseIdNumber(day.state().ContestantId).has_value();
}

}  // namespace powermix::web
