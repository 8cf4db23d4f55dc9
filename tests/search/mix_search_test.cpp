// The search over every legal mix: its numbering and visiting order, its front against a
// brute-force front computed here on its own, and an early stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "../model/model_fixture.h"
#include "day_run.h"
#include "mix_share.h"
#include "model_data.h"
#include "shown_figures.h"
#include "small_mix_config.h"

namespace powermix::search {
namespace {

struct Day {
    SimState configured;
    ProfileTables tables;
    StartSettings settings;
};

// The small configuration on August row 5, Hydro then Gas for a shortage, Reserve first for
// a surplus: the lists differ, so a search that mixed them up would be caught.
const Day& SmallDay() {
    static const Day day = [] {
        Day d;
        ResetState(d.configured);
        Configuration config = OpenConfiguration("/nonexistent/ppt.ini", testing::SmallMixConfig);
        d.configured.AvDemand = ReadAvDemand(config);
        for (int k = 0; k < KindCount; ++k) {
            ConfigurePlant(d.configured.Plants[k], k, KindColours[k], config);
        }
        LoadProfiles(d.tables, BuiltinProfileTexts());
        d.configured.DayIndex = 5;
        d.settings.up.fill(-1);
        d.settings.down.fill(-1);
        d.settings.up[0] = Hydro;
        d.settings.up[1] = Gas;
        d.settings.up[2] = Coal;
        d.settings.down[0] = Reserve;
        d.settings.down[1] = Coal;
        d.settings.down[2] = Gas;
        d.settings.month = Month::August;
        return d;
    }();
    return day;
}

// Start and `hours` hours of the day, as the window's run control runs them.
void RunHours(SimState& state, const Day& day, int hours) {
    std::mt19937 random(1);
    DayRun run(state, day.tables, random);
    StartSettings settings = day.settings;
    settings.randomDay = false;
    run.Start(settings);
    for (int h = 0; h < hours; ++h) {
        run.Hour();
    }
}

std::optional<MixFigures> FiguresOf(const SimState& state) {
    auto dev = RelativeDeviation(state);
    auto co2 = Co2PerEnergy(state);
    auto cost = UnitCost(state);
    if (!dev || !co2 || !cost) {
        return std::nullopt;
    }
    return MixFigures{*dev, *co2, *cost};
}

// A day run as powermix-cli run runs it: units set, the store half full, a refresh, Start
// and 24 hours, on a state of its own.
std::optional<MixFigures> RunDayAlone(const Day& day, const Mix& mix) {
    SimState state = day.configured;
    for (int k = 0; k < KindCount; ++k) {
        state.Plants[k].NoOfUnits = mix[k];
    }
    Plant& storage = state.Plants[StorageIndex];
    storage.ActCapacity = storage.NoOfUnits * 0.5 * storage.max_reserve;
    RefreshModel(state);
    RunHours(state, day, HoursPerDay);
    return FiguresOf(state);
}

// Beaten as the user reads the figures: at the decimals they are shown with.
bool Beats(const MixFigures& a, const MixFigures& b) {
    const double x[] = {AsShown(a.relative_deviation, DeviationDecimals),
                        AsShown(a.co2_per_energy, Co2Decimals), AsShown(a.unit_cost, CostDecimals)};
    const double y[] = {AsShown(b.relative_deviation, DeviationDecimals),
                        AsShown(b.co2_per_energy, Co2Decimals), AsShown(b.unit_cost, CostDecimals)};
    bool better = false;
    for (int f = 0; f < 3; ++f) {
        if (x[f] > y[f]) {
            return false;
        }
        better = better || x[f] < y[f];
    }
    return better;
}

struct BruteForce {
    std::uint64_t legal = 0;
    std::map<Mix, MixFigures> front;
};

BruteForce BruteForceFront(const Day& day) {
    BruteForce result;
    std::vector<std::pair<Mix, MixFigures>> all;
    Mix top{};
    for (int k = 0; k < KindCount; ++k) {
        top[k] = day.configured.Plants[k].maxNumber;
    }
    Mix mix{};
    for (;;) {
        SimState probe = day.configured;
        for (int k = 0; k < KindCount; ++k) {
            probe.Plants[k].NoOfUnits = mix[k];
        }
        if (SumInstalledCapacity(probe) <= probe.CapacityLimit) {
            ++result.legal;
            if (auto figures = RunDayAlone(day, mix)) {
                all.emplace_back(mix, *figures);
            }
        }
        int k = 0;
        while (k < KindCount && mix[k] == top[k]) {
            mix[k++] = 0;
        }
        if (k == KindCount) {
            break;
        }
        ++mix[k];
    }
    for (const auto& [units, figures] : all) {
        const bool beaten = std::any_of(all.begin(), all.end(), [&](const auto& other) {
            return Beats(other.second, figures);
        });
        if (!beaten) {
            result.front.emplace(units, figures);
        }
    }
    return result;
}

TEST(MixSpace, NumbersEveryCombinationOnceAndJudgesTheLimitAsTheDialog) {
    const Day& day = SmallDay();
    MixSpace space(day.configured);
    ASSERT_EQ(space.Combinations(), 3u * 3 * 2 * 4 * 3 * 2 * 3);
    Mix mix{};
    std::uint64_t index = 0;
    do {
        ASSERT_EQ(space.At(index), mix) << index;
        ++index;
    } while (space.Next(mix));
    EXPECT_EQ(index, space.Combinations());

    // 2 coal (12 GW) + 2 gas (5 GW) + 2 solar (4 GW) is over 20 GW; 12 + 2.5 + 4 + 1.5 is
    // 20 exactly and allowed; the storage plant never counts.
    const std::pair<Mix, bool> cases[] = {
        {{2, 2, 0, 0, 2, 0, 0}, false},
        {{2, 1, 0, 1, 2, 0, 2}, true},
        {{2, 2, 0, 2, 0, 0, 2}, true},
        {{2, 2, 1, 0, 0, 0, 0}, false},
    };
    for (const auto& [units, legal] : cases) {
        EXPECT_EQ(space.Legal(units), legal) << units[0] << units[1] << units[4];
    }
}

// The built-in plants make exactly 20 GW in 101 combinations of units whose sum of doubles
// lands above it; each of them counts with every number of storage units.
TEST(MixSpace, CountsTheBuiltInMixesUpToExactlyTheLimit) {
    const SimState state = testing::DefaultState();
    const MixSpace space(state);
    EXPECT_EQ(space.Combinations(), 11u * 11 * 5 * 16 * 21 * 4 * 5);
    EXPECT_EQ(space.CountLegal(), 4'007'355u);
}

TEST(MixSpace, VisitsEveryCombinationOnceInAnOrderOfItsOwn) {
    const MixSpace space(SmallDay().configured);
    std::vector<bool> seen(space.Combinations());
    std::uint64_t index = space.VisitedIndex(0);
    Mix stepped = space.Visited(0);
    for (std::uint64_t step = 0; step < space.Combinations(); ++step) {
        ASSERT_EQ(index, space.VisitedIndex(step)) << step;
        ASSERT_LT(index, seen.size());
        EXPECT_FALSE(seen[index]) << "visited twice: " << index;
        seen[index] = true;
        EXPECT_EQ(space.Visited(step), space.At(index));
        ASSERT_EQ(stepped, space.At(index)) << "stepped by digits at " << step;
        index = space.NextVisited(index);
        space.StepVisited(stepped);
    }
    EXPECT_EQ(index, space.VisitedIndex(0)) << "the order closes on itself";
}

TEST(MixSpace, TheFirstTenthOfTheVisitsCoversEveryKindsWholeRangeOfUnits) {
    // A search stopped after a tenth has seen legal mixes with every number of units of every
    // kind, the storage plant's too, not only mixes that differ in the first kinds.
    const std::pair<const char*, SimState> configurations[] = {
        {"small", SmallDay().configured}, {"built-in", testing::DefaultState()}};
    for (const auto& [name, configured] : configurations) {
        const MixSpace space(configured);
        std::array<std::vector<bool>, KindCount> seen;
        for (int k = 0; k < KindCount; ++k) {
            seen[k].assign(static_cast<std::size_t>(configured.Plants[k].maxNumber) + 1, false);
        }
        const std::uint64_t tenth = space.Combinations() / 10;
        std::uint64_t index = space.VisitedIndex(0);
        for (std::uint64_t step = 0; step < tenth; ++step, index = space.NextVisited(index)) {
            const Mix mix = space.At(index);
            if (space.Legal(mix)) {
                for (int k = 0; k < KindCount; ++k) {
                    seen[k][static_cast<std::size_t>(mix[k])] = true;
                }
            }
        }
        for (int k = 0; k < KindCount; ++k) {
            for (std::size_t units = 0; units < seen[k].size(); ++units) {
                EXPECT_TRUE(seen[k][units]) << name << ": " << KindNames[k] << " " << units;
            }
        }
    }
}

TEST(MixSearch, FrontEqualsABruteForceFrontForAnyNumberOfThreads) {
    const Day& day = SmallDay();
    const BruteForce expected = BruteForceFront(day);
    ASSERT_GT(expected.front.size(), 3u);
    const SimState base = SearchBase(day.configured);
    for (int threads : {1, 3}) {
        SearchProgress progress;
        SearchResult result = SearchBestMixes(base, day.tables, day.settings, threads, progress);
        EXPECT_FALSE(result.partial);
        EXPECT_EQ(result.mixes, expected.legal) << threads;
        ASSERT_EQ(result.front.size(), expected.front.size()) << threads;
        for (const MixResult& r : result.front) {
            auto found = expected.front.find(r.units);
            ASSERT_NE(found, expected.front.end());
            EXPECT_EQ(r.figures.relative_deviation, found->second.relative_deviation);
            EXPECT_EQ(r.figures.co2_per_energy, found->second.co2_per_energy);
            EXPECT_EQ(r.figures.unit_cost, found->second.unit_cost);
        }
        // The best of each figure shows the lowest value of the whole front.
        for (Figure figure : {Figure::Deviation, Figure::Co2, Figure::Cost}) {
            const MixResult& best = BestBy(result.front, figure);
            for (const MixResult& r : result.front) {
                EXPECT_LE(ShownValue(best, figure), ShownValue(r, figure));
            }
        }
    }
}

TEST(MixSearch, StartsEachDayFromAFreshProgramWhateverTheWindowLeft) {
    // A state left by a day in the window: units, outputs, a plant on manual, a run started.
    const Day& day = SmallDay();
    SimState used = day.configured;
    used.Plants[Gas].NoOfUnits = 2;
    used.Plants[Gas].ActPower = 4.0;
    used.Plants[Coal].AutoControl = false;
    used.Plants[Reserve].ActCapacity = 3;
    used.RunStarted = true;
    used.RunPaused = true;
    used.SimMinute = 600;
    const SimState base = SearchBase(used);
    MixDay mixDay(base, day.tables, day.settings);
    const Mix mixes[] = {{1, 2, 0, 3, 1, 1, 2}, {0, 1, 1, 0, 2, 0, 1}, {2, 0, 0, 1, 0, 1, 0}};
    for (const Mix& mix : mixes) {
        auto got = mixDay.Evaluate(mix);
        auto expected = RunDayAlone(day, mix);
        ASSERT_TRUE(got && expected);
        EXPECT_EQ(got->relative_deviation, expected->relative_deviation);
        EXPECT_EQ(got->co2_per_energy, expected->co2_per_energy);
        EXPECT_EQ(got->unit_cost, expected->unit_cost);
    }
    EXPECT_FALSE(mixDay.Evaluate(Mix{}).has_value()) << "nothing built produces nothing";
}

// A day run by hand with every plant built to its maximum and held at full output, so that
// the outputs, the store and the controls it leaves are as far from a fresh start as can be.
void RunADayThatLeavesOutputsHigh(SimState& state, const Day& day) {
    for (Plant& plant : state.Plants) {
        plant.NoOfUnits = plant.maxNumber;
        plant.AutoControl = false;
        ShowShortest(plant, plant.Pmax());
    }
    RefreshModel(state);
    RunHours(state, day, HoursPerDay - 3);
    // Stopped before its end, as Stop leaves it: a Start would continue it.
    state.RunStarted = false;
    state.RunPaused = true;
}

std::string MixText(const Mix& units) {
    std::string text = "mix";
    for (int n : units) {
        text += " " + std::to_string(n);
    }
    return text;
}

TEST(MixSearch, EveryListedMixSetOnThePlantsRunsItsListedDay) {
    const Day& day = SmallDay();
    SearchProgress progress;
    const SearchResult listed =
        SearchBestMixes(SearchBase(day.configured), day.tables, day.settings, 2, progress);
    ASSERT_GT(listed.front.size(), 3u);
    for (const MixResult& r : listed.front) {
        SimState window = day.configured;
        RunADayThatLeavesOutputsHigh(window, day);
        ASSERT_TRUE(window.RunPaused);
        StartMixAfresh(window, r.units);
        RefreshModel(window);
        RunHours(window, day, HoursPerDay);
        const std::optional<MixFigures> got = FiguresOf(window);
        ASSERT_TRUE(got.has_value()) << MixText(r.units);
        EXPECT_EQ(got->relative_deviation, r.figures.relative_deviation) << MixText(r.units);
        EXPECT_EQ(got->co2_per_energy, r.figures.co2_per_energy) << MixText(r.units);
        EXPECT_EQ(got->unit_cost, r.figures.unit_cost) << MixText(r.units);
    }
}

TEST(MixSearch, AStopEndsTheSearchWithAPartialResult) {
    const Day& day = SmallDay();
    SearchProgress progress;
    progress.stop = true;
    SearchResult result =
        SearchBestMixes(SearchBase(day.configured), day.tables, day.settings, 2, progress);
    EXPECT_TRUE(result.partial);
    EXPECT_EQ(result.mixes, 0u);
    EXPECT_TRUE(result.front.empty());
}

void ExpectSameResult(const SearchResult& got, const SearchResult& expected, const char* what) {
    EXPECT_EQ(got.mixes, expected.mixes) << what;
    EXPECT_EQ(got.partial, expected.partial) << what;
    ASSERT_EQ(got.front.size(), expected.front.size()) << what;
    for (std::size_t i = 0; i < got.front.size(); ++i) {
        EXPECT_EQ(got.front[i].units, expected.front[i].units) << what << " member " << i;
        EXPECT_EQ(got.front[i].figures.relative_deviation,
                  expected.front[i].figures.relative_deviation)
            << what << " member " << i;
        EXPECT_EQ(got.front[i].figures.co2_per_energy, expected.front[i].figures.co2_per_energy)
            << what << " member " << i;
        EXPECT_EQ(got.front[i].figures.unit_cost, expected.front[i].figures.unit_cost)
            << what << " member " << i;
    }
}

// Shares stepped a chunk at a time and joined give the threads' result, whatever the number
// of shares; a share not stepped to its end, and so the join, is partial.
TEST(SearchShare, SharesJoinedEqualTheWholeSearch) {
    const Day& day = SmallDay();
    // More wind units than the small configuration allows, so the space spans several chunks.
    SimState wider = day.configured;
    wider.Plants[Wind].maxNumber = 11;
    const SimState base = SearchBase(wider);
    SearchProgress progress;
    const SearchResult whole = SearchBestMixes(base, day.tables, day.settings, 2, progress);
    ASSERT_GT(progress.done.load(), 2048u) << "the space spans one chunk only";
    for (int parts : {1, 2, 3}) {
        std::vector<SearchResult> results;
        std::uint64_t done = 0;
        for (int part = 0; part < parts; ++part) {
            SearchShare share(base, day.tables, day.settings, part, parts);
            while (share.Step(1)) {
            }
            EXPECT_FALSE(share.Step(1)) << "a finished share stays finished";
            done += share.Done();
            results.push_back(share.Result());
        }
        EXPECT_EQ(done, progress.done.load()) << parts;
        ExpectSameResult(JoinShares(results), whole, parts == 1 ? "1 share" : "several shares");
    }
    SearchShare unstarted(base, day.tables, day.settings, 1, 2);
    SearchShare finished(base, day.tables, day.settings, 0, 2);
    while (finished.Step(4)) {
    }
    EXPECT_TRUE(JoinShares({finished.Result(), unstarted.Result()}).partial);
}

TEST(SearchShare, RefusesAShareThatDoesNotExist) {
    const Day& day = SmallDay();
    const SimState base = SearchBase(day.configured);
    for (auto [part, parts] : {std::pair{2, 2}, {-1, 2}, {0, 0}}) {
        EXPECT_THROW(SearchShare(base, day.tables, day.settings, part, parts),
                     std::invalid_argument)
            << part << " of " << parts;
    }
}

TEST(MixSearch, RefusesAConfigurationWithTooManyCombinations) {
    const Day& day = SmallDay();
    SimState huge = day.configured;
    for (Plant& plant : huge.Plants) {
        plant.maxNumber = 100000;
    }
    SearchProgress progress;
    EXPECT_THROW(SearchBestMixes(SearchBase(huge), day.tables, day.settings, 1, progress),
                 std::invalid_argument);
}

}  // namespace
}  // namespace powermix::search
