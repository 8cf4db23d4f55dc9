// A fault of the evaluation itself (here: memory running out at any allocation) is never blamed
// on the file: the record says it is an internal fault and why, or the evaluation got through.
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <new>

#include "jury_fixture.h"
#include "report.h"

namespace {

// The allocation of this thread that fails next, counted from when it was set; none below 1.
thread_local long t_failAt = 0;
thread_local long t_allocations = 0;

void* Allocate(std::size_t size) {
    if (t_failAt > 0 && ++t_allocations == t_failAt) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

// This program's allocations all pass here, so that a test can make one of them fail.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms too (a stable sort's buffer takes one), so that every delete frees what
// this file's new took.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace powermix::jury::testing {
namespace {

using ::testing::HasSubstr;

// The allocations `evaluate` makes on this thread, and its record with the n-th failing.
template <typename Evaluation>
long CountAllocations(const Evaluation& evaluate) {
    t_failAt = std::numeric_limits<long>::max();
    t_allocations = 0;
    (void)evaluate();
    t_failAt = 0;
    return t_allocations;
}

template <typename Evaluation>
Record FailingAt(long allocation, const Evaluation& evaluate) {
    t_failAt = allocation;
    t_allocations = 0;
    Record record = evaluate();
    t_failAt = 0;
    return record;
}

TEST(JuryInternalFault, MemoryRunningOutAnywhereIsTheEvaluationsFaultNeverTheFiles) {
    const Context context(std::nullopt, 1);
    TempFolder folder;
    const std::string path = folder.File("7.nrg");
    WriteResultsFile(path, SaveOf(RunSetup(context, DaySetup{})));
    const std::string bytes = powermix::testing::ReadBytes(path);
    const std::function<Record()> evaluations[] = {
        [&] { return Evaluate(context, path); },
        [&] { return EvaluateResultsBytes(context, path, "7", bytes); },
    };
    for (const auto& evaluate : evaluations) {
        const Record good = evaluate();
        ASSERT_EQ(good.verdict, Verdict::Replayed);
        const long allocations = CountAllocations(evaluate);
        ASSERT_GT(allocations, 10);
        int faults = 0;
        // About two hundred points spread over the whole evaluation, the first and last too.
        std::vector<long> points;
        for (long n = 1; n < allocations; n += std::max(1L, allocations / 200)) {
            points.push_back(n);
        }
        points.push_back(allocations);
        for (long n : points) {
            SCOPED_TRACE(n);
            const Record r = FailingAt(n, evaluate);
            if (!r.internalFault) {
                // Got through: the same judgement as without the fault.
                EXPECT_EQ(RecordsJsonText({r}), RecordsJsonText({good}));
                continue;
            }
            ++faults;
            EXPECT_EQ(r.verdict, Verdict::Unreadable);
            ASSERT_EQ(r.problems.size(), 1u);
            EXPECT_EQ(r.problems[0].code, "check-failed");
            EXPECT_THAT(r.problems[0].text, HasSubstr("there is not enough memory for it"));
            EXPECT_THAT(r.problems[0].text, HasSubstr("7.nrg"));
            EXPECT_EQ(RecordJson(r)["internal_fault"], true);
        }
        EXPECT_GT(faults, 0);
    }
    EXPECT_EQ(RecordJson(Evaluate(context, path))["internal_fault"], false);
}

}  // namespace
}  // namespace powermix::jury::testing
