// The competition's settings kept alike by both databases: set ones as given, unset ones unset;
// and a code's hash that gives the limits of the competition's codes.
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

}  // namespace
}  // namespace powermix::server::testing
