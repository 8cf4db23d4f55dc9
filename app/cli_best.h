// powermix-cli best: every legal mix of one day, the mixes no other mix beats, and the picks
// among them within a deviation cap.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "best_mix_figures.h"
#include "capped_front.h"
#include "cli_day.h"
#include "mix_search.h"
#include "string_table.h"

namespace powermix::cli {

struct BestOptions {
    RunOptions day;                           ///< --day/--date, --month, --config, --up, --down
    int threads = 0;                          ///< 0: one per core
    std::optional<std::string> maxDeviation;  ///< --max-deviation as typed, else the default
    std::string lang = "en";                  ///< the language of the table
    bool json = false;
    bool csv = false;
};

/// What a search was about: the head of every output.
struct BestSubject {
    std::string date;  ///< YYYY-MM-DD
    int row = 0;       ///< the day's row in the month's tables
    Month month = Month::August;
    PriorityList up{};  ///< kinds, top first, −1 after the last
    PriorityList down{};
    ConfigurationInUse configuration;
};

struct BestReport {
    BestSubject subject;
    search::SearchResult result;
    search::CappedFront capped;
    view::SearchTime time;  ///< the search's wall-clock time
};

/// Runs the search with a progress bar on stderr when it is a terminal; Ctrl-C ends the
/// search early and the result is marked partial. Throws UsageError for a bad option (before
/// any day runs) and whatever PrepareState throws.
BestReport RunBest(const BestOptions& options);

/// {"day", "configuration", "mixes", "partial", "front_size", "max_deviation", "front" (the
/// members within the cap), "picks": {"co2", "cost", "balanced"}, "lowest_deviation"}.
nlohmann::ordered_json BestJson(const BestReport& report);
/// One line per front mix within the cap: the units of each kind, the three figures and which
/// picks it is.
void WriteBestCsv(std::ostream& out, const BestReport& report);
/// The day, the lists, the configuration, the picks and the front within the cap, aligned for
/// reading, in the language of `strings`.
void WriteBestTable(std::ostream& out, const BestReport& report, const StringTable& strings);

}  // namespace powermix::cli
