// Ranking the contestants by their figures.
#pragma once

#include <string>
#include <vector>

#include "record.h"

namespace powermix::jury {

enum class SortKey { Deviation, Co2, Cost, Export };

/// "deviation,co2,cost" and the like: a comma list among deviation, co2, cost, export.
/// Throws std::invalid_argument naming a key it does not know, or one given twice.
std::vector<SortKey> ParseSortKeys(const std::string& text);

/// Complete files with the verdict replayed or consistent get ranks by the keys (each
/// ascending, compared in order; a figure without value after every number); equal figures
/// share a rank. The records are put in rank order (ties by id, then path), the files not
/// ranked after them: incomplete days, inconsistent files, unreadable files, each by path.
void Rank(std::vector<Record>& records, const std::vector<SortKey>& keys);

/// Whether the record takes part in the ranking.
bool IsRankable(const Record& record);

}  // namespace powermix::jury
