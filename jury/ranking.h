// Ranking the contestants by their figures as the jury reads them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "record.h"

namespace powermix {
class StringTable;
}

namespace powermix::jury {

enum class SortKey { Deviation, Co2, Cost, Export };

/// "deviation,co2,cost" and the like: a comma list among deviation, co2, cost, export.
/// Throws std::invalid_argument naming a key it does not know, or one given twice.
std::vector<SortKey> ParseSortKeys(const std::string& text);

/// deviation, co2, cost: the order the ranking takes without --by.
std::vector<SortKey> DefaultSortKeys();

/// The key's column head in the string tables.
int HeadTextOf(SortKey key);

/// The decimals a key's figure is shown and compared with: the relative deviation 3 (%), CO2
/// per energy, unit cost and export/import 2.
int ShownDecimals(SortKey key);

/// The figure of the key as the tables show it, export/import with its sign: "-" for a file
/// without the figure, the language's NoFigureWord for one that overflowed (a file of huge
/// values). The one text of the CLI's table, the HTML report, the window and the live page.
std::string ShownFigure(const Record& record, SortKey key, const StringTable& strings);

/// The figure of the key as shown, as a number with its sign; nothing for a figure without
/// value, nor for one that is not finite (as the JSON's null says).
std::optional<double> ShownNumber(const Record& record, SortKey key);

/// What the key ranks by, at the shown resolution: the figure rounded to ShownDecimals, the
/// size of the exchange |export − import| for Export; nothing for a figure without value.
std::optional<double> RankedFigure(const Record& record, SortKey key);

/// -1 when `a` ranks before `b`, 1 when after, 0 for a tie on every key: keys compared in
/// order, each smaller first, a figure without value after every number.
int CompareForRank(const Record& a, const Record& b, const std::vector<SortKey>& keys);

/// Complete files with the verdict replayed or consistent and no other file of their ID get
/// ranks by CompareForRank; a tie on every key shares the rank (1, 1, 3). The records are put
/// in rank order (ties by id, then path), the files not ranked after them: files sharing an
/// ID and incomplete days, inconsistent files, unreadable files, each by path. The one rule
/// of the CLI's table, JSON, CSV, HTML and the window's table.
void Rank(std::vector<Record>& records, const std::vector<SortKey>& keys);

/// Whether the record takes part in the ranking.
bool IsRankable(const Record& record);

}  // namespace powermix::jury
