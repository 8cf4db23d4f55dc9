// Competition ranking by the figures as shown: 1, 1, 3 for a tie at the top.
#include "ranking.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "no_figure_word.h"
#include "numbers.h"
#include "shown_figures.h"
#include "texts.h"

namespace powermix::jury {

namespace {

// The result refers to the optional inside `record`, so it is valid only as long as that record
// is. Export breaks out to the last return, which leaves no path without a value.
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

// The day's figure a key ranks by; the exchange is the ranking's own.
std::optional<DayFigure> DayFigureOf(SortKey key) {
    switch (key) {
        case SortKey::Deviation:
            return DayFigure::Deviation;
        case SortKey::Co2:
            return DayFigure::Co2;
        case SortKey::Cost:
            return DayFigure::Cost;
        case SortKey::Export:
            break;
    }
    return std::nullopt;
}

// The ranked figures of every key, worked out once per record before the sort.
using Figures = std::vector<std::optional<double>>;

// One entry per key, in key order and with empty ones kept, so that two lists built from the same
// keys can be compared slot by slot.
Figures RankedFigures(const Record& record, const std::vector<SortKey>& keys) {
    Figures figures;
    for (SortKey key : keys) {
        figures.push_back(RankedFigure(record, key));
    }
    return figures;
}

// The first slot that differs decides. Both lists must come from the same keys, since `b` is
// indexed up to the size of `a`. A missing figure loses to any number: {none, 500} against {1.2,
// 900} gives 1 at the first slot, and the 500 is never looked at. Two missing figures pass on to
// the next key, and empty lists tie.
int Compare(const Figures& a, const Figures& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].has_value() != b[i].has_value()) {
            return a[i] ? -1 : 1;
        }
        // Exact comparison is enough because RankedFigure hands over values already rounded. It
        // has also dropped NaN, which would differ from everything and break the strict order
        // std::sort needs.
        if (a[i] && *a[i] != *b[i]) {
            return *a[i] < *b[i] ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace

std::vector<SortKey> DefaultSortKeys() {
    return {SortKey::Deviation, SortKey::Co2, SortKey::Cost};
}

int HeadTextOf(SortKey key) {
    const std::optional<DayFigure> figure = DayFigureOf(key);
    return figure ? NamesOf(*figure).shortHead : ExportHeadText;
}

int ShownDecimals(SortKey key) {
    const std::optional<DayFigure> figure = DayFigureOf(key);
    return figure ? DecimalsOf(*figure) : ExchangeDecimals;
}

std::string ShownFigure(const Record& record, SortKey key, const StringTable& strings) {
    const std::optional<double>& figure = FigureOf(record, key);
    if (!figure) {
        return "-";
    }
    // The qualification is needed: the function of the same name in this namespace would otherwise
    // hide the one meant.
    return powermix::ShownFigure(*figure, 0, ShownDecimals(key), NoFigureWord(strings));
}

std::optional<double> ShownNumber(const Record& record, SortKey key) {
    const std::optional<double>& figure = FigureOf(record, key);
    // A figure that overflowed ranks as none: after every number, and NaN in no order at all.
    if (!figure || !IsFigure(*figure)) {
        return std::nullopt;
    }
    // Two figures that show the same are the same to the jury.
    return AsShown(*figure, ShownDecimals(key));
}

std::optional<double> RankedFigure(const Record& record, SortKey key) {
    const std::optional<double> shown = ShownNumber(record, key);
    if (!shown) {
        return std::nullopt;
    }
    // Rounding comes before the sign is dropped, so -5.00 and 5.00 tie, and -3 ranks ahead of 4.
    return key == SortKey::Export ? std::fabs(*shown) : *shown;
}

int CompareForRank(const Record& a, const Record& b, const std::vector<SortKey>& keys) {
    return Compare(RankedFigures(a, keys), RankedFigures(b, keys));
}

std::vector<SortKey> ParseSortKeys(const std::string& text) {
    std::vector<SortKey> keys;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the count is huge and substr stops at the end of the text.
        // Blanks are not trimmed, so "co2, cost" is refused for " cost".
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
        // After a trailing comma `start` equals the text's length, which substr still accepts; the
        // empty word is then refused like an unknown key, as it is for an empty text.
        start = comma + 1;
    }
}

// `sameId` has to be filled in before Rank is called, or files sharing an ID would be ranked.
bool IsRankable(const Record& record) {
    return record.complete && record.sameId.empty() &&
           (record.verdict == Verdict::Replayed || record.verdict == Verdict::Consistent);
}

void Rank(std::vector<Record>& records, const std::vector<SortKey>& keys) {
    const auto firstUnranked = std::stable_partition(records.begin(), records.end(), IsRankable);
    const std::size_t rankable = std::size_t(firstUnranked - records.begin());
    std::vector<Figures> figures;
    for (std::size_t i = 0; i < rankable; ++i) {
        figures.push_back(RankedFigures(records[i], keys));
    }
    std::vector<std::size_t> order(rankable);
    for (std::size_t i = 0; i < rankable; ++i) {
        order[i] = i;
    }
    // Indices are sorted instead of records, because `figures` runs parallel to the records'
    // present positions. Ids compare as text, so "10" comes before "9".
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int compared = Compare(figures[a], figures[b]);
        if (compared != 0) {
            return compared < 0;
        }
        const Record& x = records[a];
        const Record& y = records[b];
        return x.id != y.id ? x.id < y.id : x.path < y.path;
    });
    std::vector<Record> ranked;
    for (std::size_t place = 0; place < rankable; ++place) {
        const std::size_t i = order[place];
        // The tie is read from `figures`, which stay in place while the records are moved out. For
        // figures A, A, B the places 0, 1, 2 get ranks 1, 1 and 3: a tie copies the rank before
        // it, anything else takes its place plus one.
        const bool tie = place > 0 && Compare(figures[order[place - 1]], figures[i]) == 0;
        ranked.push_back(std::move(records[i]));
        ranked.back().rank = tie ? ranked[place - 1].rank : std::optional<int>(int(place) + 1);
    }
    std::move(ranked.begin(), ranked.end(), records.begin());
    // Files sharing an ID and incomplete days first, then inconsistent files, then the files
    // that were not read.
    auto group = [](const Record& r) {
        return r.verdict == Verdict::Unreadable ? 2 : r.verdict == Verdict::Inconsistent ? 1 : 0;
    };
    std::sort(records.begin() + std::ptrdiff_t(rankable), records.end(),
              [&](const Record& a, const Record& b) {
                  return group(a) != group(b) ? group(a) < group(b) : a.path < b.path;
              });
    // Clears ranks left by an earlier call, so the same records can be ranked again by other keys.
    for (std::size_t i = rankable; i < records.size(); ++i) {
        records[i].rank.reset();
    }
}

}  // namespace powermix::jury
