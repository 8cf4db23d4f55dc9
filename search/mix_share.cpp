// Looking at the mixes chunk by chunk, and a share of them stepped by its caller.
#include "mix_share.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace powermix::search {

void CheckSearchSize(const MixSpace& space) {
    if (space.Combinations() > MaxCombinations) {
        throw std::invalid_argument("the configuration allows more than " +
                                    std::to_string(MaxCombinations) +
                                    " combinations of units; lower the maxNumber values");
    }
}

std::uint64_t LookAtChunk(const MixSpace& space, MixDay& day, std::uint64_t first,
                          ParetoFront& front, std::uint64_t& mixes) {
    // `first` must be below Combinations(), or the unsigned subtraction wraps. Step checks this
    // before each call.
    const std::uint64_t count = std::min(ChunkSize, space.Combinations() - first);
    Mix mix = space.Visited(first);
    // The step stands in the loop header so that `continue` takes it too: StepVisited moves on
    // from the previous combination, and skipping it for an illegal mix would repeat that mix.
    for (std::uint64_t i = 0; i < count; ++i, space.StepVisited(mix)) {
        if (!space.Legal(mix)) {
            continue;
        }
        ++mixes;
        if (std::optional<MixFigures> figures = day.Evaluate(mix)) {
            front.Insert({mix, *figures});
        }
    }
    return count;
}

// Share 1 of 3 starts at combination 2048 and moves on by 3 × 2048 = 6144, so it takes the chunks
// at 2048, 8192, 14336 and so on, and no two shares meet.
SearchShare::SearchShare(const SimState& base, const ProfileTables& tables,
                         const StartSettings& settings, int part, int parts)
    : m_space(base),
      m_day(base, tables, settings),
      m_nextChunk(static_cast<std::uint64_t>(part) * ChunkSize),
      m_parts(static_cast<std::uint64_t>(parts)) {
    CheckSearchSize(m_space);
    // A negative `part` has already wrapped in the cast above, but the throw comes before
    // `m_nextChunk` is used.
    if (parts < 1 || part < 0 || part >= parts) {
        throw std::invalid_argument("share " + std::to_string(part) + " of " +
                                    std::to_string(parts) + " does not exist");
    }
}

bool SearchShare::Step(int chunks) {
    // Ends at the requested number of chunks or at the end of the space, whichever is first;
    // Step(0) only asks whether work is left.
    for (int c = 0; c < chunks && m_nextChunk < m_space.Combinations(); ++c) {
        m_done += LookAtChunk(m_space, m_day, m_nextChunk, m_front, m_mixes);
        m_nextChunk += m_parts * ChunkSize;
    }
    return m_nextChunk < m_space.Combinations();
}

SearchResult SearchShare::Result() const {
    SearchResult result;
    result.mixes = m_mixes;
    // Concerns this share alone: its next chunk would still lie inside the space.
    result.partial = m_nextChunk < m_space.Combinations();
    result.front = m_front.Sorted();
    return result;
}

// Joining finished fronts loses nothing, since a mix beaten within its share is beaten in the
// whole too. Each share must be given once: a repeated one adds its mixes again and its members
// stay twice, as equal figures do not dominate each other. No shares give an empty result that is
// not partial.
SearchResult JoinShares(const std::vector<SearchResult>& shares) {
    SearchResult joined;
    ParetoFront front;
    for (const SearchResult& share : shares) {
        for (const MixResult& member : share.front) {
            front.Insert(member);
        }
        joined.mixes += share.mixes;
        joined.partial = joined.partial || share.partial;
    }
    joined.front = front.Sorted();
    return joined;
}

}  // namespace powermix::search
