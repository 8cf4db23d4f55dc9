// The best-mix dialog's figures and texts for the page, and its workers' shares.
#include "best_mix_view.h"

#include <algorithm>

#include "best_mix_figures.h"
#include "cost_band.h"
#include "mix_rules.h"
#include "numbers.h"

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

// A text with %1 and %2 in it, as the window's texts take their figures.
std::string WithArguments(std::string text, const std::string& first, const std::string& second) {
    for (const auto& [mark, value] : {std::pair{"%1", &first}, std::pair{"%2", &second}}) {
        if (const auto at = text.find(mark); at != std::string::npos) {
            text.replace(at, 2, *value);
        }
    }
    return text;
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

// The "Best in" cell of each member.
std::vector<std::string> BestTexts(const WebDay& day, const std::vector<search::MixResult>& front) {
    std::vector<std::string> cells(front.size());
    if (front.empty()) {
        return cells;
    }
    const std::pair<search::Figure, int> figures[] = {
        {search::Figure::Deviation, SBestMixBestDeviation},
        {search::Figure::Co2, SBestMixBestCo2},
        {search::Figure::Cost, SBestMixBestCost}};
    for (const auto& [figure, text] : figures) {
        const auto at = &search::BestBy(front, figure) - front.data();
        std::string& cell = cells[static_cast<std::size_t>(at)];
        cell += (cell.empty() ? "" : ", ") + day.Text(text);
    }
    return cells;
}

nlohmann::json PlotView(const WebDay& day, const std::vector<search::MixResult>& front) {
    double lowest = 0;
    double highest = 0;
    if (!front.empty()) {
        const auto [low, high] = std::minmax_element(
            front.begin(), front.end(),
            [](const auto& a, const auto& b) { return a.figures.unit_cost < b.figures.unit_cost; });
        lowest = low->figures.unit_cost;
        highest = high->figures.unit_cost;
    }
    nlohmann::json bands = nlohmann::json::array();
    for (int b = 0; b < CostBands; ++b) {
        const auto [from, to] = CostBandBounds(b, lowest, highest);
        bands.push_back(WithArguments(day.Text(SBestMixCostBand), FormatFixed(from, 0, 1),
                                      FormatFixed(to, 0, 1)));
    }
    nlohmann::json points = nlohmann::json::array();
    for (const search::MixResult& r : front) {
        points.push_back({r.figures.co2_per_energy, r.figures.relative_deviation,
                          CostBand(r.figures.unit_cost, lowest, highest)});
    }
    return {{"bands", bands}, {"points", points}};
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

nlohmann::json JoinedFrontView(const WebDay& day, const nlohmann::json& shares) {
    std::vector<search::SearchResult> results;
    for (const nlohmann::json& share : shares) {
        results.push_back(ShareFromJson(share));
    }
    const search::SearchResult joined = search::JoinShares(results);
    const std::vector<std::string> bests = BestTexts(day, joined.front);
    nlohmann::json rows = nlohmann::json::array();
    nlohmann::ordered_json front = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < joined.front.size(); ++i) {
        const search::MixResult& r = joined.front[i];
        nlohmann::json cells = nlohmann::json::array();
        for (int n : r.units) {
            cells.push_back(FormatInt(n));
        }
        for (double figure :
             {r.figures.relative_deviation, r.figures.co2_per_energy, r.figures.unit_cost}) {
            cells.push_back(FormatFixed(figure, 0, 3));
        }
        cells.push_back(bests[i]);
        rows.push_back({{"units", r.units}, {"cells", cells}});
        front.push_back(MixResultJson(r));
    }
    std::string status =
        WithArguments(day.Text(SBestMixCounted), FormatInt(static_cast<long long>(joined.mixes)),
                      FormatInt(static_cast<long long>(joined.front.size())));
    if (joined.partial) {
        status += " " + day.Text(SBestMixPartial);
    }
    if (joined.front.empty()) {
        status += " " + day.Text(SBestMixNoEnergy);
    }
    return {{"mixes", joined.mixes}, {"partial", joined.partial},
            {"status", status},      {"rows", rows},
            {"front", front},        {"plot", PlotView(day, joined.front)}};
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
    for (int k = 0; k < KindCount; ++k) {
        ApplyUnits(state, k, mix[k]);
    }
    RefreshModel(state);
    return true;
}

bool BestMixOffered(const WebDay& day) {
    return !ParseIdNumber(day.state().ContestantId).has_value();
}

}  // namespace powermix::web
