// Fuzzing a set-up as users reach it: a ppt.ini taken as the program takes it, a mix of it run
// through a day, the season of August and a small best search, and every view of them. No
// crash, no figure shown as "inf" or "nan", a histogram of at most MaxSeasonBins sound bars.
#include <algorithm>

#include "best_mix_figures.h"
#include "best_mix_plot_view.h"
#include "capped_front.h"
#include "day_run.h"
#include "mix_day.h"
#include "mix_rules.h"
#include "mix_search.h"
#include "season.h"
#include "season_view.h"
#include "view_checks.h"

using namespace powermix;

namespace {

StartSettings Lists() {
    StartSettings settings;
    settings.up = {Hydro, Gas, Coal, Reserve, -1, -1, -1, -1, -1, -1};
    settings.down = {Reserve, Coal, Gas, Hydro, -1, -1, -1, -1, -1, -1};
    settings.month = Month::August;
    settings.randomDay = false;
    return settings;
}

// One unit of each kind that allows one, kind by kind as long as the mix stays legal.
UnitCounts SomeMix(const SimState& state) {
    UnitCounts units{};
    for (int k = 0; k < KindCount; ++k) {
        units[k] = std::min(state.Plants[k].maxNumber, 1);
        if (units[k] < 0 || !LegalMix(state, units))
            units[k] = 0;
    }
    return units;
}

void RunDay(SimState& state) {
    std::mt19937 random(1);
    DayRun run(state, fuzz::Tables(), random);
    run.Start(Lists());
    for (int h = 0; h < HoursPerDay; ++h)
        run.Hour();
}

void CheckSeason(const SimState& setup) {
    const std::vector<SeasonDay> days = RunSeason(setup, fuzz::Tables(), Lists(), {Month::August});
    const std::vector<view::SeasonBin> bins = view::DeviationHistogram(days);
    fuzz::Require(bins.size() <= std::size_t(view::MaxSeasonBins));
    for (const view::SeasonBin& bin : bins) {
        fuzz::Require(bin.from < bin.to);
        fuzz::RequireNoNonFigure(bin.label);
    }
    const SeasonStatistics statistics = StatisticsOf(days);
    for (int language : {0, 1}) {
        for (const auto& row : view::SeasonTableOf(days, statistics, fuzz::Strings(language)))
            for (const std::string& cell : row)
                fuzz::RequireNoNonFigure(cell);
        fuzz::RequireNoNonFigure(
            view::SeasonSummaryLine(days, statistics, fuzz::Strings(language)));
    }
    for (const SeasonDay& day : days)
        fuzz::RequireNoNonFigure(view::SeasonDayLine(day));
    fuzz::Require(view::SeasonJson(days, statistics).dump().find("NaN") == std::string::npos);
}

// Every mix of at most one unit of each kind: a search of at most 128 days.
void CheckBestSearch(const SimState& configured) {
    SimState small = configured;
    for (Plant& plant : small.Plants)
        plant.maxNumber = std::clamp(plant.maxNumber, 0, 1);
    search::SearchProgress progress;
    const search::SearchResult result =
        search::SearchBestMixes(search::SearchBase(small), fuzz::Tables(), Lists(), 1, progress);
    const search::CappedFront capped = search::CapFront(result.front, 1.0);
    view::BestMixStatus(fuzz::Strings(1), result, capped);
    view::BestMixTableOf(fuzz::Strings(1), capped, view::LowestDeviation(result));
    view::BestMixPlotOf(fuzz::Strings(1), capped);
    for (const search::MixResult& r : result.front)
        fuzz::Require(view::MixResultJson(r).dump().find("NaN") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Configuration config;
    config.fileName = "ppt.ini";
    config.fromFile = true;
    config.ini = IniDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    SimState state = testing::ConfiguredState();
    try {
        state.AvDemand = ReadAvDemand(config);
        CheckConfiguration(config);
    } catch (const ConfigError&) {
        return 0;
    }
    for (int k = 0; k < KindCount; ++k)
        ConfigurePlant(state.Plants[k], k, KindColours[k], config);
    state.DayIndex = 17;
    const SimState configured = state;
    StartMixAfresh(state, SomeMix(state));
    RefreshModel(state);
    const SimState setup = state;
    RunDay(state);
    fuzz::RequireSoundDayViews(state);
    CheckSeason(setup);
    CheckBestSearch(configured);
    return 0;
}
