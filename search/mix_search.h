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

/// One share of a search whose work someone else spreads (the page runs one share in each of
/// its workers): the chunks part, part + parts, part + 2 parts, … of the mix space, looked at a
/// few chunks per Step, so that the caller can show progress and stop between steps. The
/// shares' results joined by JoinShares are SearchBestMixes' result.
class SearchShare {
  public:
    /// `base` comes from SearchBase and must outlive the share. Throws std::invalid_argument
    /// when the configuration allows more than MaxCombinations, or for a part outside 0 .. parts
    /// − 1.
    SearchShare(const SimState& base, const ProfileTables& tables, const StartSettings& settings,
                int part, int parts);

    /// Looks at up to `chunks` more chunks of the share; false once the share is done.
    bool Step(int chunks);
    /// Combinations of this share looked at so far (legal or not).
    std::uint64_t Done() const { return m_done; }
    /// Every combination of the mix space (all shares together).
    std::uint64_t Combinations() const { return m_space.Combinations(); }
    /// The front of the mixes looked at so far; partial until Step has answered false.
    SearchResult Result() const;

  private:
    MixSpace m_space;
    MixDay m_day;
    std::uint64_t m_nextChunk;
    std::uint64_t m_parts;
    std::uint64_t m_done = 0;
    std::uint64_t m_mixes = 0;
    ParetoFront m_front;
};

/// The result of a whole search from the results of its shares (or of any split of the mixes):
/// the fronts merged, the mixes added up, partial when any share is.
SearchResult JoinShares(const std::vector<SearchResult>& shares);

}  // namespace powermix::search
