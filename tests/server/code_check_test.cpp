// A login's code check: an unknown ID is checked against a stand-in hash with the limits of the
// competition's own codes, so that the time of the answer cannot tell IDs apart; and the work
// that holds a core runs no more often at once than the gate has slots.
#include <sodium.h>

#include <atomic>
#include <thread>

#include "code_check.h"
#include "server_fixture.h"

namespace powermix::server::testing {
namespace {

TEST(HashLimits, AreReadFromAStoredHashAsLibsodiumMadeThem) {
    InitSecrets();
    for (const HashLimits limits : {InteractiveLimits(8), HashLimits{3, 12u << 20}}) {
        const std::string hash = HashCode("code", limits);
        EXPECT_EQ(LimitsOf(hash), limits) << hash;
    }
    for (const char* notAHash : {"", "$argon2i$v=19$m=8192,t=2,p=1$c2FsdA$aGFzaA",
                                 "$argon2id$v=19$m=,t=2,p=1$c2FsdA$aGFzaA",
                                 "$argon2id$v=19$m=8192,t=2,p=4$c2FsdA$aGFzaA", "8192"}) {
        EXPECT_EQ(LimitsOf(notAHash), std::nullopt) << notAHash;
    }
}

TEST(CodeCheck, AnUnknownIdIsCheckedAgainstAHashWithTheCompetitionsLimits) {
    InitSecrets();
    for (const int memoryMiB : {8, 16}) {
        SqliteBackend backend;
        const auto storage = backend.Open(Access::Shared);
        storage->CreateCompetition({"Limits", std::nullopt, Sha256Hex("jury")});
        CpuGate gate;
        CodeCheck check(*storage, gate);
        storage->AddContestants({{"12", HashCode("code-of-12", memoryMiB)}});

        const HashLimits limits = InteractiveLimits(memoryMiB);
        const std::string standIn = check.StandInHash();
        // libsodium's own reading of the stand-in: made with exactly these limits.
        EXPECT_EQ(
            crypto_pwhash_str_needs_rehash(standIn.c_str(), limits.passes, limits.memoryBytes), 0)
            << memoryMiB << " MiB: " << standIn;
        EXPECT_EQ(check.StandInHash(), standIn);  // made once

        EXPECT_TRUE(check.Matches("12", "code-of-12"));
        EXPECT_FALSE(check.Matches("12", "code-of-13"));
        EXPECT_FALSE(check.Matches("13", "code-of-12"));
    }
}

TEST(CpuGate, LetsNoMoreWorkInAtOnceThanItHasSlots) {
    constexpr unsigned Slots = 2;
    CpuGate gate(Slots);
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::atomic<int> done{0};
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < 200; ++i) {
                    done += gate.Run([&] {
                        const int now = ++inside;
                        for (int seen = most;
                             now > seen && !most.compare_exchange_weak(seen, now);) {
                        }
                        std::this_thread::yield();
                        --inside;
                        return 1;
                    });
                }
            });
        }
    }
    EXPECT_EQ(done, 8 * 200);
    EXPECT_LE(most, int(Slots));
    EXPECT_GE(most, 1);
}

}  // namespace
}  // namespace powermix::server::testing
