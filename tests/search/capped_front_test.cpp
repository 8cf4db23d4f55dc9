// The front within a deviation cap and the picks made there: the filter at the shown
// deviation, the lowest CO2 and cost, the balanced mix, an empty and a one-member front, and
// the caps a user may type.
#include <gtest/gtest.h>

#include <cmath>

#include "capped_front.h"

namespace powermix::search {
namespace {

MixResult Result(int id, MixFigures figures) {
    MixResult result;
    result.units[0] = id;  // a name for the mix
    result.figures = figures;
    return result;
}

std::vector<int> Ids(const std::vector<MixResult>& members) {
    std::vector<int> ids;
    for (const MixResult& r : members) {
        ids.push_back(r.units[0]);
    }
    return ids;
}

int IdOf(const std::optional<MixResult>& pick) {
    return pick ? pick->units[0] : 0;
}

// A front in its order. Within 1 %: A the cheapest, C the cleanest, B between them; D is
// cheaper and cleaner than all but misses 1.5 % of the demand; E shows 1.001 %.
const std::vector<MixResult> Front = {
    Result(1, {0.1, 100, 50}),     // A
    Result(2, {0.5, 50, 60}),      // B
    Result(3, {1.0004, 10, 100}),  // C: shows 1.000 %, within a cap of 1
    Result(5, {1.0006, 5, 40}),    // E: shows 1.001 %
    Result(4, {1.5, 1, 1}),        // D
};

struct CapCase {
    const char* name;
    std::vector<MixResult> front;
    double cap;
    std::vector<int> members;
    int co2;  ///< 0: no pick
    int cost;
    int balanced;
};

TEST(CappedFront, FiltersAtTheShownDeviationAndPicksWithinTheCap) {
    // Scaled over A, B, C (deviation 0.1..1.000, CO2 10..100, cost 50..100) A lies 1 from
    // the ideal point in CO2 alone, C 1.41 in deviation and cost, B 0.66: B. With E in, E is
    // the cleanest and cheapest but lies 1 away in deviation: B stays. With D in too, D lies 1
    // away, B 0.83 and E, now in the middle of every range, 0.76: E.
    const CapCase cases[] = {
        {"cap 1", Front, 1, {1, 2, 3}, 3, 1, 2},
        {"the cap counts the deviation as shown", Front, 1.001, {1, 2, 3, 5}, 5, 5, 2},
        {"a wide cap takes the whole front", Front, 1000, {1, 2, 3, 5, 4}, 4, 4, 5},
        {"one member within", Front, 0.2, {1}, 1, 1, 1},
        {"nothing within", Front, 0.05, {}, 0, 0, 0},
        {"an empty front", {}, 1, {}, 0, 0, 0},
        {"a cap of 0 takes a deviation that shows 0.000",
         {Result(7, {0.0004, 3, 3}), Result(8, {0.0006, 1, 1})},
         0,
         {7},
         7,
         7,
         7},
        {"ties of shown CO2 and cost go by the front's order",
         {Result(9, {0.2, 5.001, 7.004}), Result(6, {0.3, 5.004, 7.001})},
         1,
         {9, 6},
         9,
         9,
         9},
        // 22 lies (5/13)² + (12/13)² = 1 from the ideal point and 23 lies 1 from it: the sum of
        // the two squares comes out a bit above 1 in floating point, yet the tie is the
        // front's to decide.
        {"equal distances go by the front's order",
         {Result(21, {0, 13, 1}), Result(22, {5, 12, 0}), Result(23, {13, 0, 0})},
         13,
         {21, 22, 23},
         23,
         22,
         22},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CappedFront capped = CapFront(c.front, c.cap);
        EXPECT_EQ(capped.maxDeviation, c.cap);
        EXPECT_EQ(Ids(capped.members), c.members);
        EXPECT_EQ(IdOf(capped.lowestCo2), c.co2);
        EXPECT_EQ(IdOf(capped.lowestCost), c.cost);
        EXPECT_EQ(IdOf(capped.balanced), c.balanced);
    }
}

TEST(CappedFront, TheBalancedMixIsTheMiddleOneOfAStraightTradeOff) {
    // CO2 falls as the cost rises in even steps, deviation the same: the middle member is
    // nearest the ideal point; the ends lie 1 from it.
    std::vector<MixResult> front;
    for (int i = 0; i < 5; ++i) {
        front.push_back(Result(i + 1, {0.5, 40.0 - 10 * i, 50.0 + 5 * i}));
    }
    EXPECT_EQ(IdOf(CapFront(front, 1).balanced), 3);
}

TEST(CappedFront, ReadsACapOfZeroOrMoreAndNothingElse) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1", 1.0},     {"0", 0.0},      {"0.5", 0.5}, {"2e1", 20.0}, {"-1", {}},
        {"-0.001", {}}, {"nan", {}},     {"NaN", {}},  {"inf", {}},   {"1e999", {}},
        {"abc", {}},    {"", {}},        {"1,5", 1.5}, {"0,5", 0.5},  {"1,5,0", {}},
        {"1.5,0", {}},  {"1,5e1", 15.0}, {" 1", {}},   {"1 %", {}},   {"1%", {}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseMaxDeviation(text), expected) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace powermix::search
