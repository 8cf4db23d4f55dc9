// Competition ranking: 1, 1, 3 for a tie at the top.
#include "ranking.h"

#include <algorithm>
#include <stdexcept>

namespace powermix::jury {

namespace {

const std::optional<double>& FigureOf(const Record& record, SortKey key) {
    switch (key) {
        case SortKey::Deviation:
            return record.relativeDeviation;
        case SortKey::Co2:
            return record.co2PerEnergy;
        case SortKey::Cost:
            return record.unitCost;
        case SortKey::Export:
            break;
    }
    return record.exportImport;
}

// -1 when a is better, 1 when b is, 0 when the keys cannot tell them apart.
int Compare(const Record& a, const Record& b, const std::vector<SortKey>& keys) {
    for (SortKey key : keys) {
        const auto& x = FigureOf(a, key);
        const auto& y = FigureOf(b, key);
        if (x.has_value() != y.has_value()) {
            return x ? -1 : 1;
        }
        if (x && *x != *y) {
            return *x < *y ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace

std::vector<SortKey> ParseSortKeys(const std::string& text) {
    std::vector<SortKey> keys;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string word = text.substr(start, comma - start);
        SortKey key;
        if (word == "deviation") {
            key = SortKey::Deviation;
        } else if (word == "co2") {
            key = SortKey::Co2;
        } else if (word == "cost") {
            key = SortKey::Cost;
        } else if (word == "export") {
            key = SortKey::Export;
        } else {
            throw std::invalid_argument("--by: \"" + word +
                                        "\" is not one of deviation, co2, cost, export");
        }
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            throw std::invalid_argument("--by: \"" + word + "\" is given twice");
        }
        keys.push_back(key);
        if (comma == std::string::npos) {
            return keys;
        }
        start = comma + 1;
    }
}

bool IsRankable(const Record& record) {
    return record.complete &&
           (record.verdict == Verdict::Replayed || record.verdict == Verdict::Consistent);
}

void Rank(std::vector<Record>& records, const std::vector<SortKey>& keys) {
    auto firstUnranked = std::stable_partition(records.begin(), records.end(), IsRankable);
    std::sort(records.begin(), firstUnranked, [&](const Record& a, const Record& b) {
        const int order = Compare(a, b, keys);
        if (order != 0) {
            return order < 0;
        }
        return a.id != b.id ? a.id < b.id : a.path < b.path;
    });
    // Incomplete days first, then inconsistent files, then the files that were not read.
    auto group = [](const Record& r) {
        return r.verdict == Verdict::Unreadable ? 2 : r.verdict == Verdict::Inconsistent ? 1 : 0;
    };
    std::sort(firstUnranked, records.end(), [&](const Record& a, const Record& b) {
        return group(a) != group(b) ? group(a) < group(b) : a.path < b.path;
    });
    for (auto it = records.begin(); it != firstUnranked; ++it) {
        const bool tie = it != records.begin() && Compare(*(it - 1), *it, keys) == 0;
        it->rank = tie ? (it - 1)->rank : std::optional<int>(int(it - records.begin()) + 1);
    }
    for (auto it = firstUnranked; it != records.end(); ++it) {
        it->rank.reset();
    }
}

}  // namespace powermix::jury
