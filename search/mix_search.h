// The search over every legal mix of one day: each day run through the same DayRun as `run`,
// the work shared over threads that each keep a state and a front of their own.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "pareto_front.h"

namespace powermix::search {

/// The most combinations of units a search takes on (the built-in configuration has about
/// four million); a configuration with larger maxima is refused before any day runs.
constexpr std::uint64_t MaxCombinations = 100'000'000;

/// Shared between the search and whoever watches it: counters only, no locks.
struct SearchProgress {
    std::atomic<std::uint64_t> done{0};  ///< combinations looked at (legal or not)
    std::atomic<bool> stop{false};       ///< set to end the search early
};

struct SearchResult {
    std::uint64_t mixes = 0;       ///< legal mixes whose day was computed
    bool partial = false;          ///< stopped before every mix was looked at
    std::vector<MixResult> front;  ///< sorted; mixes without figures are left out
};

/// Runs the search. `base` comes from SearchBase; `settings` holds the lists and the month.
/// Throws std::invalid_argument when the configuration allows more than MaxCombinations.
SearchResult SearchBestMixes(const SimState& base, const ProfileTables& tables,
                             const StartSettings& settings, int threads, SearchProgress& progress);

/// The threads a search uses by default: one per core the machine offers.
int DefaultThreads();

}  // namespace powermix::search
