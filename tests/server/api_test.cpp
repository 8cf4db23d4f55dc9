// The API over both databases: a contestant's day from login to the jury's ranking, every
// refusal of the security table with nothing stored, and a database that fails.
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "results_files.h"
#include "server_fixture.h"

namespace powermix::server::testing {
namespace {

using nlohmann::json;

// The tests run on a clock they set themselves: the server is given a callback that reads m_now,
// so no test waits for real time to pass. The clock begins at Start, and the competition ends 3600
// seconds later.
constexpr UnixTime Start = 1'800'000'000;
constexpr UnixTime Deadline = Start + 3600;
const std::string JuryCode = "jury code 7";

// Each test gets its own backend, a storage opened with the server's lock, one competition with
// contestants 12 and 13, and a running server on that storage. Members are destroyed in reverse
// order of declaration, so m_server must stay below m_backend, m_storage and m_now: it goes before
// the storage it works on and the clock it reads.
template <typename Backend>
class ApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A backend that gives a reason not to run skips the test. GTEST_SKIP returns from SetUp
        // and the test body is then not run, so nothing meets the null m_storage and m_server.
        if (const std::string why = m_backend.Skip(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        InitSecrets();
        m_storage = m_backend.Open(Access::ServerLock);
        m_storage->CreateCompetition({"Test", Deadline, Sha256Hex(JuryCode)});
        // The storage gets hashes, not the codes. Contestant() logs in with "code-of-" followed by
        // the ID, so an ID added here needs a code of that form to work with it.
        m_storage->AddContestants(
            {{"12", HashCode("code-of-12", 8)}, {"13", HashCode("code-of-13", 8)}});
        m_server = std::make_unique<ServerUnderTest>(*m_storage, [this] { return m_now.load(); });
    }

    // The Origin is the server's own address, as a page it served would send it; without it a
    // submission is refused with 403. An empty cookie adds no Cookie header at all, which makes
    // the request one without a session.
    httplib::Headers Headers(const std::string& cookie = "") const {
        httplib::Headers headers{{"Origin", m_server->Origin()}};
        if (!cookie.empty()) {
            headers.emplace("Cookie", cookie);
        }
        return headers;
    }

    // The session cookie ("NAME=TOKEN", of the role logged in) of a login that must succeed.
    std::string LogIn(const std::string& path, const json& body) {
        // EXPECT is used because ASSERT macros cannot stand in a function that returns a value.
        // After a failed login the result is an empty string unless the answer set a cookie, and
        // the following requests then go out without a session.
        const auto answer =
            m_server->Client().Post(path.c_str(), Headers(), body.dump(), "application/json");
        EXPECT_TRUE(answer && answer->status == 200);
        const std::string set = answer ? answer->get_header_value("Set-Cookie") : "";
        // Cuts "NAME=TOKEN; HttpOnly; ..." at the first semicolon, which leaves the pair a browser
        // would send back.
        return set.substr(0, set.find(';'));
    }
    std::string Contestant(const std::string& id) {
        return LogIn("/api/login", {{"id", id}, {"code", "code-of-" + id}});
    }
    std::string Jury() { return LogIn("/api/jury/login", {{"code", JuryCode}}); }

    // With an empty key no Idempotency-Key header is sent, so each such call is a submission of
    // its own, even with the same bytes. The result holds no answer if the connection failed, so
    // test it before reading the status where that can happen.
    httplib::Result Submit(const std::string& cookie, const std::string& bytes,
                           const std::string& key = "") {
        httplib::Headers headers = Headers(cookie);
        if (!key.empty()) {
            headers.emplace("Idempotency-Key", key);
        }
        return m_server->Client().Post("/api/submissions", headers, bytes,
                                       "application/octet-stream");
    }
    json Get(const std::string& path, const std::string& cookie) {
        const auto answer = m_server->Client().Get(path.c_str(), Headers(cookie));
        EXPECT_TRUE(answer && answer->status == 200) << path;
        // The last argument turns exceptions off: a body that is not JSON gives a discarded value,
        // and the caller's comparison fails instead of the test ending in a throw.
        return answer ? json::parse(answer->body, nullptr, false) : json();
    }
    // Counts in the storage itself and not through the API, so a wrong answer from the server
    // cannot hide a stored submission. It covers the two contestants that SetUp adds; one added by
    // a test would not be counted.
    std::size_t StoredSubmissions() {
        return m_storage->SubmissionsOf("12").size() + m_storage->SubmissionsOf("13").size();
    }

    Backend m_backend;
    std::unique_ptr<Storage> m_storage;
    // Atomic because the server reads the clock while it handles requests, on other threads than
    // the one on which the test moves it.
    std::atomic<UnixTime> m_now{Start};
    std::unique_ptr<ServerUnderTest> m_server;
    TempFolder m_files;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
// gtest asks this for the suffix of each instantiated suite, so that a failure names the backend
// and not its index in the type list.
struct BackendName {
    template <typename T>
    static std::string GetName(int) {
        return T::Name;
    }
};
// In typed tests the fixture is a dependent base class, so its members need this-> to be found.
// The TEST_F tests on SqliteApi name a concrete fixture and do without it.
TYPED_TEST_SUITE(ApiTest, Backends, BackendName);

TYPED_TEST(ApiTest, SubmissionsReachTheRankingAsTheJuryRanksTheirFiles) {
    // 12 sends two files, and first.nrg is later left out of the call to the jury command. A
    // server that ranked the older file would be compared with the figures of the newer one.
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
    // The id in the query asks for 12's list, but the session belongs to 13. One entry comes back,
    // 13's own; a server that followed the query would answer with 12's two.
    EXPECT_EQ(this->Get("/api/submissions?id=12", thirteen).size(), 1u);

    // The latest file of each counts, ranked as powermix-cli ranks the same files.
    const std::string jury = this->Jury();
    // The command gets no IDs, just paths, so the files are named after their contestants to let
    // its records match the server's. WithoutPaths is applied to both sides because the server's
    // records cannot carry this folder's paths.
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
    // The clock stands exactly at the deadline, not past it, which settles the side that moment
    // belongs to: it is already too late.
    const auto late = this->Submit(twelve, first);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->status, 409);
    // Two files of 12 and one of 13 from before the deadline; the late one would make it four.
    EXPECT_EQ(this->StoredSubmissions(), 3u);
    EXPECT_EQ(WithoutPaths(this->Get("/api/jury/ranking", jury)),
              WithoutPaths(json::parse(cli.out)));
}

// The jury's page asks again with the mark it has: the ranking comes only when a submission
// has changed it, with the figures as the tables show them.
TYPED_TEST(ApiTest, TheLiveRankingComesAgainOnlyAfterASubmission) {
    const std::string results = ResultsFile(this->m_files, "12.nrg", 5);
    const std::string jury = this->Jury();
    // An empty ranking still has its records, as an empty array. Leaving records out has another
    // meaning: nothing has changed since the mark that was sent, so the page keeps what it shows.
    const json empty = this->Get("/api/jury/live", jury);
    EXPECT_EQ(empty["records"], json::array());
    const std::string mark = empty["mark"];
    EXPECT_FALSE(this->Get("/api/jury/live?since=" + mark, jury).contains("records"));

    ASSERT_EQ(this->Submit(this->Contestant("12"), results)->status, 201);
    // Sends the mark from before the submission. It is out of date now, so the answer must bring
    // both a new mark and the records.
    const json live = this->Get("/api/jury/live?lang=en&since=" + mark, jury);
    ASSERT_NE(live["mark"], mark);
    ASSERT_EQ(live["records"].size(), 1u);
    const json& row = live["records"][0];
    EXPECT_EQ(row["id"], "12");
    EXPECT_EQ(row["rank"], 1);
    // The command answers with an array that has one record per file; with a single file, its
    // first entry is the one to compare with the live row.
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
    // Counts from the decimal point to the end of the text: "0.123" has 5 characters with the
    // point at index 1, and 5 - 1 = 4 is the point and three decimals. A unit written after the
    // number would break the count.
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
// Page sends the server's own origin, NoOrigin leaves the header out, and OtherSite names a
// foreign host.
enum class From { Page, NoOrigin, OtherSite };
// A row of the table below. The name appears just in the trace of a failure, and the body is not
// sent when the method is GET.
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
    // A second login of 12, so that the logout ends this session and leaves the one in twelve
    // alive. Rows sent as Twelve expect 403, 413 or 422, and they would get 401 if their session
    // had ended too.
    std::string loggedOut = this->Contestant("12");
    ASSERT_EQ(this->m_server->Client()
                  .Post("/api/logout", this->Headers(loggedOut), "", "text/plain")
                  ->status,
              204);
    // The cookie has the right name and a token made by RandomToken, but no login gave it out. The
    // refusal must therefore come from looking up the session, not from the cookie's form.
    const std::string forged =
        std::string(SessionCookieName(Role::Contestant)) + "=" + RandomToken();
    // One byte over the limit. The table also sends exactly BodyLimit bytes: that body is accepted
    // for its size and refused with 422 for its content, while this one gets 413.
    const std::string big(BodyLimit + 1, 'x');
    const json wrong = {{"error", "wrong ID or code"}};

    // Each row should have one reason to be refused, so the rest of it is valid: the login from
    // another site has the right code, and submissions from elsewhere carry a live session. No
    // valid session gives 401, a wrong role or origin 403. Keep wrong codes for one ID well under
    // ten, since from then on the login limit answers 429.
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
        // Indexed by the value of Sender, so the order here must follow the enumerators: Nobody 0,
        // Twelve 1, Thirteen 2, Forged 3, LoggedOut 4. The empty entry holds the place of Nobody,
        // which sends no Cookie header.
        const std::string cookies[] = {"", twelve, thirteen, forged, loggedOut};
        if (attack.sender != Sender::Nobody) {
            headers.emplace("Cookie", cookies[int(attack.sender)]);
        }
        httplib::Client client = this->m_server->Client();
        // Every POST goes out as application/octet-stream, the logins as well. They still get 401
        // for a wrong code, so the declared type is not what refuses them.
        const auto answer =
            std::string(attack.method) == "GET"
                ? client.Get(attack.path, headers)
                : client.Post(attack.path, headers, attack.body, "application/octet-stream");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, attack.status) << answer->body;
        // A refusal must not hand out a session, nor touch the one the sender holds.
        EXPECT_EQ(answer->get_header_value("Set-Cookie"), "");
        if (attack.status == 401 && std::string(attack.path) == "/api/login") {
            EXPECT_EQ(json::parse(answer->body), wrong);  // an ID is not told from a code
        }
    }
    EXPECT_EQ(this->StoredSubmissions(), 0u);
}

// The file with one of its numbers made NaN, judged by the server as the jury judges it.
// The page asks for its competition at either address; rounds are offered beside it once a
// teacher is registered.
TYPED_TEST(ApiTest, TheCompetitionSaysWhenItsServerRunsRounds) {
    for (const char* path : {"/api/competition", "/competition.json"}) {
        // Asked with no cookie: the competition can be read before anyone logs in. Without
        // teachers the rounds key is absent, not false, so the page can test for its presence.
        const json alone = this->Get(path, "");
        EXPECT_EQ(alone["name"], "Test") << path;
        EXPECT_FALSE(alone.contains("rounds")) << path;
    }
    // Written straight to the storage while the server runs. The second pass expects the change at
    // once, so the server may not remember from its start whether there are teachers.
    this->m_storage->AddTeacher("Anna", HashCode("anna-code", 8));
    for (const char* path : {"/api/competition", "/competition.json"}) {
        const json withRounds = this->Get(path, "");
        EXPECT_EQ(withRounds["name"], "Test") << path;
        EXPECT_EQ(withRounds["rounds"], true) << path;
    }
}

TYPED_TEST(ApiTest, ANaNResultsFileGetsTheJurysVerdict) {
    std::string results = ResultsFile(this->m_files, "12.nrg", 5);
    const double nan = std::nan("");
    // The results file is a row of 8-byte doubles, so this overwrites the number at index 30,
    // bytes 240 to 247. By the layout used for Co2Total further down, the first list of ten covers
    // indexes 29 to 38, which makes it the second value of that list.
    std::memcpy(results.data() + 8 * 30, &nan, sizeof nan);
    powermix::testing::WriteBytes(this->m_files.File("12.nrg"), results);
    // The expected verdict is worked out here from the same bytes, not written down. The test
    // holds the server to whatever the jury's code says, as long as that is not Replayed.
    const jury::Record judged =
        jury::Evaluate(jury::Context(std::nullopt, 0), this->m_files.File("12.nrg"));

    const auto answer = this->Submit(this->Contestant("12"), results);
    ASSERT_TRUE(answer);
    const json record = json::parse(answer->body)["record"];
    EXPECT_EQ(record["verdict"], jury::VerdictName(judged.verdict));
    EXPECT_NE(judged.verdict, jury::Verdict::Replayed);
    // An unreadable file is answered with 422 and not kept; with another verdict the file is
    // accepted and stored, even if its day could not be replayed. The count on the next line
    // follows from the same choice.
    EXPECT_EQ(answer->status, judged.verdict == jury::Verdict::Unreadable ? 422 : 201);
    EXPECT_EQ(this->StoredSubmissions(), answer->status == 201 ? 1u : 0u);
}

// The live page's problems come in the language the page asks for, whatever the server's.
TYPED_TEST(ApiTest, TheLiveProblemsFollowThePagesLanguage) {
    // One of the day's numbers changed: kept, with the totals that no longer match.
    std::string results = ResultsFile(this->m_files, "12.nrg", 5);
    double number = 0;
    // Copied out and back with memcpy because the bytes of a string need not be aligned for a
    // double and may not be read through a double pointer.
    std::memcpy(&number, results.data() + 8 * 100, sizeof number);
    number += 123;
    std::memcpy(results.data() + 8 * 100, &number, sizeof number);
    ASSERT_EQ(this->Submit(this->Contestant("12"), results)->status, 201);
    const std::string jury = this->Jury();
    const json hu = this->Get("/api/jury/live?lang=hu", jury)["records"][0]["problems"];
    const json en = this->Get("/api/jury/live?lang=en", jury)["records"][0]["problems"];
    ASSERT_FALSE(hu.empty());
    // With equally many problems in both answers, the first entries can be compared as the same
    // problem: its code is the same in each language, and its text is not.
    ASSERT_EQ(hu.size(), en.size());
    EXPECT_EQ(hu[0]["code"], en[0]["code"]);
    EXPECT_NE(hu[0]["text"], en[0]["text"]);
}

// A file whose CO2 total is huge but finite overflows its CO2 per energy: the live page shows
// the word of its language for it, as the jury's table does, never "inf".
TYPED_TEST(ApiTest, TheLivePageShowsAFigureThatOverflowedAsTheWord) {
    std::string results = ResultsFile(this->m_files, "12.nrg", 5);
    // SimMinute, 7 plants of 4 values, 2 lists of 10, 2 × 11 row flags, then the totals.
    constexpr int Co2Total = 1 + 7 * 4 + 2 * 10 + 2 * 11 + CO2;
    // Still below the largest double, about 1.8e308, so the file holds a finite number and is
    // accepted with 201. The overflow happens later, when the total is turned into CO2 per energy.
    const double huge = 1e308;
    // The sum before CO2 is 1 + 28 + 20 + 22 = 71, so the total lies at byte 8 * (71 + CO2). A
    // change to the layout of the results file must be followed in Co2Total, or another number is
    // overwritten.
    std::memcpy(results.data() + 8 * Co2Total, &huge, sizeof huge);
    ASSERT_EQ(this->Submit(this->Contestant("12"), results)->status, 201);
    const std::string jury = this->Jury();
    for (const auto& [language, word] :
         {std::pair{"hu", "tartományon kívül"}, std::pair{"en", "out of range"}}) {
        const json record =
            this->Get(std::string("/api/jury/live?lang=") + language, jury)["records"][0];
        // JSON has no infinity, so the raw figure is null and the shown text carries the word. The
        // unit cost must not have it: one figure out of range leaves the others readable.
        EXPECT_TRUE(record["co2_per_energy"].is_null());
        EXPECT_EQ(record["shown"]["co2_per_energy"], word);
        EXPECT_NE(record["shown"]["unit_cost"], word);
    }
}

// A body declared as 1 GB with a little of it sent: refused from its headers, before the
// server waits for the rest.
TYPED_TEST(ApiTest, AHugeDeclaredBodyIsRefusedWithoutReadingIt) {
    const std::string cookie = this->Contestant("12");
    // A plain socket is used because an HTTP client would send a body as long as the length it
    // declares. Here the headers promise 1073741824 bytes, and ten follow.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(this->m_server->Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The cookie and the origin are valid, so the declared length is the one thing left to refuse.
    // A server that waited for the rest would leave the recv below blocked.
    const std::string request = "POST /api/submissions HTTP/1.1\r\nHost: 127.0.0.1:" +
                                std::to_string(this->m_server->Port()) +
                                "\r\nOrigin: " + this->m_server->Origin() +
                                "\r\nCookie: " + cookie +
                                "\r\nContent-Type: application/octet-stream\r\n"
                                "Content-Length: 1073741824\r\n\r\nsome bytes";
    // The server may close the connection early. MSG_NOSIGNAL turns a write to a closed socket
    // into an error return, where SIGPIPE would end the whole test program.
    ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    std::string answer(200, '\0');
    const ssize_t got = ::recv(fd, answer.data(), answer.size(), 0);
    ::close(fd);
    // "HTTP/1.1 413" is 12 characters long. This also stops the test on -1, a failed read, and on
    // 0, a connection closed without an answer.
    ASSERT_GT(got, 12);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 413");
    EXPECT_EQ(this->StoredSubmissions(), 0u);
}

TYPED_TEST(ApiTest, FailedLoginsAreLimitedPerIdAndAddress) {
    auto login = [this](const std::string& id, const std::string& code) {
        return this->m_server->Client()
            .Post("/api/login", this->Headers(), json{{"id", id}, {"code", code}}.dump(),
                  "application/json")
            ->status;
    };
    // The clock stands still, so all ten failures fall at Start. The eleventh login is refused
    // though its code is right, and at Start + 60 the failures no longer count.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(login("12", "guess " + std::to_string(i)), 401);
    }
    EXPECT_EQ(login("12", "code-of-12"), 429);  // even the right code, until the minute is over
    EXPECT_EQ(login("13", "code-of-13"), 200);  // others from the same address are not held
    this->m_now = Start + 60;
    EXPECT_EQ(login("12", "code-of-12"), 200);
}

TYPED_TEST(ApiTest, AFailingDatabaseAnswers503AndKeepsNothingHalfDone) {
    const std::string results = ResultsFile(this->m_files, "12.nrg", 5);
    // The session is made before the database breaks, so the failing request is a submission that
    // would otherwise be accepted, as the one on the next line is.
    const std::string twelve = this->Contestant("12");
    ASSERT_EQ(this->Submit(twelve, results)->status, 201);

    this->m_backend.Break();
    const auto submitted = this->Submit(twelve, results);
    ASSERT_TRUE(submitted);
    EXPECT_EQ(submitted->status, 503);
    const std::string error = json::parse(submitted->body)["error"];
    EXPECT_NE(error.find("database"), std::string::npos) << error;
    // A login whose code cannot be looked up is answered with 503, not 401: a right code must not
    // be called wrong because the database is away.
    EXPECT_EQ(this->m_server->Client()
                  .Post("/api/login", this->Headers(),
                        json{{"id", "13"}, {"code", "code-of-13"}}.dump(), "application/json")
                  ->status,
              503);
    // The same server goes on without a restart. The session from before still works, the list
    // holds the one submission made before the break, and a new one is accepted.
    this->m_backend.Mend();

    EXPECT_EQ(this->Get("/api/submissions", twelve).size(), 1u);
    EXPECT_EQ(this->Submit(twelve, results)->status, 201);
}

using SqliteApi = ApiTest<SqliteBackend>;

// A SQLite file is one server's; the commands that add to it still may.
TEST_F(SqliteApi, ASecondServerCannotTakeTheDatabase) {
    // The fixture's m_storage has held the lock since SetUp, so this is the second server to ask
    // for it. Access::Shared does not ask for the lock and opens beside it.
    EXPECT_THROW(m_backend.Open(Access::ServerLock), StorageError);
    EXPECT_NO_THROW(m_backend.Open(Access::Shared));
}

TEST_F(SqliteApi, SessionCookiesAreHttpOnlyStrictAndSecureBehindTls) {
    // The address goes into X-Real-IP. The fixture's own server is called with an empty one, and
    // it names no proxy in its settings.
    auto login = [](const ServerUnderTest& server, const std::string& origin,
                    const std::string& address, const std::string& id, const std::string& code) {
        httplib::Headers headers{{"Origin", origin}, {"X-Real-IP", address}};
        return server.Client().Post("/api/login", headers, json{{"id", id}, {"code", code}}.dump(),
                                    "application/json");
    };
    const auto plain = login(*m_server, m_server->Origin(), "", "12", "code-of-12");
    ASSERT_TRUE(plain && plain->status == 200);
    const std::string cookie = plain->get_header_value("Set-Cookie");
    EXPECT_THAT(cookie,
                ::testing::StartsWith(std::string(SessionCookieName(Role::Contestant)) + "="));
    EXPECT_THAT(cookie, ::testing::HasSubstr("; HttpOnly; SameSite=Strict"));
    // This server is reached over plain HTTP, and a browser does not send a Secure cookie back
    // over that, so the attribute would cost the contestant the session.
    EXPECT_THAT(cookie, ::testing::Not(::testing::HasSubstr("Secure")));

    ApiSettings tls;
    // The server itself still speaks plain HTTP; the setting says that a proxy in front of it
    // speaks TLS. Pages then have an https origin, so the server's own http origin is refused with
    // 403 below and the https one let in.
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
        ASSERT_EQ(login(behindProxy, https, "10.0.0.1", "13", "guess")->status, 401);
    }
    EXPECT_EQ(login(behindProxy, https, "10.0.0.1", "13", "code-of-13")->status, 429);
    EXPECT_EQ(login(behindProxy, https, "10.0.0.2", "13", "code-of-13")->status, 200);
}

// The server behind a proxy on this machine that names each client's address, as a school's
// contestants and an attacker on the network reach it.
ApiSettings BehindProxy() {
    ApiSettings settings;
    settings.behindTls = true;
    settings.trustedProxies = {"127.0.0.1"};
    // The wait of an ID guessed from many addresses is measured in the limiter's own test.
    settings.loginLimits.slowDelay = std::chrono::milliseconds(0);
    return settings;
}

// A login from `address` through the proxy; answers its status.
int LoginFrom(const ServerUnderTest& server, const std::string& address, const std::string& id,
              const std::string& code) {
    // The origin is https, so this works with a server set up as by BehindProxy; one without
    // behindTls has an http origin. The proxy forwards to the server's port, which the origin
    // names as well.
    const httplib::Headers headers{{"Origin", "https://127.0.0.1:" + std::to_string(server.Port())},
                                   {"X-Real-IP", address}};
    // An empty ID means the jury, which logs in at its own address with a code and no ID.
    const json body = id.empty() ? json{{"code", code}} : json{{"id", id}, {"code", code}};
    const auto answer = server.Client().Post(id.empty() ? "/api/jury/login" : "/api/login", headers,
                                             body.dump(), "application/json");
    // No answer at all becomes -1, which is no HTTP status, so the caller's comparison fails and
    // shows it.
    return answer ? answer->status : -1;
}

// One login of the lockout table: from where, as whom ("" the jury), and what comes back.
struct Login {
    std::string address;
    std::string id;
    bool rightCode;
    // Compared just for the logins that come after the failures. Guesses and the typos leave it 0,
    // because a failure may be answered with 401 or 429 depending on how many came before.
    int status;
};

// `each` wrong codes for `id` ("" the jury) from each of `addresses` attacker's addresses.
std::vector<Login> Guesses(const std::string& id, int addresses, int each) {
    std::vector<Login> guesses;
    for (int a = 0; a < addresses; ++a) {
        for (int i = 0; i < each; ++i) {
            guesses.push_back({"10.66.0." + std::to_string(a + 1), id, false, 0});
        }
    }
    return guesses;
}

// Lockout attempts from the network, each on a server of its own: the failures first (401,
// or 429 once refused), then the logins that must pass or be refused.
TYPED_TEST(ApiTest, NoOneIsLockedOutByTheFailuresOfOthers) {
    struct Lockout {
        const char* name;
        std::vector<Login> failures;
        std::vector<Login> then;
    };
    // Twenty IDs with three failures each make 60 from one address, but no ID reaches ten. The
    // first two are the real contestants 12 and 13; the rest, c2 to c19, are not registered, and
    // their failures come from the same address all the same.
    std::vector<Login> typos;
    for (int student = 0; student < 20; ++student) {
        const std::string id =
            student < 2 ? std::to_string(12 + student) : "c" + std::to_string(student);
        for (int i = 0; i < 3; ++i) {
            typos.push_back({"192.0.2.1", id, false, 0});
        }
    }
    const std::vector<Lockout> lockouts = {
        {"one address guesses 12's code",
         Guesses("12", 1, 15),
         {{"10.66.0.1", "12", true, 429},
          {"10.0.0.1", "12", true, 200},
          {"10.66.0.1", "13", true, 200}}},
        {"35 addresses guess 12's code once each",
         Guesses("12", 35, 1),
         {{"10.0.0.1", "12", true, 200}, {"10.66.0.1", "12", false, 401}}},
        {"one address guesses the jury's code",
         Guesses("", 1, 15),
         {{"10.66.0.1", "", true, 429},
          {"10.0.0.1", "", true, 200},
          {"10.66.0.1", "12", true, 200}}},
        {"35 addresses guess the jury's code", Guesses("", 35, 1), {{"10.0.0.1", "", true, 200}}},
        {"a class of 20 behind one address mistypes three times each",
         typos,
         {{"192.0.2.1", "12", true, 200},
          {"192.0.2.1", "13", true, 200},
          {"192.0.2.1", "", true, 200}}},
    };
    for (const Lockout& lockout : lockouts) {
        SCOPED_TRACE(lockout.name);
        const ServerUnderTest server(
            *this->m_storage, [this] { return this->m_now.load(); }, BehindProxy());
        for (const Login& failure : lockout.failures) {
            const int status = LoginFrom(server, failure.address, failure.id, "a guess");
            // A 200 here would mean that a guess was accepted, and -1 that no answer came; either
            // makes the logins that follow meaningless.
            ASSERT_TRUE(status == 401 || status == 429) << status;
        }
        for (const Login& login : lockout.then) {
            SCOPED_TRACE(login.address + " " + login.id);
            const std::string code = !login.rightCode   ? "a guess"
                                     : login.id.empty() ? JuryCode
                                                        : "code-of-" + login.id;
            EXPECT_EQ(LoginFrom(server, login.address, login.id, code), login.status);
        }
    }
}

// 64 guesses sent at once from one address get the limit's checks and no more, for a
// contestant's code and for the jury's; the owner of the code is let in from elsewhere.
TYPED_TEST(ApiTest, GuessesSentAtOnceGetNoMoreChecksThanTheLimit) {
    const ServerUnderTest server(
        *this->m_storage, [this] { return this->m_now.load(); }, BehindProxy());
    // Both rounds use one server and one address. The jury's round gets its full ten checks after
    // the contestant's, so the two are counted apart.
    for (const std::string id : {"13", ""}) {
        SCOPED_TRACE(id.empty() ? "jury" : id);
        std::mutex mutex;
        std::map<int, int> statuses;
        {
            // A jthread joins when it is destroyed, so the end of this block waits for all 64
            // answers and statuses can be read after it without the lock.
            std::vector<std::jthread> guesses;
            for (int i = 0; i < 64; ++i) {
                // i is captured by value because the loop changes it while the threads run; the
                // rest outlives them and is captured by reference.
                guesses.emplace_back([&, i] {
                    const int status =
                        LoginFrom(server, "10.66.0.1", id, "guess " + std::to_string(i));
                    std::lock_guard lock(mutex);
                    ++statuses[status];
                });
            }
        }
        // 10 + 54 = 64, so every guess is accounted for. An attempt must be counted before its
        // code is checked: if failures were counted after the check, guesses under way together
        // could all pass, and more than ten would get 401.
        EXPECT_EQ(statuses, (std::map<int, int>{{401, 10}, {429, 54}}));
        EXPECT_EQ(LoginFrom(server, "10.0.0.1", id, id.empty() ? JuryCode : "code-of-" + id), 200);
    }
}

// The cookies a browser sends to `path`: those whose Path is the path or a folder above it.
std::string CookiesFor(const std::string& path, const std::vector<std::string>& setCookies) {
    std::string header;
    for (const std::string& set : setCookies) {
        const std::string pair = set.substr(0, set.find(';'));
        const auto at = set.find("; Path=");
        // "; Path=" is 7 characters long, so the value starts at at + 7 and runs to the next
        // semicolon, or to the end if there is none. Each cookie given here must carry a Path.
        const std::string cookiePath = set.substr(at + 7, set.find(';', at + 7) - at - 7);
        // The slash keeps the match to whole folders: a Path of /api/jury covers /api/jury/live
        // but not /api/jurymen.
        if (path == cookiePath || path.starts_with(cookiePath + "/")) {
            header += (header.empty() ? "" : "; ") + pair;
        }
    }
    return header;
}

// One browser holds the jury's session and a contestant's: each is sent only where its role
// works, and logging one in or out leaves the other as it was.
TYPED_TEST(ApiTest, OneBrowserHoldsTheJurysAndAContestantsSessions) {
    const std::string results = ResultsFile(this->m_files, "12.nrg", 5);
    // The browser's cookie store: whole Set-Cookie values, at most one for each cookie name. post
    // updates it from the answers, and both post and get send what CookiesFor picks from it.
    std::vector<std::string> browser;
    auto post = [&](const std::string& path, const std::string& body) {
        const auto answer = this->m_server->Client().Post(
            path.c_str(), this->Headers(CookiesFor(path, browser)), body, "application/json");
        if (answer && answer->has_header("Set-Cookie")) {
            const std::string set = answer->get_header_value("Set-Cookie");
            // A new cookie replaces the held one of the same name. The erase comes before the test
            // for Max-Age=0, so a logout, which sends the cookie with that attribute, removes it
            // and puts nothing back.
            std::erase_if(browser, [&](const std::string& held) {
                return held.substr(0, held.find('=')) == set.substr(0, set.find('='));
            });
            if (set.find("Max-Age=0") == std::string::npos) {
                browser.push_back(set);
            }
        }
        return answer ? answer->status : -1;
    };
    auto get = [&](const std::string& path) {
        const auto answer =
            this->m_server->Client().Get(path.c_str(), this->Headers(CookiesFor(path, browser)));
        return answer ? answer->status : -1;
    };
    ASSERT_EQ(post("/api/jury/login", json{{"code", JuryCode}}.dump()), 200);
    ASSERT_EQ(get("/api/jury/live"), 200);
    ASSERT_EQ(post("/api/login", json{{"id", "12"}, {"code", "code-of-12"}}.dump()), 200);
    // Two cookies are left because the roles use different names; with one name the contestant's
    // login would have replaced the jury's session.
    EXPECT_EQ(browser.size(), 2u);
    EXPECT_EQ(get("/api/jury/live"), 200);
    EXPECT_EQ(get("/api/jury/session"), 200);
    EXPECT_EQ(get("/api/session"), 200);
    EXPECT_EQ(post("/api/submissions", results), 201);
    ASSERT_EQ(post("/api/logout", ""), 204);
    EXPECT_EQ(get("/api/jury/live"), 200);
    // The jury's cookie is still held, but it gives no contestant's session: this answer is 401,
    // while the jury's page above goes on working.
    EXPECT_EQ(get("/api/session"), 401);
    ASSERT_EQ(post("/api/login", json{{"id", "13"}, {"code", "code-of-13"}}.dump()), 200);
    ASSERT_EQ(post("/api/jury/logout", ""), 204);
    // 403 and not 401 shows that a session did arrive: with the jury's cookie gone, the
    // contestant's is the one sent to this path, and its role does not fit.
    EXPECT_EQ(get("/api/jury/live"), 403);  // the contestant's session is no jury's
    EXPECT_EQ(get("/api/session"), 200);
    EXPECT_EQ(this->StoredSubmissions(), 1u);
}

// A session ends at its expiry; expired sessions are deleted when someone logs in.
TYPED_TEST(ApiTest, ASessionEndsAtItsExpiryAndIsThenDeleted) {
    const std::string twelve = this->Contestant("12");
    // The storage finds a session by the hash of its token, not by the token, so the part of the
    // cookie after the equals sign is hashed to look it up directly.
    const std::string tokenHash = Sha256Hex(twelve.substr(twelve.find('=') + 1));
    // The login took place at Start, and a session lasts 12 hours, 43200 seconds. The requests one
    // second before the expiry and at the expiry itself pin the boundary: at that moment the
    // session is already over.
    const UnixTime expiry = Start + 12 * 3600;
    this->m_now = expiry - 1;
    EXPECT_EQ(this->m_server->Client().Get("/api/session", this->Headers(twelve))->status, 200);
    this->m_now = expiry;
    EXPECT_EQ(this->m_server->Client().Get("/api/session", this->Headers(twelve))->status, 401);
    // Asks as of Start, when the session was valid, so the answer tells whether the row still
    // exists and not whether it has expired. Being refused did not delete it; the jury's login on
    // the next line does.
    EXPECT_TRUE(this->m_storage->FindSession(tokenHash, Start));
    this->Jury();
    EXPECT_FALSE(this->m_storage->FindSession(tokenHash, Start));
}

// A submission sent again under its key (its answer lost, or sent twice at once) is kept once
// and answered with what was kept, even after the deadline.
TYPED_TEST(ApiTest, ASubmissionSentAgainIsKeptOnce) {
    const std::string results = ResultsFile(this->m_files, "12.nrg", 5);
    const std::string twelve = this->Contestant("12");
    const std::string thirteen = this->Contestant("13");
    const auto first = this->Submit(twelve, results, "key-1");
    ASSERT_TRUE(first && first->status == 201);
    const auto again = this->Submit(twelve, results, "key-1");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 201);
    // The whole body is compared, the number included, so the second answer must describe the
    // stored submission and not a new one with the same verdict.
    EXPECT_EQ(json::parse(again->body), json::parse(first->body));

    std::mutex mutex;
    std::set<std::string> answers;
    {
        // Eight threads send one new key at nearly the same time, so a server that looked for the
        // key and then stored without protection could keep several. The lock is taken after the
        // answer has come, or the requests would run one after another.
        std::vector<std::jthread> retries;
        for (int i = 0; i < 8; ++i) {
            retries.emplace_back([&] {
                const auto answer = this->Submit(twelve, results, "key-2");
                std::lock_guard lock(mutex);
                answers.insert(answer ? std::to_string(answer->status) + " " +
                                            json::parse(answer->body)["number"].dump()
                                      : "no answer");
            });
        }
    }
    // The set holds status and number together. One entry means that all eight got the same status
    // for the same stored submission; a lost answer or a second number would add another.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_THAT(*answers.begin(), ::testing::StartsWith("201 "));
    EXPECT_EQ(this->Submit(thirteen, results, "key-1")->status, 201);  // a key is per contestant

    // A space, a length of 65 and a semicolon: each key breaks the accepted form in one way, and
    // is refused with 400 instead of being cut or changed into another key.
    for (const std::string& bad :
         {std::string("two words"), std::string(65, 'k'), std::string("key;1")}) {
        EXPECT_EQ(this->Submit(twelve, results, bad)->status, 400) << bad;
    }
    this->m_now = Deadline;
    // The key must be looked up before the deadline is checked. key-1 is known and gets its first
    // answer again; key-3 is new at the same moment and gets 409.
    const auto late = this->Submit(twelve, results, "key-1");
    EXPECT_EQ(json::parse(late->body), json::parse(first->body));
    EXPECT_EQ(this->Submit(twelve, results, "key-3")->status, 409);
    // For 12 these are key-1 and key-2, each kept once though sent three and eight times; 13's own
    // key-1 makes the total three.
    EXPECT_EQ(this->m_storage->SubmissionsOf("12").size(), 2u);
    EXPECT_EQ(this->StoredSubmissions(), 3u);
}

// The database that keeps the next submissions but leaves their commits unanswered, as a
// connection to PostgreSQL lost during the commit does.
class UnansweredCommits : public Storage {
  public:
    // Takes no ownership. All calls go straight to the wrapped storage except AddSubmission, so
    // logins, sessions and lookups by key see the real data.
    explicit UnansweredCommits(Storage& kept) : m_kept(kept) {}
    void CreateCompetition(const Competition& c) override { m_kept.CreateCompetition(c); }
    std::optional<Competition> LoadCompetition() override { return m_kept.LoadCompetition(); }
    void AddContestants(const std::vector<std::pair<std::string, std::string>>& c) override {
        m_kept.AddContestants(c);
    }
    std::optional<std::string> CodeHash(const std::string& id) override {
        return m_kept.CodeHash(id);
    }
    std::optional<std::string> AnyCodeHash() override { return m_kept.AnyCodeHash(); }
    void AddSession(const std::string& token, const Session& s) override {
        m_kept.AddSession(token, s);
    }
    std::optional<Session> FindSession(const std::string& token, UnixTime now) override {
        return m_kept.FindSession(token, now);
    }
    void RemoveSession(const std::string& token) override { m_kept.RemoveSession(token); }
    void RemoveExpiredSessions(UnixTime now) override { m_kept.RemoveExpiredSessions(now); }
    std::int64_t AddSubmission(const std::string& id, UnixTime at, const std::string& bytes,
                               const std::string& record, const std::string& key) override {
        // Stores first and throws afterwards; that order is the point. The submission exists, yet
        // the caller learns neither its number nor that it was kept. StorageInDoubt is what tells
        // the server not to answer that nothing was stored.
        m_kept.AddSubmission(id, at, bytes, record, key);
        throw StorageInDoubt("the commit was sent and no answer came");
    }
    std::optional<Submission> SubmissionWithKey(const std::string& id,
                                                const std::string& key) override {
        return m_kept.SubmissionWithKey(id, key);
    }
    std::vector<Submission> SubmissionsOf(const std::string& id) override {
        return m_kept.SubmissionsOf(id);
    }
    std::vector<Submission> LatestSubmissions(std::optional<UnixTime> deadline) override {
        return m_kept.LatestSubmissions(deadline);
    }
    void AddTeacher(const std::string& name, const std::string& hash) override {
        m_kept.AddTeacher(name, hash);
    }
    std::optional<std::string> TeacherCodeHash(const std::string& name) override {
        return m_kept.TeacherCodeHash(name);
    }
    bool HasTeachers() override { return m_kept.HasTeachers(); }
    void AddRound(const Round& round) override { m_kept.AddRound(round); }
    std::optional<Round> FindRound(const std::string& id) override { return m_kept.FindRound(id); }
    std::optional<Round> RoundOfJoinCode(const std::string& code) override {
        return m_kept.RoundOfJoinCode(code);
    }
    std::vector<Round> RoundsOf(const std::string& teacher) override {
        return m_kept.RoundsOf(teacher);
    }
    void CloseRound(const std::string& id, UnixTime now) override { m_kept.CloseRound(id, now); }
    void ShowBest(const std::string& id) override { m_kept.ShowBest(id); }
    void DeleteRound(const std::string& id) override { m_kept.DeleteRound(id); }
    int DeleteRoundsClosedBefore(UnixTime at) override {
        return m_kept.DeleteRoundsClosedBefore(at);
    }
    void AddStudent(const RoundStudent& student, const std::string& key) override {
        m_kept.AddStudent(student, key);
    }
    std::optional<RoundStudent> FindStudent(const std::string& key) override {
        return m_kept.FindStudent(key);
    }
    std::vector<RoundStudent> StudentsOf(const std::string& id) override {
        return m_kept.StudentsOf(id);
    }
    RoundActivity ActivityOf(const std::string& id) override { return m_kept.ActivityOf(id); }
    std::int64_t AddRoundSubmission(const std::string& student, UnixTime at,
                                    const std::string& bytes, const std::string& record,
                                    const std::string& key) override {
        // Submissions to rounds are answered normally; the doubt is limited to those of the
        // competition.
        return m_kept.AddRoundSubmission(student, at, bytes, record, key);
    }
    std::optional<Submission> RoundSubmissionWithKey(const std::string& student,
                                                     const std::string& key) override {
        return m_kept.RoundSubmissionWithKey(student, key);
    }
    std::vector<Submission> RoundSubmissions(const std::string& id) override {
        return m_kept.RoundSubmissions(id);
    }
    std::vector<Submission> StudentSubmissions(const std::string& student) override {
        return m_kept.StudentSubmissions(student);
    }
    std::vector<Submission> LatestRoundSubmissions(const std::string& id) override {
        return m_kept.LatestRoundSubmissions(id);
    }
    std::int64_t LiveMark(const std::string& name) override { return m_kept.LiveMark(name); }
    void RaiseLiveMark(const std::string& name) override { m_kept.RaiseLiveMark(name); }

  private:
    Storage& m_kept;
};

// A commit left unanswered: a submission with its key is looked up and answered with what was
// kept; one without a key is answered that it is not known whether it was stored.
TYPED_TEST(ApiTest, ASubmissionInDoubtIsAnsweredWithWhatIsKnown) {
    const std::string results = ResultsFile(this->m_files, "12.nrg", 5);
    UnansweredCommits doubtful(*this->m_storage);
    // Replaces the fixture's server, so that Contestant and Submit, which go through m_server,
    // reach the storage that leaves commits unanswered. The login has to come after this.
    this->m_server =
        std::make_unique<ServerUnderTest>(doubtful, [this] { return this->m_now.load(); });
    const std::string twelve = this->Contestant("12");
    const auto keyed = this->Submit(twelve, results, "key-1");
    ASSERT_TRUE(keyed);
    // AddSubmission threw, so the 201 and the record can come just from finding the stored
    // submission again by its key.
    EXPECT_EQ(keyed->status, 201);
    EXPECT_EQ(json::parse(keyed->body)["record"]["verdict"], "replayed");
    // Without a key there is nothing to find the submission by. The contestant must be told that
    // the outcome is open, since a message that nothing was stored would be wrong here.
    const auto unkeyed = this->Submit(twelve, results);
    ASSERT_TRUE(unkeyed);
    EXPECT_EQ(unkeyed->status, 503);
    const std::string error = json::parse(unkeyed->body)["error"];
    EXPECT_THAT(error, ::testing::HasSubstr("did not confirm whether"));
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("nothing was stored")));
    // Both submissions were kept, the one answered with 503 as well.
    EXPECT_EQ(this->StoredSubmissions(), 2u);
}

}  // namespace
}  // namespace powermix::server::testing
