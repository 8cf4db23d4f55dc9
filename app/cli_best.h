// powermix-cli best: every legal mix of one day, and the mixes no other mix beats.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "cli_day.h"
#include "mix_search.h"

namespace powermix::cli {

struct BestOptions {
    RunOptions day;   ///< --day/--date, --month, --config, --up, --down
    int threads = 0;  ///< 0: one per core
    bool json = false;
    bool csv = false;
};

/// Runs the search with a progress bar on stderr when it is a terminal; Ctrl-C ends the
/// search early and the result is marked partial. Throws as PrepareState does.
search::SearchResult RunBest(const BestOptions& options);

/// {"mixes", "partial", "front": [...], "best": {"deviation", "co2", "cost"}}.
nlohmann::ordered_json BestJson(const search::SearchResult& result);
/// One line per front mix: the units of each kind, the three figures and which best it is.
void WriteBestCsv(std::ostream& out, const search::SearchResult& result);
/// The best mix of each figure and the front, aligned for reading.
void WriteBestTable(std::ostream& out, const search::SearchResult& result);

}  // namespace powermix::cli
