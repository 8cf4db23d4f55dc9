// The login limits: nobody's failures lock out anyone else, a school behind one address never
// reaches its limit by typos, and guesses sent at once get no more checks than the limit.
#include "login_limiter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace powermix::server {
namespace {

constexpr UnixTime Now = 1'800'000'000;

// Fails `count` logins of `id` from `address`; answers how many were let through to a check.
int Fail(LoginLimiter& limiter, LoginOf who, const std::string& id, const std::string& address,
         int count, UnixTime now = Now) {
    int checked = 0;
    for (int i = 0; i < count; ++i) {
        checked += limiter.Begin(who, id, address, now).Allowed() ? 1 : 0;
    }
    return checked;
}

bool Allowed(LoginLimiter& limiter, LoginOf who, const std::string& id, const std::string& address,
             UnixTime now = Now) {
    LoginLimiter::Attempt attempt = limiter.Begin(who, id, address, now);
    attempt.Succeeded();
    return attempt.Allowed();
}

TEST(LoginLimiter, OthersFailuresLockNoOneOut) {
    const LoginLimits limits;
    LoginLimiter limiter(limits);
    // Someone guesses 12's code from one address until refused there.
    EXPECT_EQ(Fail(limiter, LoginOf::Contestant, "12", "10.0.0.66", 50), limits.perIdAndAddress);
    EXPECT_FALSE(Allowed(limiter, LoginOf::Contestant, "12", "10.0.0.66"));
    EXPECT_TRUE(Allowed(limiter, LoginOf::Contestant, "12", "10.0.0.1"));
    EXPECT_TRUE(Allowed(limiter, LoginOf::Contestant, "13", "10.0.0.66"));
    // …and the jury's code: the jury from elsewhere, and contestants from there, are let in.
    EXPECT_EQ(Fail(limiter, LoginOf::Jury, "", "10.0.0.66", 50), limits.perIdAndAddress);
    EXPECT_FALSE(Allowed(limiter, LoginOf::Jury, "", "10.0.0.66"));
    EXPECT_TRUE(Allowed(limiter, LoginOf::Jury, "", "10.0.0.2"));
    EXPECT_TRUE(Allowed(limiter, LoginOf::Contestant, "14", "10.0.0.66"));
    // A minute later the address may try again.
    EXPECT_TRUE(Allowed(limiter, LoginOf::Jury, "", "10.0.0.66", Now + limits.windowSeconds));
}

// 300 contestants behind one address each type their code wrong three times in the same
// minute: every one of them still logs in.
TEST(LoginLimiter, AClassBehindOneAddressNeverReachesTheLimitByTypos) {
    LoginLimiter limiter;
    for (int student = 0; student < 300; ++student) {
        ASSERT_EQ(Fail(limiter, LoginOf::Contestant, std::to_string(student), "192.0.2.1", 3), 3);
    }
    for (int student = 0; student < 300; ++student) {
        ASSERT_TRUE(Allowed(limiter, LoginOf::Contestant, std::to_string(student), "192.0.2.1"));
    }
    EXPECT_TRUE(Allowed(limiter, LoginOf::Jury, "", "192.0.2.1"));
}

TEST(LoginLimiter, AnAddressGuessingManyIdsIsStopped) {
    const LoginLimits limits{60, 10, 50, 30, std::chrono::milliseconds(0)};
    LoginLimiter limiter(limits);
    int checked = 0;
    for (int id = 0; id < 100; ++id) {
        checked += Fail(limiter, LoginOf::Contestant, std::to_string(id), "10.0.0.66", 1);
    }
    EXPECT_EQ(checked, 50);
    EXPECT_FALSE(Allowed(limiter, LoginOf::Contestant, "200", "10.0.0.66"));
    EXPECT_TRUE(Allowed(limiter, LoginOf::Contestant, "200", "10.0.0.1"));
}

// An ID guessed from many addresses is slowed down, never refused; others are not slowed.
TEST(LoginLimiter, AnIdGuessedFromManyAddressesIsSlowedNotLocked) {
    const LoginLimits limits;
    LoginLimiter limiter(limits);
    for (int address = 0; address < 200; ++address) {
        Fail(limiter, LoginOf::Contestant, "12", "10.1.0." + std::to_string(address), 5);
    }
    LoginLimiter::Attempt owner = limiter.Begin(LoginOf::Contestant, "12", "10.0.0.1", Now);
    EXPECT_TRUE(owner.Allowed());
    EXPECT_EQ(owner.Delay(), limits.slowDelay);
    EXPECT_EQ(limiter.Begin(LoginOf::Contestant, "13", "10.0.0.1", Now).Delay().count(), 0);
    for (int address = 0; address < 200; ++address) {
        Fail(limiter, LoginOf::Jury, "", "10.1.0." + std::to_string(address), 5);
    }
    LoginLimiter::Attempt jury = limiter.Begin(LoginOf::Jury, "", "10.0.0.1", Now);
    EXPECT_TRUE(jury.Allowed());
    EXPECT_EQ(jury.Delay(), limits.slowDelay);
}

// Every attempt counts as failed from its start: 64 guesses at once get the limit's checks, not
// one more; a right code is taken off the counts, and so is a login ended by a server fault.
TEST(LoginLimiter, AttemptsAreCountedBeforeTheCodeIsChecked) {
    const LoginLimits limits;
    LoginLimiter limiter(limits);
    std::atomic<int> checked{0};
    std::vector<std::jthread> guesses;
    for (int i = 0; i < 64; ++i) {
        guesses.emplace_back([&] {
            LoginLimiter::Attempt attempt =
                limiter.Begin(LoginOf::Contestant, "12", "10.0.0.66", Now);
            if (attempt.Allowed()) {
                ++checked;
            }
        });
    }
    guesses.clear();
    EXPECT_EQ(checked.load(), limits.perIdAndAddress);

    EXPECT_EQ(Fail(limiter, LoginOf::Contestant, "13", "10.0.0.1", limits.perIdAndAddress - 1),
              limits.perIdAndAddress - 1);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(Allowed(limiter, LoginOf::Contestant, "13", "10.0.0.1"));
    }
    try {
        LoginLimiter::Attempt attempt = limiter.Begin(LoginOf::Contestant, "13", "10.0.0.1", Now);
        throw std::runtime_error("the database is gone");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Fail(limiter, LoginOf::Contestant, "13", "10.0.0.1", 5), 1);
}

// A home or school gets a whole /64 of IPv6 addresses: it counts as one address.
TEST(LoginLimiter, AnIpv6AddressCountsByItsNetwork) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    for (const Case c :
         {Case{"2001:db8:1:2::1", "2001:db8:1:2:ffff::9", true},
          Case{"2001:db8:1:2::1", "2001:db8:1:3::1", false}, Case{"10.0.0.1", "10.0.0.2", false},
          Case{"::ffff:10.0.0.1", "::ffff:10.0.0.2", false}}) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        EXPECT_EQ(AddressKey(c.a) == AddressKey(c.b), c.same);
    }
    LoginLimiter limiter;
    EXPECT_EQ(Fail(limiter, LoginOf::Jury, "", "2001:db8:1:2::1", 5), 5);
    EXPECT_EQ(Fail(limiter, LoginOf::Jury, "", "2001:db8:1:2::2", 20), 5);
}

}  // namespace
}  // namespace powermix::server
