// The API over both databases: a contestant's day from login to the jury's ranking, every
// refusal of the security table with nothing stored, and a database that fails.
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "results_files.h"
#include "server_fixture.h"

namespace powermix::server::testing {
namespace {

using nlohmann::json;

constexpr UnixTime Start = 1'800'000'000;
constexpr UnixTime Deadline = Start + 3600;
const std::string JuryCode = "jury code 7";

template <typename Backend>
class ApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string why = m_backend.Skip(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        InitSecrets();
        m_storage = m_backend.Open(Access::ServerLock);
        m_storage->CreateCompetition({"Test", Deadline, Sha256Hex(JuryCode)});
        m_storage->AddContestants(
            {{"12", HashCode("code-of-12", 8)}, {"13", HashCode("code-of-13", 8)}});
        m_server = std::make_unique<ServerUnderTest>(*m_storage, [this] { return m_now.load(); });
    }

    httplib::Headers Headers(const std::string& cookie = "") const {
        httplib::Headers headers{{"Origin", m_server->Origin()}};
        if (!cookie.empty()) {
            headers.emplace("Cookie", cookie);
        }
        return headers;
    }

    // The session cookie ("powermix_session=…") of a login that must succeed.
    std::string LogIn(const std::string& path, const json& body) {
        const auto answer =
            m_server->Client().Post(path.c_str(), Headers(), body.dump(), "application/json");
        EXPECT_TRUE(answer && answer->status == 200);
        const std::string set = answer ? answer->get_header_value("Set-Cookie") : "";
        return set.substr(0, set.find(';'));
    }
    std::string Contestant(const std::string& id) {
        return LogIn("/api/login", {{"id", id}, {"code", "code-of-" + id}});
    }
    std::string Jury() { return LogIn("/api/jury/login", {{"code", JuryCode}}); }

    httplib::Result Submit(const std::string& cookie, const std::string& bytes) {
        return m_server->Client().Post("/api/submissions", Headers(cookie), bytes,
                                       "application/octet-stream");
    }
    json Get(const std::string& path, const std::string& cookie) {
        const auto answer = m_server->Client().Get(path.c_str(), Headers(cookie));
        EXPECT_TRUE(answer && answer->status == 200) << path;
        return answer ? json::parse(answer->body, nullptr, false) : json();
    }
    std::size_t StoredSubmissions() {
        return m_storage->SubmissionsOf("12").size() + m_storage->SubmissionsOf("13").size();
    }

    Backend m_backend;
    std::unique_ptr<Storage> m_storage;
    std::atomic<UnixTime> m_now{Start};
    std::unique_ptr<ServerUnderTest> m_server;
    TempFolder m_files;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
struct BackendName {
    template <typename T>
    static std::string GetName(int) {
        return T::Name;
    }
};
TYPED_TEST_SUITE(ApiTest, Backends, BackendName);

TYPED_TEST(ApiTest, SubmissionsReachTheRankingAsTheJuryRanksTheirFiles) {
    const std::string first = ResultsFile(this->m_files, "first.nrg", 3);
    const std::string second = ResultsFile(this->m_files, "12.nrg", 40);
    const std::string other = ResultsFile(this->m_files, "13.nrg", 41);
    const std::string twelve = this->Contestant("12");
    const std::string thirteen = this->Contestant("13");

    const auto answer = this->Submit(twelve, first);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 201) << answer->body;
    const json created = json::parse(answer->body);
    EXPECT_EQ(created["record"]["verdict"], "replayed");
    EXPECT_EQ(created["record"]["id"], "12");
    ASSERT_EQ(this->Submit(twelve, second)->status, 201);
    ASSERT_EQ(this->Submit(thirteen, other)->status, 201);

    // Every submission is kept; each contestant sees only their own.
    const json own = this->Get("/api/submissions", twelve);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]["number"], created["number"]);
    EXPECT_EQ(own[0]["record"], created["record"]);
    EXPECT_EQ(this->Get("/api/submissions?id=12", thirteen).size(), 1u);

    // The latest file of each counts, ranked as powermix-cli ranks the same files.
    const std::string jury = this->Jury();
    const CliResult cli =
        RunCli({"jury", "--json", "-", this->m_files.File("12.nrg"), this->m_files.File("13.nrg")});
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_EQ(WithoutPaths(this->Get("/api/jury/ranking", jury)),
              WithoutPaths(json::parse(cli.out)));

    const auto csv = this->m_server->Client().Get("/api/jury/report.csv", this->Headers(jury));
    ASSERT_TRUE(csv && csv->status == 200);
    EXPECT_EQ(std::count(csv->body.begin(), csv->body.end(), '\n'), 3) << csv->body;
    const auto html = this->m_server->Client().Get("/api/jury/report.html", this->Headers(jury));
    ASSERT_TRUE(html && html->status == 200);
    EXPECT_NE(html->body.find("<html"), std::string::npos);

    // From the deadline on nothing is taken, and the ranking stays as it was.
    this->m_now = Deadline;
    const auto late = this->Submit(twelve, first);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->status, 409);
    EXPECT_EQ(this->StoredSubmissions(), 3u);
    EXPECT_EQ(WithoutPaths(this->Get("/api/jury/ranking", jury)),
              WithoutPaths(json::parse(cli.out)));
}

// The jury's page asks again with the mark it has: the ranking comes only when a submission
// has changed it, with the figures as the tables show them.
TYPED_TEST(ApiTest, TheLiveRankingComesAgainOnlyAfterASubmission) {
    const std::string results = ResultsFile(this->m_files, "12.nrg", 5);
    const std::string jury = this->Jury();
    const json empty = this->Get("/api/jury/live", jury);
    EXPECT_EQ(empty["records"], json::array());
    const std::string mark = empty["mark"];
    EXPECT_FALSE(this->Get("/api/jury/live?since=" + mark, jury).contains("records"));

    ASSERT_EQ(this->Submit(this->Contestant("12"), results)->status, 201);
    const json live = this->Get("/api/jury/live?lang=en&since=" + mark, jury);
    ASSERT_NE(live["mark"], mark);
    ASSERT_EQ(live["records"].size(), 1u);
    const json& row = live["records"][0];
    EXPECT_EQ(row["id"], "12");
    EXPECT_EQ(row["rank"], 1);
    const json cli =
        json::parse(RunCli({"jury", "--json", "-", this->m_files.File("12.nrg")}).out)[0];
    EXPECT_EQ(row["verdict"], cli["verdict"]);
    EXPECT_EQ(row["shown"]["day"], cli["date"]);
    // The units built, in the language asked for; a kind without units left out.
    EXPECT_THAT(row["shown"]["units"].get<std::string>(),
                ::testing::AllOf(::testing::HasSubstr("Coal 4"), ::testing::HasSubstr("Hydro 1"),
                                 ::testing::Not(::testing::HasSubstr("Solar"))));
    // The relative deviation is shown to 0.001 %.
    const std::string deviation = row["shown"]["relative_deviation"];
    EXPECT_EQ(deviation.size() - deviation.find('.'), 4u) << deviation;
    EXPECT_FALSE(this->Get("/api/jury/live?since=" + live["mark"].get<std::string>(), jury)
                     .contains("records"));
    // A contestant's session is refused.
    const auto refused =
        this->m_server->Client().Get("/api/jury/live", this->Headers(this->Contestant("13")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
}

// One request of the security table: who sends it, from where, and what must come back.
enum class Sender { Nobody, Twelve, Thirteen, Forged, LoggedOut };
enum class From { Page, NoOrigin, OtherSite };
struct Attack {
    const char* name;
    const char* method;
    const char* path;
    std::string body;
    Sender sender;
    From from;
    int status;
};

TYPED_TEST(ApiTest, AttacksAreRefusedAndStoreNothing) {
    const std::string results = ResultsFile(this->m_files, "12.nrg", 5);
    const std::string twelve = this->Contestant("12");
    const std::string thirteen = this->Contestant("13");
    std::string loggedOut = this->Contestant("12");
    ASSERT_EQ(this->m_server->Client()
                  .Post("/api/logout", this->Headers(loggedOut), "", "text/plain")
                  ->status,
              204);
    const std::string forged = std::string(SessionCookie) + "=" + RandomToken();
    const std::string big(BodyLimit + 1, 'x');
    const json wrong = {{"error", "wrong ID or code"}};

    const std::vector<Attack> attacks = {
        {"wrong code", "POST", "/api/login", R"({"id":"12","code":"code-of-13"})", Sender::Nobody,
         From::Page, 401},
        {"unknown ID", "POST", "/api/login", R"({"id":"99","code":"code-of-12"})", Sender::Nobody,
         From::Page, 401},
        {"SQL-like ID", "POST", "/api/login", R"({"id":"1' OR '1'='1","code":"x' OR '1'='1"})",
         Sender::Nobody, From::Page, 401},
        {"path-like ID", "POST", "/api/login", R"({"id":"../../etc/passwd","code":"code-of-12"})",
         Sender::Nobody, From::Page, 401},
        {"login not JSON", "POST", "/api/login", "id=12&code=code-of-12", Sender::Nobody,
         From::Page, 400},
        {"login from another site", "POST", "/api/login", R"({"id":"12","code":"code-of-12"})",
         Sender::Nobody, From::OtherSite, 403},
        {"submission without session", "POST", "/api/submissions", results, Sender::Nobody,
         From::Page, 401},
        {"forged cookie", "POST", "/api/submissions", results, Sender::Forged, From::Page, 401},
        {"cookie after logout", "POST", "/api/submissions", results, Sender::LoggedOut, From::Page,
         401},
        {"submission without Origin", "POST", "/api/submissions", results, Sender::Twelve,
         From::NoOrigin, 403},
        {"submission from another site", "POST", "/api/submissions", results, Sender::Twelve,
         From::OtherSite, 403},
        {"body at the limit", "POST", "/api/submissions", std::string(BodyLimit, 'x'),
         Sender::Twelve, From::Page, 422},
        {"body over the limit", "POST", "/api/submissions", big, Sender::Twelve, From::Page, 413},
        {"truncated results file", "POST", "/api/submissions", results.substr(0, 100),
         Sender::Twelve, From::Page, 422},
        {"ranking for a contestant", "GET", "/api/jury/ranking", "", Sender::Twelve, From::Page,
         403},
        {"CSV for a contestant", "GET", "/api/jury/report.csv", "", Sender::Thirteen, From::Page,
         403},
        {"report for a contestant", "GET", "/api/jury/report.html", "", Sender::Twelve,
         From::NoOrigin, 403},
        {"ranking without session", "GET", "/api/jury/ranking", "", Sender::Nobody, From::Page,
         401},
        {"own list with a forged cookie", "GET", "/api/submissions", "", Sender::Forged, From::Page,
         401},
        {"jury login with a contestant's code", "POST", "/api/jury/login",
         R"({"code":"code-of-12"})", Sender::Nobody, From::Page, 401},
    };
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.name);
        httplib::Headers headers;
        if (attack.from == From::Page) {
            headers.emplace("Origin", this->m_server->Origin());
        } else if (attack.from == From::OtherSite) {
            headers.emplace("Origin", "http://contest.example.org");
        }
        const std::string cookies[] = {"", twelve, thirteen, forged, loggedOut};
        if (attack.sender != Sender::Nobody) {
            headers.emplace("Cookie", cookies[int(attack.sender)]);
        }
        httplib::Client client = this->m_server->Client();
        const auto answer =
            std::string(attack.method) == "GET"
                ? client.Get(attack.path, headers)
                : client.Post(attack.path, headers, attack.body, "application/octet-stream");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, attack.status) << answer->body;
        EXPECT_EQ(answer->get_header_value("Set-Cookie"), "");
        if (attack.status == 401 && std::string(attack.path) == "/api/login") {
            EXPECT_EQ(json::parse(answer->body), wrong);  // an ID is not told from a code
        }
    }
    EXPECT_EQ(this->StoredSubmissions(), 0u);
}

// The file with one of its numbers made NaN, judged by the server as the jury judges it.
TYPED_TEST(ApiTest, ANaNResultsFileGetsTheJurysVerdict) {
    std::string results = ResultsFile(this->m_files, "12.nrg", 5);
    const double nan = std::nan("");
    std::memcpy(results.data() + 8 * 30, &nan, sizeof nan);
    powermix::testing::WriteBytes(this->m_files.File("12.nrg"), results);
    const jury::Record judged =
        jury::Evaluate(jury::Context(std::nullopt, 0), this->m_files.File("12.nrg"));

    const auto answer = this->Submit(this->Contestant("12"), results);
    ASSERT_TRUE(answer);
    const json record = json::parse(answer->body)["record"];
    EXPECT_EQ(record["verdict"], jury::VerdictName(judged.verdict));
    EXPECT_NE(judged.verdict, jury::Verdict::Replayed);
    EXPECT_EQ(answer->status, judged.verdict == jury::Verdict::Unreadable ? 422 : 201);
    EXPECT_EQ(this->StoredSubmissions(), answer->status == 201 ? 1u : 0u);
}

// A body declared as 1 GB with a little of it sent: refused from its headers, before the
// server waits for the rest.
TYPED_TEST(ApiTest, AHugeDeclaredBodyIsRefusedWithoutReadingIt) {
    const std::string cookie = this->Contestant("12");
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(this->m_server->Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string request = "POST /api/submissions HTTP/1.1\r\nHost: 127.0.0.1:" +
                                std::to_string(this->m_server->Port()) +
                                "\r\nOrigin: " + this->m_server->Origin() +
                                "\r\nCookie: " + cookie +
                                "\r\nContent-Type: application/octet-stream\r\n"
                                "Content-Length: 1073741824\r\n\r\nsome bytes";
    ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    std::string answer(200, '\0');
    const ssize_t got = ::recv(fd, answer.data(), answer.size(), 0);
    ::close(fd);
    ASSERT_GT(got, 12);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 413");
    EXPECT_EQ(this->StoredSubmissions(), 0u);
}

TYPED_TEST(ApiTest, FailedLoginsAreLimitedPerIdAndPerAddress) {
    auto login = [this](const std::string& id, const std::string& code) {
        return this->m_server->Client()
            .Post("/api/login", this->Headers(), json{{"id", id}, {"code", code}}.dump(),
                  "application/json")
            ->status;
    };
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(login("12", "guess " + std::to_string(i)), 401);
    }
    EXPECT_EQ(login("12", "code-of-12"), 429);  // even the right code, until the minute is over
    EXPECT_EQ(login("13", "code-of-13"), 429);  // the address is spent as well
    this->m_now = Start + 60;
    EXPECT_EQ(login("12", "code-of-12"), 200);
}

TYPED_TEST(ApiTest, AFailingDatabaseAnswers503AndKeepsNothingHalfDone) {
    const std::string results = ResultsFile(this->m_files, "12.nrg", 5);
    const std::string twelve = this->Contestant("12");
    ASSERT_EQ(this->Submit(twelve, results)->status, 201);

    this->m_backend.Break();
    const auto submitted = this->Submit(twelve, results);
    ASSERT_TRUE(submitted);
    EXPECT_EQ(submitted->status, 503);
    const std::string error = json::parse(submitted->body)["error"];
    EXPECT_NE(error.find("database"), std::string::npos) << error;
    EXPECT_EQ(this->m_server->Client()
                  .Post("/api/login", this->Headers(),
                        json{{"id", "13"}, {"code", "code-of-13"}}.dump(), "application/json")
                  ->status,
              503);
    this->m_backend.Mend();

    EXPECT_EQ(this->Get("/api/submissions", twelve).size(), 1u);
    EXPECT_EQ(this->Submit(twelve, results)->status, 201);
}

TYPED_TEST(ApiTest, ASecondServerCannotTakeTheDatabase) {
    EXPECT_THROW(this->m_backend.Open(Access::ServerLock), StorageError);
    EXPECT_NO_THROW(this->m_backend.Open(Access::Shared));
}

using SqliteApi = ApiTest<SqliteBackend>;

TEST_F(SqliteApi, SessionCookiesAreHttpOnlyStrictAndSecureBehindTls) {
    auto login = [](const ServerUnderTest& server, const std::string& origin,
                    const std::string& address, const std::string& id, const std::string& code) {
        httplib::Headers headers{{"Origin", origin}, {"X-Real-IP", address}};
        return server.Client().Post("/api/login", headers, json{{"id", id}, {"code", code}}.dump(),
                                    "application/json");
    };
    const auto plain = login(*m_server, m_server->Origin(), "", "12", "code-of-12");
    ASSERT_TRUE(plain && plain->status == 200);
    const std::string cookie = plain->get_header_value("Set-Cookie");
    EXPECT_THAT(cookie, ::testing::StartsWith(std::string(SessionCookie) + "="));
    EXPECT_THAT(cookie, ::testing::HasSubstr("; HttpOnly; SameSite=Strict"));
    EXPECT_THAT(cookie, ::testing::Not(::testing::HasSubstr("Secure")));

    ApiSettings tls;
    tls.behindTls = true;
    tls.trustedProxies = {"127.0.0.1"};
    const ServerUnderTest behindProxy(
        *m_storage, [this] { return m_now.load(); }, tls);
    const std::string https = "https://127.0.0.1:" + std::to_string(behindProxy.Port());
    EXPECT_EQ(login(behindProxy, behindProxy.Origin(), "", "12", "code-of-12")->status, 403);
    const auto secure = login(behindProxy, https, "10.0.0.1", "12", "code-of-12");
    ASSERT_TRUE(secure && secure->status == 200);
    EXPECT_THAT(secure->get_header_value("Set-Cookie"), ::testing::HasSubstr("; Secure"));

    // The proxy's address stands for every contestant: the limits count the real ones.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(login(behindProxy, https, "10.0.0.1", i % 2 ? "12" : "13", "guess")->status, 401);
    }
    EXPECT_EQ(login(behindProxy, https, "10.0.0.1", "13", "code-of-13")->status, 429);
    EXPECT_EQ(login(behindProxy, https, "10.0.0.2", "13", "code-of-13")->status, 200);
}

}  // namespace
}  // namespace powermix::server::testing
