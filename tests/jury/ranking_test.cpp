// Ranking by the chosen keys, ties sharing a rank, the files not ranked after them.
#include <gmock/gmock.h>

#include "ranking.h"

namespace powermix::jury {
namespace {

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

struct Ranked {
    std::string id;
    std::optional<int> rank;
    bool operator==(const Ranked&) const = default;
};

std::vector<Ranked> RankOf(std::vector<Record> records, const std::string& by) {
    Rank(records, ParseSortKeys(by));
    std::vector<Ranked> out;
    for (const Record& r : records) {
        out.push_back({r.id, r.rank});
    }
    return out;
}

void PrintTo(const Ranked& r, std::ostream* os) {
    *os << r.id << ":" << (r.rank ? std::to_string(*r.rank) : "-");
}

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
    EXPECT_EQ(RankOf(field, "export,cost"),
              (std::vector<Ranked>{
                  {"d", 1}, {"b", 2}, {"c", 2}, {"a", 4}, {"f", {}}, {"e", {}}, {"g", {}}}));
}

TEST(JuryRanking, SortKeysAreCheckedByName) {
    EXPECT_EQ(ParseSortKeys("cost,export"), (std::vector<SortKey>{SortKey::Cost, SortKey::Export}));
    for (const char* bad : {"", "deviation,", "speed", "co2,co2", "CO2"}) {
        EXPECT_THROW(ParseSortKeys(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace powermix::jury
