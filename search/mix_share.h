// A search whose work the caller spreads itself, where threads are not at hand (the page runs
// one share in each of its workers), and the pieces that the threaded search shares with it.
#pragma once

#include <cstdint>
#include <vector>

#include "mix_search.h"

namespace powermix::search {

/// The combinations a worker takes at a time: big enough that the shared counter is touched
/// rarely, small enough that a stop is prompt.
constexpr std::uint64_t ChunkSize = 2048;

/// Throws std::invalid_argument when the configuration allows more than MaxCombinations.
void CheckSearchSize(const MixSpace& space);

/// Runs the day of every legal mix of the chunk that starts at `first` into `front`, counting
/// them in `mixes`; answers the combinations looked at.
std::uint64_t LookAtChunk(const MixSpace& space, MixDay& day, std::uint64_t first,
                          ParetoFront& front, std::uint64_t& mixes);

/// One share of a search whose work someone else spreads (the page runs one share in each of
/// its workers): the chunks part, part + parts, part + 2 parts, … of the mix space, looked at a
/// few chunks per Step, so that the caller can show progress and stop between steps. The
/// shares' results joined by JoinShares are SearchBestMixes' result.
class SearchShare {
  public:
    /// `base` comes from SearchBase and must outlive the share. Throws std::invalid_argument
    /// as CheckSearchSize does, or for a part outside 0 .. parts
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
