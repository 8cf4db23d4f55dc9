// A login slowed down because its ID is guessed from many addresses waits on the HTTP core's
// timer, holding no thread: with one thread for the routes, other requests are answered while
// several slowed logins wait at once, and each is answered after its wait.
#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "server_fixture.h"

namespace powermix::server::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr UnixTime Now = 1'800'000'000;

// The server's counts of failed logins, which tell the test how many logins have begun.
class WatchedCounts : public MemoryFailureCounts {
  public:
    Counted Count(const std::string& key, UnixTime now, UnixTime windowSeconds) override {
        if (key == "id\n12") {
            ++begun;
        }
        return MemoryFailureCounts::Count(key, now, windowSeconds);
    }
    std::atomic<int> begun{0};
};

TEST(SlowedLogin, WaitsWithoutHoldingAThread) {
    InitSecrets();
    SqliteBackend backend;
    const auto storage = backend.Open(Access::ServerLock);
    storage->CreateCompetition({"Test", std::nullopt, Sha256Hex("jury code")});
    storage->AddContestants({{"12", HashCode("code-of-12", 8)}});
    ApiSettings settings;
    settings.trustedProxies = {"127.0.0.1"};
    settings.loginLimits.slowDelay = 3s;
    const auto counts = std::make_shared<WatchedCounts>();
    settings.failureCounts = counts;
    HttpLimits limits;
    limits.threads = 1;
    ServerUnderTest server(
        *storage, [] { return Now; }, settings, limits);
    const auto login = [&](const std::string& address, const std::string& code) {
        const httplib::Headers headers{{"Origin", server.Origin()}, {"X-Real-IP", address}};
        const auto answer = server.Client().Post(
            "/api/login", headers, json{{"id", "12"}, {"code", code}}.dump(), "application/json");
        return answer ? answer->status : -1;
    };
    for (int address = 0; address < settings.loginLimits.slowAbove; ++address) {
        ASSERT_EQ(login("10.66.0." + std::to_string(address + 1), "guess"), 401);
    }

    std::atomic<int> slowedAnswered{0};
    std::vector<std::future<int>> slowed;
    for (int i = 0; i < 4; ++i) {
        slowed.push_back(std::async(std::launch::async, [&, i] {
            const int status =
                login("10.0.0." + std::to_string(i + 1), i == 0 ? "code-of-12" : "guess");
            ++slowedAnswered;
            return status;
        }));
    }
    // The slowed logins have reached the server (their failures are counted) and wait there.
    const auto bound = std::chrono::steady_clock::now() + 10s;
    while (counts->begun < settings.loginLimits.slowAbove + 4 &&
           std::chrono::steady_clock::now() < bound) {
        std::this_thread::yield();
    }
    ASSERT_EQ(counts->begun.load(), settings.loginLimits.slowAbove + 4);
    const auto competition = server.Client().Get("/api/competition");
    ASSERT_TRUE(competition);
    EXPECT_EQ(competition->status, 200);
    EXPECT_EQ(slowedAnswered.load(), 0) << "the other request waited for the slowed logins";
    EXPECT_EQ(slowed[0].get(), 200);
    for (std::size_t i = 1; i < slowed.size(); ++i) {
        EXPECT_EQ(slowed[i].get(), 401);
    }
}

}  // namespace
}  // namespace powermix::server::testing
