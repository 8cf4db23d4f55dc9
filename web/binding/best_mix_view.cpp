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

nlohmann::json FiguresJson(const std::optional<search::MixFigures>& f) {
    if (!f) {
        return nullptr;
    }
    return {{"relative_deviation", f->relative_deviation},
            {"co2_per_energy", f->co2_per_energy},
            {"unit_cost", f->unit_cost}};
}

search::SearchResult ShareFromJson(const nlohmann::json& json) {
    search::SearchResult result;
    result.mixes = json.at("mixes").get<std::uint64_t>();
    result.partial = json.at("partial").get<bool>();
    for (const nlohmann::json& member : json.at("front")) {
        search::MixResult r;
        for (int k = 0; k < KindCount; ++k) {
            r.units[k] = member.at(k).get<int>();
        }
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
    settings.randomDay = false;
    return settings;
}

nlohmann::json BestMixIntro(const WebDay& day, const StartSettings& settings) {
    const SimState& state = day.state();
    const SimState base = search::SearchBase(state);
    search::MixDay ownDay(base, day.tables(), settings);
    const std::optional<search::MixFigures> ownMix = ownDay.Evaluate(UnitsOf(state));
    std::optional<search::MixFigures> ownResult;
    if (state.SimMinute >= MinutesPerDay && state.DayMonth == settings.month) {
        ownResult = DayFigures(state);
    }
    nlohmann::json headings = nlohmann::json::array();
    for (int k = 0; k < KindCount; ++k) {
        headings.push_back(day.localNames()[k]);
    }
    for (int text : {SBestMixDeviation, SBestMixCo2, SBestMixCost, SBestMixBest}) {
        headings.push_back(day.Text(text));
    }
    const std::string date = IsoDate(SolarTable(day.tables(), settings.month)[state.DayIndex].Date);
    return {{"menu", day.Text(SBestMixMenu)},
            {"caption", day.Text(SBestMixCaption)},
            {"day", day.Text(SBestMixDay) + " " + date},
            {"dayIndex", state.DayIndex},
            {"capLabel", day.Text(SBestMixCapLabel)},
            {"cap", FormatShortest(search::DefaultMaxDeviation)},
            {"cancel", day.Text(SBestMixCancel)},
            {"close", day.Text(SBestMixClose)},
            {"apply", day.Text(SBestMixApply)},
            {"running", day.Text(SBestMixRunning)},
            {"cannotRun", day.Text(SBestMixCannotRun)},
            {"onlyBeforeRun", day.Text(SBestMixOnlyBeforeRun)},
            {"runStarted", state.RunStarted},
            {"headings", headings},
            {"plotTitle", day.Text(SBestMixCost)},
            {"xTitle", day.Text(SBestMixCo2)},
            {"yTitle", day.Text(SBestMixDeviation)},
            {"ownMixName", day.Text(SBestMixOwnMix)},
            {"ownResultName", day.Text(SBestMixOwnResult)},
            {"combinations", search::MixSpace(base).Combinations()},
            {"ownMix", FiguresJson(ownMix)},
            {"ownResult", FiguresJson(ownResult)}};
}

BestMixShare::BestMixShare(const WebDay& day, const StartSettings& settings, int part, int parts)
    : m_base(search::SearchBase(day.state())),
      m_share(m_base, day.tables(), settings, part, parts) {}

std::string BestMixShare::ResultJson() const {
    const search::SearchResult result = m_share.Result();
    nlohmann::json front = nlohmann::json::array();
    for (const search::MixResult& r : result.front) {
        nlohmann::json member(r.units);
        member.push_back(r.figures.relative_deviation);
        member.push_back(r.figures.co2_per_energy);
        member.push_back(r.figures.unit_cost);
        front.push_back(std::move(member));
    }
    return nlohmann::json{{"mixes", result.mixes}, {"partial", result.partial}, {"front", front}}
        .dump();
}

nlohmann::json JoinedFrontView(const WebDay& day, const nlohmann::json& shares,
                               std::string_view maxDeviation) {
    const std::optional<double> cap = search::ParseMaxDeviation(TrimControl(maxDeviation));
    if (!cap) {
        return {{"refused", day.Text(SBestMixBadCap)}};
    }
    std::vector<search::SearchResult> results;
    for (const nlohmann::json& share : shares) {
        results.push_back(ShareFromJson(share));
    }
    const search::SearchResult joined = search::JoinShares(results);
    const search::CappedFront capped = search::CapFront(joined.front, *cap);
    const std::optional<search::MixResult> lowestDeviation = LowestDeviation(joined);
    const int decimals[] = {DeviationDecimals, Co2Decimals, CostDecimals};
    const std::string word = view::NoFigureWord(day.strings());
    nlohmann::json rows = nlohmann::json::array();
    nlohmann::ordered_json front = nlohmann::ordered_json::array();
    int balancedRow = -1;
    for (const search::MixResult& r : capped.members) {
        nlohmann::json cells = nlohmann::json::array();
        for (int n : r.units) {
            cells.push_back(FormatInt(n));
        }
        const double figures[] = {r.figures.relative_deviation, r.figures.co2_per_energy,
                                  r.figures.unit_cost};
        for (int f = 0; f < 3; ++f) {
            cells.push_back(ShownFigure(figures[f], 0, decimals[f], word));
        }
        cells.push_back(BestMixPicksText(day.strings(), capped, lowestDeviation, r));
        if (capped.balanced && capped.balanced->units == r.units) {
            balancedRow = static_cast<int>(rows.size());
        }
        rows.push_back({{"units", r.units}, {"cells", cells}});
        front.push_back(MixResultJson(r));
    }
    return {{"mixes", joined.mixes},
            {"partial", joined.partial},
            {"front_size", joined.front.size()},
            {"max_deviation", capped.maxDeviation},
            {"status", BestMixStatus(day.strings(), joined, capped)},
            {"rows", rows},
            {"balancedRow", balancedRow},
            {"front", front},
            {"picks",
             {{"co2", MixResultJson(capped.lowestCo2)},
              {"cost", MixResultJson(capped.lowestCost)},
              {"balanced", MixResultJson(capped.balanced)}}},
            {"lowest_deviation", MixResultJson(lowestDeviation)},
            {"plot", PlotView(day, capped)}};
}

bool ApplyMixUnits(WebDay& day, const std::vector<int>& units) {
    SimState& state = day.state();
    if (state.RunStarted || units.size() != static_cast<std::size_t>(KindCount)) {
        return false;
    }
    UnitCounts mix{};
    std::copy(units.begin(), units.end(), mix.begin());
    if (!LegalMix(state, mix)) {
        return false;
    }
    StartMixAfresh(state, mix);
    RefreshModel(state);
    return true;
}

bool BestMixOffered(const WebDay& day) {
    return !ParseIdNumber(day.state().ContestantId).has_value();
}

}  // namespace powermix::web
