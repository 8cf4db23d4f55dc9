// Sharing the mixes over threads and joining their fronts.
#include "mix_search.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>

namespace powermix::search {

namespace {

// Big enough that the shared counter is touched rarely, small enough that a stop is prompt.
constexpr std::uint64_t ChunkSize = 2048;

struct Worker {
    ParetoFront front;
    std::uint64_t mixes = 0;
};

// Runs the day of every legal mix of the chunk that starts at `first`; answers the
// combinations looked at.
std::uint64_t LookAtChunk(const MixSpace& space, MixDay& day, std::uint64_t first,
                          ParetoFront& front, std::uint64_t& mixes) {
    const std::uint64_t count = std::min(ChunkSize, space.Combinations() - first);
    Mix mix = space.At(first);
    for (std::uint64_t i = 0; i < count; ++i, space.Next(mix)) {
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

void Work(const MixSpace& space, MixDay& day, std::atomic<std::uint64_t>& nextChunk,
          SearchProgress& progress, Worker& worker) {
    const std::uint64_t total = space.Combinations();
    while (!progress.stop.load(std::memory_order_relaxed)) {
        const std::uint64_t first = nextChunk.fetch_add(ChunkSize, std::memory_order_relaxed);
        if (first >= total) {
            return;
        }
        progress.done.fetch_add(LookAtChunk(space, day, first, worker.front, worker.mixes),
                                std::memory_order_relaxed);
    }
}

void CheckSize(const MixSpace& space) {
    if (space.Combinations() > MaxCombinations) {
        throw std::invalid_argument("the configuration allows more than " +
                                    std::to_string(MaxCombinations) +
                                    " combinations of units; lower the maxNumber values");
    }
}

}  // namespace

int DefaultThreads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

SearchResult SearchBestMixes(const SimState& base, const ProfileTables& tables,
                             const StartSettings& settings, int threads, SearchProgress& progress) {
    const MixSpace space(base);
    CheckSize(space);
    threads = std::clamp(threads, 1, 256);
    std::atomic<std::uint64_t> nextChunk{0};
    std::vector<Worker> workers(static_cast<std::size_t>(threads));
    {
        std::vector<std::jthread> pool;
        for (Worker& worker : workers) {
            pool.emplace_back([&] {
                MixDay day(base, tables, settings);
                Work(space, day, nextChunk, progress, worker);
            });
        }
    }
    SearchResult result;
    ParetoFront front;
    for (const Worker& worker : workers) {
        front.Merge(worker.front);
        result.mixes += worker.mixes;
    }
    result.partial = progress.done.load() < space.Combinations();
    result.front = front.Sorted();
    return result;
}

SearchShare::SearchShare(const SimState& base, const ProfileTables& tables,
                         const StartSettings& settings, int part, int parts)
    : m_space(base),
      m_day(base, tables, settings),
      m_nextChunk(static_cast<std::uint64_t>(part) * ChunkSize),
      m_parts(static_cast<std::uint64_t>(parts)) {
    CheckSize(m_space);
    if (parts < 1 || part < 0 || part >= parts) {
        throw std::invalid_argument("share " + std::to_string(part) + " of " +
                                    std::to_string(parts) + " does not exist");
    }
}

bool SearchShare::Step(int chunks) {
    for (int c = 0; c < chunks && m_nextChunk < m_space.Combinations(); ++c) {
        m_done += LookAtChunk(m_space, m_day, m_nextChunk, m_front, m_mixes);
        m_nextChunk += m_parts * ChunkSize;
    }
    return m_nextChunk < m_space.Combinations();
}

SearchResult SearchShare::Result() const {
    SearchResult result;
    result.mixes = m_mixes;
    result.partial = m_nextChunk < m_space.Combinations();
    result.front = m_front.Sorted();
    return result;
}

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
