// What both databases keep alike: the competition's settings (set ones as given, unset ones
// unset), a code's hash that gives the limits of the competition's codes, the sessions up to
// their expiry, and a submission's key.
#include <gmock/gmock.h>

#include "server_fixture.h"

namespace powermix::server::testing {
namespace {

template <typename Backend>
class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string why = m_backend.Skip(); !why.empty()) {
            GTEST_SKIP() << why;
        }
    }
    Backend m_backend;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
struct BackendName {
    template <typename T>
    static std::string GetName(int) {
        return T::Name;
    }
};
TYPED_TEST_SUITE(StorageTest, Backends, BackendName);

TYPED_TEST(StorageTest, TheCompetitionsSettingsComeBackAsGiven) {
    const std::string hash(64, 'b');
    const CompetitionSettings fixed{"2007-08-11", "aug", false};
    const auto storage = this->m_backend.Open(Access::Shared);
    storage->CreateCompetition({"Final", 1'800'000'000, hash, fixed});
    const std::optional<Competition> loaded = storage->LoadCompetition();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->settings.fixedDate, fixed.fixedDate);
    EXPECT_EQ(loaded->settings.fixedMonth, fixed.fixedMonth);
    EXPECT_EQ(loaded->settings.bestMixAllowed, std::optional<bool>(false));
    EXPECT_EQ(loaded->deadline, std::optional<UnixTime>(1'800'000'000));
}

TYPED_TEST(StorageTest, UnsetSettingsStayUnset) {
    const auto storage = this->m_backend.Open(Access::Shared);
    storage->CreateCompetition({"Open", std::nullopt, std::string(64, 'c'), {}});
    const std::optional<Competition> loaded = storage->LoadCompetition();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->settings.fixedDate, std::nullopt);
    EXPECT_EQ(loaded->settings.fixedMonth, std::nullopt);
    EXPECT_EQ(loaded->settings.bestMixAllowed, std::nullopt);
}

TYPED_TEST(StorageTest, AnyCodeHashIsOneOfTheRegisteredCodes) {
    const auto storage = this->m_backend.Open(Access::Shared);
    storage->CreateCompetition({"Open", std::nullopt, std::string(64, 'c'), {}});
    EXPECT_EQ(storage->AnyCodeHash(), std::nullopt);
    storage->AddContestants({{"12", "hash of 12"}, {"13", "hash of 13"}});
    EXPECT_THAT(storage->AnyCodeHash().value_or(""), ::testing::AnyOf("hash of 12", "hash of 13"));
}

// A session lives up to the second before its expiry; from that second on it is not found,
// and deleting the expired ones deletes it and no live one.
TYPED_TEST(StorageTest, ASessionEndsAtItsExpiry) {
    const auto storage = this->m_backend.Open(Access::Shared);
    storage->CreateCompetition({"Open", std::nullopt, std::string(64, 'c'), {}});
    storage->AddContestants({{"12", "hash of 12"}});
    const std::string ending(64, '1');
    const std::string later(64, '2');
    storage->AddSession(ending, {Role::Contestant, "12", 1000});
    storage->AddSession(later, {Role::Jury, "", 2000});
    struct Case {
        UnixTime now;
        bool found;
    };
    for (const Case c : {Case{999, true}, Case{1000, false}, Case{1001, false}}) {
        SCOPED_TRACE(c.now);
        const std::optional<Session> session = storage->FindSession(ending, c.now);
        EXPECT_EQ(session.has_value(), c.found);
        if (session) {
            EXPECT_EQ(session->contestantId, "12");
            EXPECT_EQ(session->role, Role::Contestant);
        }
    }
    storage->RemoveExpiredSessions(999);
    EXPECT_TRUE(storage->FindSession(ending, 999));
    storage->RemoveExpiredSessions(1000);
    EXPECT_FALSE(storage->FindSession(ending, 0));
    EXPECT_TRUE(storage->FindSession(later, 1000));
}

// A submission's key is kept with it: the same key again keeps nothing, another contestant's
// same key is theirs.
TYPED_TEST(StorageTest, ASubmissionsKeyIsKeptOnce) {
    const auto storage = this->m_backend.Open(Access::Shared);
    storage->CreateCompetition({"Open", std::nullopt, std::string(64, 'c'), {}});
    storage->AddContestants({{"12", "hash of 12"}, {"13", "hash of 13"}});
    const std::int64_t first = storage->AddSubmission("12", 100, "bytes", "{}", "k-1");
    EXPECT_THROW(storage->AddSubmission("12", 101, "other bytes", "{}", "k-1"), StorageRefusal);
    EXPECT_NO_THROW(storage->AddSubmission("13", 102, "bytes", "{}", "k-1"));
    EXPECT_NO_THROW(storage->AddSubmission("12", 103, "no key", "{}", ""));
    const std::optional<Submission> kept = storage->SubmissionWithKey("12", "k-1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->number, first);
    EXPECT_EQ(kept->receivedAt, 100);
    EXPECT_FALSE(storage->SubmissionWithKey("12", "k-2"));
    EXPECT_EQ(storage->SubmissionsOf("12").size(), 2u);
}

}  // namespace
}  // namespace powermix::server::testing
