// The server killed with SIGKILL in the middle of submissions and started again over the same
// database: every submission answered 201 is there once, nothing is kept twice or half, and
// the ranking is the one powermix-cli gives for the files kept.
#include <map>
#include <set>

#include "results_files.h"
#include "server_fixture.h"
#include "server_process.h"

namespace powermix::server::testing {
namespace {

using nlohmann::json;

const std::string JuryCode = "jury code 7";
constexpr int Contestants = 10;
constexpr int SubmissionsEach = 5;
// The server is killed once this many submissions have been answered 201.
constexpr int KilledAfter = 20;

// What one contestant sent and what the server confirmed.
struct Sent {
    std::string cookie;
    int attempts = 0;
    std::map<std::int64_t, json> confirmed;  ///< by number: the 201's body
};

template <typename Backend>
class RestartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string why = m_backend.Skip(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        InitSecrets();
        auto storage = m_backend.Open(Access::Shared);
        storage->CreateCompetition({"Restart", std::nullopt, Sha256Hex(JuryCode)});
        std::vector<std::pair<std::string, std::string>> codes;
        for (int c = 0; c < Contestants; ++c) {
            codes.emplace_back(Id(c), HashCode("code-of-" + Id(c), 8));
        }
        storage->AddContestants(codes);
        for (int row = 0; row < 3; ++row) {
            m_files.push_back(ResultsFile(m_folder, "day.nrg", 5 + 30 * row));
        }
    }

    static std::string Id(int c) { return "c" + std::to_string(c); }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", m_port);
        client.set_connection_timeout(5);
        client.set_read_timeout(30);
        return client;
    }
    std::string LogIn(const std::string& path, const json& body) {
        const auto answer =
            Client().Post(path, {{"Origin", Origin()}}, body.dump(), "application/json");
        EXPECT_TRUE(answer && answer->status == 200) << path;
        const std::string set = answer ? answer->get_header_value("Set-Cookie") : "";
        return set.substr(0, set.find(';'));
    }
    const std::string& FileFor(int c, int attempt) const {
        return m_files[static_cast<std::size_t>(c + attempt) % m_files.size()];
    }

    // One contestant's submissions until all are sent or one finds no server.
    void SubmitUntilRefused(int c, Sent& sent, const std::function<void()>& onConfirmed) {
        httplib::Client client = Client();
        while (sent.attempts < SubmissionsEach) {
            const auto answer =
                client.Post("/api/submissions", {{"Origin", Origin()}, {"Cookie", sent.cookie}},
                            FileFor(c, sent.attempts), "application/octet-stream");
            ++sent.attempts;
            if (!answer) {
                return;
            }
            ASSERT_EQ(answer->status, 201) << answer->body;
            const json body = json::parse(answer->body);
            sent.confirmed.emplace(body["number"].get<std::int64_t>(), body);
            onConfirmed();
        }
    }

    // Every contestant submitting at once, the server killed after KilledAfter confirmations
    // when `server` is given.
    void SubmitAll(std::vector<Sent>& sent, ServerProcess* server) {
        std::atomic<int> confirmed{0};
        std::mutex killing;
        std::vector<std::jthread> threads;
        for (int c = 0; c < Contestants; ++c) {
            threads.emplace_back([&, c] {
                SubmitUntilRefused(c, sent[c], [&] {
                    if (++confirmed == KilledAfter && server) {
                        std::lock_guard lock(killing);
                        server->Kill(SIGKILL);
                    }
                });
            });
        }
    }

    Backend m_backend;
    TempFolder m_folder;
    std::vector<std::string> m_files;
    int m_port = FreePort();
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
struct BackendName {
    template <typename T>
    static std::string GetName(int) {
        return T::Name;
    }
};
TYPED_TEST_SUITE(RestartTest, Backends, BackendName);

TYPED_TEST(RestartTest, EverySubmissionAnswered201SurvivesAKillOnce) {
    std::vector<Sent> sent(Contestants);
    {
        ServerProcess server(this->m_backend.Database(), this->m_port);
        ASSERT_TRUE(server.WaitUntilServing()) << server.Log();
        for (int c = 0; c < Contestants; ++c) {
            sent[c].cookie = this->LogIn("/api/login",
                                         {{"id", this->Id(c)}, {"code", "code-of-" + this->Id(c)}});
        }
        this->SubmitAll(sent, &server);
    }
    int confirmedBeforeKill = 0;
    for (const Sent& s : sent) {
        confirmedBeforeKill += static_cast<int>(s.confirmed.size());
    }
    ASSERT_GE(confirmedBeforeKill, KilledAfter);
    ASSERT_LT(confirmedBeforeKill, Contestants * SubmissionsEach) << "the kill came too late";

    // Started again: the sessions are kept with the database, and the rest is sent.
    ServerProcess server(this->m_backend.Database(), this->m_port);
    ASSERT_TRUE(server.WaitUntilServing()) << server.Log();
    this->SubmitAll(sent, nullptr);
    for (const Sent& s : sent) {
        ASSERT_EQ(s.attempts, SubmissionsEach) << "a submission found no server after the start";
    }

    std::set<std::int64_t> numbers;
    for (int c = 0; c < Contestants; ++c) {
        const auto answer = this->Client().Get("/api/submissions", {{"Cookie", sent[c].cookie}});
        ASSERT_TRUE(answer && answer->status == 200);
        const json own = json::parse(answer->body);
        // Kept at most once per request; an answer lost in the kill may or may not be kept.
        EXPECT_LE(own.size(), static_cast<std::size_t>(sent[c].attempts));
        EXPECT_GE(own.size(), sent[c].confirmed.size());
        std::map<std::int64_t, json> kept;
        for (const json& submission : own) {
            const auto number = submission["number"].get<std::int64_t>();
            EXPECT_TRUE(numbers.insert(number).second) << "number " << number << " twice";
            kept.emplace(number, submission);
        }
        for (const auto& [number, body] : sent[c].confirmed) {
            ASSERT_TRUE(kept.contains(number)) << this->Id(c) << " lost " << number;
            EXPECT_EQ(kept[number], body);
        }
    }

    // Each contestant's latest file, as kept, is one that was sent whole; ranked as
    // powermix-cli ranks the same files.
    const TempFolder latest;
    std::vector<std::string> args = {"jury", "--json", "-"};
    for (const Submission& s : this->m_backend.Open(Access::Shared)->LatestSubmissions({})) {
        EXPECT_NE(std::find(this->m_files.begin(), this->m_files.end(), s.bytes),
                  this->m_files.end())
            << s.contestantId;
        powermix::testing::WriteBytes(latest.File(s.contestantId + ".nrg"), s.bytes);
        args.push_back(latest.File(s.contestantId + ".nrg"));
    }
    ASSERT_EQ(args.size(), 3u + Contestants);
    const CliResult cli = RunCli(args);
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    const std::string jury = this->LogIn("/api/jury/login", {{"code", JuryCode}});
    const auto ranking = this->Client().Get("/api/jury/ranking", {{"Cookie", jury}});
    ASSERT_TRUE(ranking && ranking->status == 200);
    EXPECT_EQ(WithoutPaths(json::parse(ranking->body)), WithoutPaths(json::parse(cli.out)));
}

}  // namespace
}  // namespace powermix::server::testing
