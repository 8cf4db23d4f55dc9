// Ranking by the chosen keys, ties sharing a rank, the files not ranked after them.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "ranking.h"
#include "string_table.h"
#include "texts.h"

namespace powermix::jury {
namespace {

// The defaults describe a replayed, complete day, which can be ranked; a test overrides only what
// should change that. The figures come in the order deviation, CO2, cost, export, and the last two
// are plain doubles, so swapping them compiles without a warning. Passing std::nullopt leaves a
// figure without a value.
Record Contestant(const std::string& id, std::optional<double> deviation, std::optional<double> co2,
                  double cost, double exportImport, Verdict verdict = Verdict::Replayed,
                  bool complete = true) {
    Record r;
    r.id = id;
    r.path = "/c/" + id + ".nrg";
    r.relativeDeviation = deviation;
    r.co2PerEnergy = co2;
    r.unitCost = cost;
    r.exportImport = exportImport;
    r.verdict = verdict;
    r.complete = complete;
    return r;
}

// The part of a ranked record that the tests compare. An empty rank means the file is listed but
// not ranked, which differs from holding the last rank.
struct Ranked {
    std::string id;
    std::optional<int> rank;
    bool operator==(const Ranked&) const = default;
};

// Takes the records by value because Rank reorders and numbers them in place; the caller's field
// stays as it was and can be ranked again by other keys. The result keeps the order Rank left, so
// comparing it checks positions as well as rank numbers.
std::vector<Ranked> RankOf(std::vector<Record> records, const std::string& by) {
    Rank(records, ParseSortKeys(by));
    std::vector<Ranked> out;
    for (const Record& r : records) {
        out.push_back({r.id, r.rank});
    }
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Ranked. A failed comparison then prints entries such as "a:1" or "f:-".
void PrintTo(const Ranked& r, std::ostream* os) {
    *os << r.id << ":" << (r.rank ? std::to_string(*r.rank) : "-");
}

// The field is given out of order on purpose. Both c and b have 1.0, 300 and 60, so they share
// rank 2 and d gets 4, not 3; b is listed first although c comes first in the input. A Consistent
// verdict ranks beside a Replayed one, while f stays unranked despite the lowest deviation because
// its day is not complete.
TEST(JuryRanking, KeysInOrderTiesShareARankAndTheRestFollowUnranked) {
    const std::vector<Record> field = {
        Contestant("e", 1.0, 300, 50, 0, Verdict::Inconsistent),
        Contestant("d", 2.0, 200, 40, -5),
        Contestant("c", 1.0, 300, 60, 10, Verdict::Consistent),
        Contestant("b", 1.0, 300, 60, 10),
        Contestant("a", 0.5, std::nullopt, 70, 20),
        Contestant("f", 0.1, 100, 10, 0, Verdict::Replayed, false),
        Contestant("g", std::nullopt, std::nullopt, 0, 0, Verdict::Unreadable, false),
    };
    EXPECT_EQ(RankOf(field, "deviation,co2,cost"),
              (std::vector<Ranked>{
                  {"a", 1}, {"b", 2}, {"c", 2}, {"d", 4}, {"f", {}}, {"e", {}}, {"g", {}}}));
    // A figure without value comes after every number.
    EXPECT_EQ(RankOf(field, "co2"),
              (std::vector<Ranked>{
                  {"d", 1}, {"b", 2}, {"c", 2}, {"a", 4}, {"f", {}}, {"e", {}}, {"g", {}}}));
    // Export counts by size: d's -5 is 5, ahead of the 10 of b and c and the 20 of a.
    EXPECT_EQ(RankOf(field, "export,cost"),
              (std::vector<Ranked>{
                  {"d", 1}, {"b", 2}, {"c", 2}, {"a", 4}, {"f", {}}, {"e", {}}, {"g", {}}}));
}

// Figures compared as the tables show them: the relative deviation to 0.001 %, CO2 per
// energy, unit cost and the size of the exchange to 0.01.
struct ShownCase {
    const char* name;
    std::vector<Record> field;
    const char* by;
    // The order of the list matters too, even among records that share a rank.
    std::vector<Ranked> expected;
};

// Each case puts figures on either side of a rounding step. For example, deviations 1.0004 and
// 1.0001 both show as 1.000, so the lower CO2 puts b before a, while 0.9994 shows as 0.999 and
// wins outright. CO2 of 12.344, 12.341 and 12.336 all become 12.34, and their costs all become
// 30.00, so three records share rank 1 and d follows at 4 although its cost is only 1.
TEST(JuryRanking, FiguresCompareAtTheResolutionShownAndTheNextKeyBreaksATie) {
    const ShownCase cases[] = {
        {"deviations that all show as 0.000: the lowest CO2 wins",
         {Contestant("coal-gas", 0, 897.04, 70, 0), Contestant("storage", 3.8e-16, 11.9, 90, 0),
          Contestant("mixed", 1.1e-15, 59.8, 80, 0)},
         "deviation,co2,cost",
         {{"storage", 1}, {"mixed", 2}, {"coal-gas", 3}}},
        {"deviations apart by less than 0.0005 % tie, by more they do not",
         {Contestant("a", 1.0004, 500, 10, 0), Contestant("b", 1.0001, 400, 10, 0),
          Contestant("c", 0.9994, 600, 10, 0)},
         "deviation,co2",
         {{"c", 1}, {"b", 2}, {"a", 3}}},
        {"CO2 below 0.005 apart ties and cost decides; a tie on every key shares the rank",
         {Contestant("a", 1, 12.344, 30.001, 0), Contestant("b", 1, 12.341, 30.004, 0),
          Contestant("c", 1, 12.336, 29.996, 0), Contestant("d", 1, 12.35, 1, 0)},
         "deviation,co2,cost",
         {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 4}}},
        {"cost just above the resolution decides",
         {Contestant("a", 1, 12, 30.006, 0), Contestant("b", 1, 12, 30.004, 0)},
         "deviation,co2,cost",
         {{"b", 1}, {"a", 2}}},
        {"export by the size of the exchange, whatever its sign",
         {Contestant("importer", 1, 1, 1, -5000), Contestant("exporter", 1, 1, 1, 3000),
          Contestant("balanced", 1, 1, 1, -0.001), Contestant("small", 1, 1, 1, 40)},
         "export",
         {{"balanced", 1}, {"small", 2}, {"exporter", 3}, {"importer", 4}}},
        {"an import and an export of the same shown size tie",
         {Contestant("b", 1, 1, 2, -7.004), Contestant("a", 1, 1, 1, 7.001)},
         "export,cost",
         {{"a", 1}, {"b", 2}}},
    };
    for (const ShownCase& c : cases) {
        EXPECT_EQ(RankOf(c.field, c.by), c.expected) << c.name;
    }
}

// Ties what is displayed to what is compared: if the two rounded differently, records that look
// equal in a table could get different ranks.
TEST(JuryRanking, TheShownFigureIsTheTextTheRankingReads) {
    const StringTable strings = LanguageTable(1);
    const Record r = Contestant("a", 1.0004999, 897.045, -0.0, -1234.5678);
    EXPECT_EQ(ShownFigure(r, SortKey::Deviation, strings), "1.000");
    EXPECT_EQ(ShownFigure(r, SortKey::Cost, strings), "0.00") << "no minus sign on a zero";
    EXPECT_EQ(ShownFigure(r, SortKey::Export, strings), "-1234.57");
    // The shown text keeps the sign of the exchange, but the figure used for ranking drops it.
    EXPECT_EQ(RankedFigure(r, SortKey::Export), 1234.57);
    EXPECT_EQ(ShownFigure(Contestant("b", std::nullopt, 1, 1, 1), SortKey::Deviation, strings),
              "-");
    // Zero means a tie on each key given: 1.0004999 and 1.0001 both show as 1.000, -0.0 and 0.004
    // as 0.00, and the exchanges have the same size, 1234.57. The CO2 figures differ but are not
    // among the keys.
    EXPECT_EQ(CompareForRank(r, Contestant("c", 1.0001, 897.04, 0.004, 1234.57),
                             ParseSortKeys("deviation,cost,export")),
              0);
}

// A file of huge values overflows its figures: each shows as the word of the language, never
// "inf" or "nan", and ranks as a figure without value, after every number.
TEST(JuryRanking, AFigureThatOverflowedShowsAsTheWordAndRanksLast) {
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    // Between them the four figures cover NaN and both infinities. They do hold values, so they
    // take a different path from std::nullopt, which shows as "-".
    const Record r = Contestant("huge", nan, Inf, -Inf, -Inf);
    for (int language : {0, 1}) {
        const StringTable strings = LanguageTable(language);
        const std::string word = language == 1 ? "out of range" : "tartományon kívül";
        for (SortKey key : {SortKey::Deviation, SortKey::Co2, SortKey::Cost, SortKey::Export}) {
            EXPECT_EQ(ShownFigure(r, key, strings), word) << language << " " << HeadTextOf(key);
            EXPECT_EQ(ShownNumber(r, key), std::nullopt);
        }
    }
    // Each record here can be ranked, so an overflowed figure costs places but not the rank
    // itself: huge still gets 3.
    const std::vector<Record> field = {Contestant("huge", nan, Inf, 1, 0),
                                       Contestant("big", 1e6, 1, 1, 0),
                                       Contestant("small", 1, 1, 1, -Inf)};
    EXPECT_EQ(RankOf(field, "deviation"),
              (std::vector<Ranked>{{"small", 1}, {"big", 2}, {"huge", 3}}));
    // big and small tie on CO2, so export decides: 0 is a number and comes before small's -Inf,
    // which would otherwise have to be compared as a size. huge is last on CO2 already, so its
    // export of 0 does not help it.
    EXPECT_EQ(RankOf(field, "co2,export"),
              (std::vector<Ranked>{{"big", 1}, {"small", 2}, {"huge", 3}}));
}

// A non-empty sameId is enough to keep a record out of the ranking. Record 7 has the better
// deviation, yet 8 gets rank 1: an unranked file does not use up a number.
TEST(JuryRanking, FilesSharingAnIdAreNotRanked) {
    std::vector<Record> field = {Contestant("7", 1, 1, 1, 0), Contestant("8", 2, 1, 1, 0)};
    field[0].sameId = {"/d/7/7.nrg"};
    EXPECT_EQ(RankOf(field, "deviation"), (std::vector<Ranked>{{"8", 1}, {"7", {}}}));
}

// The keys keep the order in which they were named, since that order decides which figure breaks a
// tie. A trailing comma, an unknown name, a repeated key and a name in the wrong case are each
// refused with an exception, not skipped.
TEST(JuryRanking, SortKeysAreCheckedByName) {
    EXPECT_EQ(ParseSortKeys("cost,export"), (std::vector<SortKey>{SortKey::Cost, SortKey::Export}));
    for (const char* bad : {"", "deviation,", "speed", "co2,co2", "CO2"}) {
        EXPECT_THROW(ParseSortKeys(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace powermix::jury
