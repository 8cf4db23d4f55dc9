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

// Each thread fills a Worker of its own, so inserting into the front needs no lock; the fronts
// meet only after the threads have ended.
struct Worker {
    ParetoFront front;
    std::uint64_t mixes = 0;
};

void Work(const MixSpace& space, MixDay& day, std::atomic<std::uint64_t>& nextChunk,
          SearchProgress& progress, Worker& worker) {
    const std::uint64_t total = space.Combinations();
    // The stop is looked at between chunks only: a claimed chunk is finished, so `done` grows by
    // whole chunks.
    while (!progress.stop.load(std::memory_order_relaxed)) {
        // fetch_add hands each thread a different range. With 5000 combinations the claims start
        // at 0, 2048 and 4096, the last covering 904; a claim at 6144 ends its thread.
        const std::uint64_t first = nextChunk.fetch_add(ChunkSize, std::memory_order_relaxed);
        if (first >= total) {
            return;
        }
        const std::uint64_t count = std::min(ChunkSize, total - first);
        // The modular multiplication is paid once per chunk; NextVisited then needs only an
        // addition or a subtraction per mix.
        std::uint64_t index = space.VisitedIndex(first);
        for (std::uint64_t i = 0; i < count; ++i, index = space.NextVisited(index)) {
            const Mix mix = space.At(index);
            if (!space.Legal(mix)) {
                continue;
            }
            // Counted before the day runs, so a mix without figures is in the count though not in
            // the front.
            ++worker.mixes;
            if (std::optional<MixFigures> figures = day.Evaluate(mix)) {
                worker.front.Insert({mix, *figures});
            }
        }
        progress.done.fetch_add(count, std::memory_order_relaxed);
    }
}

}  // namespace

int DefaultThreads() {
    // hardware_concurrency may answer 0 when the number is unknown; that becomes one thread.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

SearchResult SearchBestMixes(const SimState& base, const ProfileTables& tables,
                             const StartSettings& settings, int threads, SearchProgress& progress) {
    const MixSpace space(base);
    if (space.Combinations() > MaxCombinations) {
        throw std::invalid_argument("the configuration allows more than " +
                                    std::to_string(MaxCombinations) +
                                    " combinations of units; lower the maxNumber values");
    }
    // 0 or a negative number becomes 1, and 500 becomes 256.
    threads = std::clamp(threads, 1, 256);
    std::atomic<std::uint64_t> nextChunk{0};
    std::vector<Worker> workers(static_cast<std::size_t>(threads));
    {
        // The pool has a block of its own because jthread joins when destroyed: past the closing
        // brace no thread writes to `workers` any more.
        std::vector<std::jthread> pool;
        for (Worker& worker : workers) {
            pool.emplace_back([&] {
                // Built inside the thread, so that no two threads run days on one state.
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
    // Judged by the work done, not by the stop flag: a stop set during the last chunks still gives
    // a whole result.
    result.partial = progress.done.load() < space.Combinations();
    result.front = front.Sorted();
    return result;
}

}  // namespace powermix::search
