// Dominance and the front where figures tie: a mix equal to another in one or two figures is
// beaten only when it is worse in one of the others, and equal mixes all stay on the front.
// Figures are compared as they are shown: deviation to 0.001 %, CO2 and cost to 0.01.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "numbers.h"
#include "pareto_front.h"

namespace powermix::search {
namespace {

std::string Text(const MixFigures& f) {
    return "(" + FormatShortest(f.relative_deviation) + ", " + FormatShortest(f.co2_per_energy) +
           ", " + FormatShortest(f.unit_cost) + ")";
}

struct DominanceCase {
    MixFigures a;
    MixFigures b;
    bool aDominatesB;
    bool bDominatesA;
};

// Lower is better for every figure.
const DominanceCase DominanceCases[] = {
    // Equal in all three: neither beats the other.
    {{1, 2, 3}, {1, 2, 3}, false, false},
    {{0, 0, 0}, {0, 0, 0}, false, false},
    // Equal in two, better in the third.
    {{1, 2, 3}, {4, 2, 3}, true, false},
    {{1, 2, 3}, {1, 5, 3}, true, false},
    {{1, 2, 3}, {1, 2, 6}, true, false},
    // Equal in one, better in both others.
    {{1, 2, 3}, {1, 5, 6}, true, false},
    {{1, 2, 3}, {4, 2, 6}, true, false},
    {{1, 2, 3}, {4, 5, 3}, true, false},
    // Equal in one, better in one and worse in the other: no one wins.
    {{1, 2, 6}, {1, 5, 3}, false, false},
    {{1, 5, 3}, {4, 2, 3}, false, false},
    {{4, 2, 3}, {1, 2, 6}, false, false},
    // Equal in two, worse in the third.
    {{1, 2, 6}, {1, 2, 3}, false, true},
    // Nothing equal.
    {{1, 2, 3}, {4, 5, 6}, true, false},
    {{1, 5, 3}, {4, 2, 6}, false, false},
};

// Figures that differ only beyond the shown decimals are equal.
const DominanceCase ShownDominanceCases[] = {
    // All three show the same (1.000, 2.00, 3.00): neither beats the other, though b is lower
    // in every figure before rounding.
    {{1.0004, 2.004, 3.004}, {1.0001, 2.001, 3.001}, false, false},
    // Deviation shows the same; a shows less CO2: a wins though its deviation is higher.
    {{1.0004, 2.00, 3.00}, {1.0001, 2.01, 3.00}, true, false},
    // CO2 and cost show the same; deviation 1.000 against 1.001.
    {{1.0004, 2.004, 3.004}, {1.0006, 2.001, 3.001}, true, false},
    // Deviation and CO2 show the same; cost 3.00 against 3.01.
    {{0.5004, 10.004, 3.004}, {0.5, 10.0, 3.006}, true, false},
    // Deviation and cost show the same; one better in CO2 after rounding, one before.
    {{0.5, 10.006, 3.0}, {0.5004, 10.004, 3.004}, false, true},
    // Equal in one after rounding, better in one and worse in the other: no one wins.
    {{0.1234, 5.004, 7.01}, {0.1231, 5.02, 7.004}, false, false},
    // A difference of 0.0004 that crosses a rounding step counts in full.
    {{2.0004, 1, 1}, {2.0006, 1, 1}, true, false},
};

TEST(Dominance, TiesInOneOrTwoFigures) {
    for (std::span<const DominanceCase> cases :
         {std::span<const DominanceCase>(DominanceCases),
          std::span<const DominanceCase>(ShownDominanceCases)}) {
        for (const DominanceCase& c : cases) {
            SCOPED_TRACE(Text(c.a) + " against " + Text(c.b));
            EXPECT_EQ(Dominates(c.a, c.b), c.aDominatesB);
            EXPECT_EQ(Dominates(c.b, c.a), c.bDominatesA);
        }
    }
}

MixResult Result(int id, MixFigures figures) {
    MixResult result;
    result.units[0] = id;  // a name for the mix; the front orders equal figures by units
    result.figures = figures;
    return result;
}

std::vector<int> Ids(const std::vector<MixResult>& front) {
    std::vector<int> ids;
    for (const MixResult& r : front) {
        ids.push_back(r.units[0]);
    }
    return ids;
}

struct FrontCase {
    const char* name;
    std::vector<MixResult> inserted;
    std::vector<int> front;  ///< ids in the front's order
};

TEST(ParetoFront, TiesInEveryOrderOfInsertion) {
    const FrontCase cases[] = {
        {"equal triples all stay",
         {Result(1, {1, 2, 3}), Result(2, {1, 2, 3}), Result(3, {1, 2, 3})},
         {1, 2, 3}},
        {"equal in two, better in the third, drops the other",
         {Result(1, {1, 2, 3}), Result(2, {1, 2, 4}), Result(3, {1, 5, 3}), Result(4, {7, 2, 3})},
         {1}},
        {"equal in two, each better in its own figure",
         {Result(1, {1, 2, 6}), Result(2, {1, 5, 3}), Result(3, {4, 2, 3})},
         {1, 2, 3}},
        {"an equal triple beside one that is beaten",
         {Result(1, {1, 2, 3}), Result(2, {2, 2, 3}), Result(3, {1, 2, 3}), Result(4, {1, 2, 3})},
         {1, 3, 4}},
        {"one mix beats several equal ones",
         {Result(1, {2, 2, 3}), Result(2, {2, 2, 3}), Result(3, {2, 9, 9}), Result(4, {1, 2, 3}),
          Result(5, {1, 3, 1})},
         {4, 5}},
        {"equal after rounding all stay, ordered by units",
         {Result(3, {1.0001, 2.001, 3.001}), Result(1, {1.0004, 2.004, 3.004}),
          Result(2, {1.0002, 2.0, 3.0})},
         {1, 2, 3}},
        {"lower before rounding does not beat what shows the same",
         {Result(1, {1.0004, 2.00, 3.00}), Result(2, {1.0001, 2.01, 3.00}),
          Result(3, {0.9996, 2.004, 3.004})},
         {1, 3}},
        {"equal in one figure only",
         {Result(1, {1, 2, 3}), Result(2, {1, 1, 4}), Result(3, {1, 3, 2}), Result(4, {1, 3, 3})},
         {2, 1, 3}},
    };
    for (const FrontCase& c : cases) {
        std::vector<MixResult> order = c.inserted;
        std::sort(order.begin(), order.end(),
                  [](const MixResult& a, const MixResult& b) { return a.units < b.units; });
        // Every order of insertion gives the same front.
        do {
            ParetoFront front;
            std::string inserted;
            for (const MixResult& r : order) {
                front.Insert(r);
                inserted += std::to_string(r.units[0]) + " ";
            }
            EXPECT_EQ(Ids(front.Sorted()), c.front) << c.name << ", inserted " << inserted;
        } while (std::next_permutation(
            order.begin(), order.end(),
            [](const MixResult& a, const MixResult& b) { return a.units < b.units; }));
    }
}

TEST(ParetoFront, MergedFrontsKeepEqualTriplesAndDropBeatenOnes) {
    ParetoFront left;
    left.Insert(Result(1, {1, 2, 3}));
    left.Insert(Result(2, {2, 2, 2}));
    ParetoFront right;
    right.Insert(Result(3, {1, 2, 3}));
    right.Insert(Result(4, {2, 2, 3}));  // beaten by 3, equal to it in two figures
    right.Insert(Result(5, {2, 1, 2}));  // beats 2 (equal in two figures)
    left.Merge(right);
    EXPECT_EQ(Ids(left.Sorted()), (std::vector<int>{1, 3, 5}));
}

TEST(ParetoFront, BestOfAFigureWithTiesIsTheFirstInTheFrontsOrder) {
    ParetoFront front;
    for (const MixResult& r :
         {Result(3, {2, 1, 4}), Result(2, {1, 3, 4}), Result(1, {2, 1, 4}), Result(4, {1, 2, 5})}) {
        front.Insert(r);
    }
    const std::vector<MixResult> sorted = front.Sorted();
    ASSERT_EQ(Ids(sorted), (std::vector<int>{4, 2, 1, 3}));
    EXPECT_EQ(BestBy(sorted, Figure::Deviation).units[0], 4) << "deviation 1 twice, CO2 decides";
    EXPECT_EQ(BestBy(sorted, Figure::Co2).units[0], 1) << "CO2 1 twice, equal triples: units";
    EXPECT_EQ(BestBy(sorted, Figure::Cost).units[0], 2) << "cost 4 thrice, deviation decides";
}

}  // namespace
}  // namespace powermix::search
