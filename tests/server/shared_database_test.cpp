// Several servers over one PostgreSQL database: what one of them counts and marks, the others
// see. Guesses spread over servers get no more checks than the limit, and a submission kept
// through one raises the live mark that the others answer.
#include <gmock/gmock.h>

#include <atomic>
#include <thread>
#include <vector>

#include "postgres_failure_counts.h"
#include "server_fixture.h"

namespace powermix::server::testing {
namespace {

constexpr UnixTime Now = 1'800'000'000;

class SharedDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string why = m_backend.Skip(); !why.empty()) {
            GTEST_SKIP() << why;
        }
    }
    PostgresBackend m_backend;
};

// Three servers' limiters over one database, as three processes behind a proxy have.
TEST_F(SharedDatabase, GuessesSpreadOverServersGetNoMoreChecksThanTheLimit) {
    const LoginLimits limits;
    std::vector<std::unique_ptr<LoginLimiter>> servers;
    for (int s = 0; s < 3; ++s) {
        servers.push_back(std::make_unique<LoginLimiter>(
            limits, OpenPostgresFailureCounts(m_backend.Database())));
    }
    std::atomic<int> checked{0};
    {
        std::vector<std::jthread> guesses;
        for (int i = 0; i < 48; ++i) {
            guesses.emplace_back([&, i] {
                if (servers[i % 3]->Begin(LoginOf::Contestant, "12", "10.0.0.66", Now).Allowed()) {
                    ++checked;
                }
            });
        }
    }
    EXPECT_EQ(checked.load(), limits.perIdAndAddress);
    // The jury's code from that address is counted apart; its own limit holds on every server.
    int juryChecked = 0;
    for (int i = 0; i < 30; ++i) {
        juryChecked += servers[i % 3]->Begin(LoginOf::Jury, "", "10.0.0.66", Now).Allowed();
    }
    EXPECT_EQ(juryChecked, limits.perIdAndAddress);

    // A right code is taken off the counts on whichever server counted it; a minute later
    // the address may try again.
    for (int i = 0; i < limits.perIdAndAddress - 1; ++i) {
        ASSERT_TRUE(servers[0]->Begin(LoginOf::Contestant, "13", "10.0.0.1", Now).Allowed());
    }
    for (int i = 0; i < 20; ++i) {
        LoginLimiter::Attempt right =
            servers[i % 3]->Begin(LoginOf::Contestant, "13", "10.0.0.1", Now);
        ASSERT_TRUE(right.Allowed()) << i;
        right.Succeeded();
    }
    EXPECT_FALSE(servers[1]->Begin(LoginOf::Contestant, "12", "10.0.0.66", Now + 59).Allowed());
    EXPECT_TRUE(servers[2]->Begin(LoginOf::Contestant, "12", "10.0.0.66", Now + 60).Allowed());
}

// An ID guessed through every server from many addresses is slowed on each of them.
TEST_F(SharedDatabase, AnIdGuessedThroughEveryServerIsSlowedOnEach) {
    const LoginLimits limits;
    LoginLimiter first(limits, OpenPostgresFailureCounts(m_backend.Database()));
    LoginLimiter second(limits, OpenPostgresFailureCounts(m_backend.Database()));
    for (int address = 0; address < limits.slowAbove; ++address) {
        LoginLimiter& server = address % 2 ? first : second;
        ASSERT_EQ(server.Begin(LoginOf::Contestant, "12", "10.1.0." + std::to_string(address), Now)
                      .Delay()
                      .count(),
                  0);
    }
    EXPECT_EQ(first.Begin(LoginOf::Contestant, "12", "10.0.0.1", Now).Delay(), limits.slowDelay);
    EXPECT_EQ(second.Begin(LoginOf::Contestant, "12", "10.0.0.2", Now).Delay(), limits.slowDelay);
    EXPECT_EQ(second.Begin(LoginOf::Contestant, "13", "10.0.0.2", Now).Delay().count(), 0);
}

TEST_F(SharedDatabase, ASubmissionThroughOneServerRaisesTheMarkEveryServerReads) {
    const auto first = m_backend.Open(Access::ServerLock);
    first->CreateCompetition({"Test", std::nullopt, std::string(64, 'a')});
    first->AddContestants({{"12", "hash"}});
    const auto second = m_backend.Open(Access::ServerLock);
    EXPECT_EQ(second->LiveMark(CompetitionMark), 0);
    first->AddSubmission("12", Now, "bytes", "{}", "key-1");
    EXPECT_EQ(second->LiveMark(CompetitionMark), 1);
    // Sent again under its key: refused, and the mark stays.
    EXPECT_THROW(second->AddSubmission("12", Now, "bytes", "{}", "key-1"), StorageRefusal);
    EXPECT_EQ(first->LiveMark(CompetitionMark), 1);
    second->RaiseLiveMark("round-x");
    EXPECT_EQ(first->LiveMark("round-x"), 1);
    EXPECT_EQ(first->LiveMark(CompetitionMark), 1);
}

}  // namespace
}  // namespace powermix::server::testing
