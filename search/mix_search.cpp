// Sharing the mixes over threads and joining their fronts.
#include "mix_search.h"

#include <algorithm>
#include <thread>

#include "mix_share.h"

namespace powermix::search {

namespace {

struct Worker {
    ParetoFront front;
    std::uint64_t mixes = 0;
};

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

}  // namespace

int DefaultThreads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

SearchResult SearchBestMixes(const SimState& base, const ProfileTables& tables,
                             const StartSettings& settings, int threads, SearchProgress& progress) {
    const MixSpace space(base);
    CheckSearchSize(space);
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

}  // namespace powermix::search
