// What one client can do to the server: hold connections with a byte at a time, send a body
// or a head without end, name another host, write into the log. Each is refused or cut off
// with nothing stored, while an honest contestant is served. The limits are scaled down so
// that the cases run in a second.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "raw_connection.h"
#include "results_files.h"
#include "server_fixture.h"

namespace powermix::server::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr UnixTime Now = 1'800'000'000;

class HostileClients : public ::testing::Test {
  protected:
    static HttpLimits SmallLimits() {
        HttpLimits limits;
        limits.connectionsPerAddress = 64;
        limits.requestTime = 400ms;
        limits.idleSeconds = 2;
        return limits;
    }
    void SetUp() override {
        InitSecrets();
        m_storage = m_backend.Open(Access::ServerLock);
        m_storage->CreateCompetition({"Test", std::nullopt, Sha256Hex("jury code")});
        m_storage->AddContestants({{"12", HashCode("code-of-12", 8)}});
        m_server = std::make_unique<ServerUnderTest>(
            *m_storage, [] { return Now; }, ApiSettings{}, SmallLimits());
        m_cookie = LogIn();
    }

    std::string Head(const std::string& requestLine, const std::string& more = "") const {
        return requestLine + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(m_server->Port()) +
               "\r\nOrigin: " + m_server->Origin() + "\r\nCookie: " + m_cookie + "\r\n" + more;
    }
    // An honest contestant's login, answered while the attack goes on.
    std::string LogIn() {
        const auto answer =
            m_server->Client().Post("/api/login", {{"Origin", m_server->Origin()}},
                                    R"({"id":"12","code":"code-of-12"})", "application/json");
        EXPECT_TRUE(answer && answer->status == 200);
        const std::string set = answer ? answer->get_header_value("Set-Cookie") : "";
        return set.substr(0, set.find(';'));
    }
    // A chunked submission of `bytes` bytes in chunks of 64 KiB at most: the answer's status,
    // or 0 when the server closed the connection without one.
    int ChunkedSubmission(std::size_t bytes) {
        RawConnection connection(m_server->Port());
        connection.Send(Head("POST /api/submissions", "Transfer-Encoding: chunked\r\n\r\n"));
        for (std::size_t sent = 0; sent < bytes;) {
            const std::size_t size = std::min<std::size_t>(64 * 1024, bytes - sent);
            char length[32];
            std::snprintf(length, sizeof length, "%zx\r\n", size);
            if (!connection.Send(length + std::string(size, 'x') + "\r\n")) {
                break;
            }
            sent += size;
        }
        connection.Send("0\r\n\r\n");
        return StatusOf(connection.Receive(2s));
    }
    std::size_t Stored() { return m_storage->SubmissionsOf("12").size(); }

    SqliteBackend m_backend;
    TempFolder m_files;
    std::unique_ptr<Storage> m_storage;
    std::unique_ptr<ServerUnderTest> m_server;
    std::string m_cookie;
};

// 70 connections from one address send a login's head a byte every 50 ms: those over the
// address's limit are refused at once, the rest cut off when their time is up, and a
// contestant from another address logs in meanwhile.
TEST_F(HostileClients, SlowConnectionsAreCutOffAndHoldUpNobody) {
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 70; ++i) {
        slow.push_back(std::make_unique<RawConnection>(m_server->Port(), "127.0.0.66"));
    }
    const std::string head = Head("POST /api/login");
    const auto start = std::chrono::steady_clock::now();
    std::size_t sent = 0;
    int open = 70;
    bool honestServed = false;
    while (open > 0 && std::chrono::steady_clock::now() - start < 3s) {
        open = 0;
        for (auto& connection : slow) {
            open += connection->Send(head.substr(sent % head.size(), 1)) &&
                    !connection->ClosedByServer(0ms);
        }
        ++sent;
        if (!honestServed) {
            honestServed = !LogIn().empty();
        }
        std::this_thread::sleep_for(50ms);  // the trickle's pace
    }
    EXPECT_TRUE(honestServed);
    EXPECT_EQ(open, 0) << "slow connections still open after 3 s";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

// Bodies of any length are counted as they arrive, chunked ones too: a body of exactly the
// limit is read (and judged no results file), one byte more ends the connection.
TEST_F(HostileClients, ChunkedBodiesAreCountedAsTheyArrive) {
    EXPECT_EQ(ChunkedSubmission(BodyLimit), 422);
    EXPECT_EQ(ChunkedSubmission(BodyLimit + 1), 0);
    EXPECT_EQ(ChunkedSubmission(1024 * 1024), 0);
    EXPECT_EQ(Stored(), 0u);
    const auto answer = m_server->Client().Post(
        "/api/submissions", {{"Origin", m_server->Origin()}, {"Cookie", m_cookie}},
        ResultsFile(m_files, "12.nrg", 5), "application/octet-stream");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 201) << "the connection limit of the attacker must not bind others";
}

TEST_F(HostileClients, HeadsAreRefusedByTheirHeaderCountSizeAndHost) {
    std::string tenThousand;
    for (int i = 0; i < 10'000; ++i) {
        tenThousand += "X-Filler-" + std::to_string(i) + ": x\r\n";
    }
    std::string hundredOne;
    for (int i = 0; i < 101; ++i) {
        hundredOne += "X-" + std::to_string(i) + ": x\r\n";
    }
    const struct {
        const char* name;
        std::string request;
        int status;
    } cases[] = {
        {"10,000 headers", Head("GET /api/session", tenThousand + "\r\n"), 431},
        {"101 short headers", Head("GET /api/session", hundredOne + "\r\n"), 431},
        {"a header of 20 KiB",
         Head("GET /api/session", "X-Big: " + std::string(20'000, 'x') + "\r\n\r\n"), 431},
        {"another Host",
         "POST /api/submissions HTTP/1.1\r\nHost: attacker.example\r\nOrigin: "
         "http://attacker.example\r\nCookie: " +
             m_cookie + "\r\nContent-Length: 3\r\n\r\nabc",
         421},
        {"a login to another Host",
         "POST /api/login HTTP/1.1\r\nHost: attacker.example:80\r\n"
         "Origin: http://attacker.example:80\r\nContent-Length: 31"
         "\r\n\r\n{\"id\":\"12\",\"code\":\"code-of-12\"}",
         421},
        {"no Host", "GET /api/competition HTTP/1.0\r\n\r\n", 421},
        {"the session of the right Host", Head("GET /api/session", "\r\n"), 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(m_server->Port());
        connection.Send(c.request);
        const std::string answer = connection.Receive(2s);
        EXPECT_EQ(StatusOf(answer), c.status) << answer.substr(0, 200);
        EXPECT_THAT(answer, ::testing::Not(::testing::HasSubstr("Set-Cookie")));
    }
    EXPECT_EQ(Stored(), 0u);
}

// A line break in a path is written as %0A: the line it carries cannot pass for a request.
TEST_F(HostileClients, APathCannotForgeALogLine) {
    ::testing::internal::CaptureStderr();
    RawConnection connection(m_server->Port());
    connection.Send(Head("GET /x%0a6.6.6.6%20POST%20/api/jury/login%20200", "\r\n"));
    const int status = StatusOf(connection.Receive(2s));
    m_server.reset();  // every line written
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 404);
    EXPECT_THAT(log, ::testing::HasSubstr(" GET /x%0A6.6.6.6%20POST%20/api/jury/login%20200 404"));
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("\n6.6.6.6")));
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("code-of-12")));
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr(m_cookie.substr(m_cookie.find('=') + 1))));
}

// Asked to stop (as SIGTERM does), the server answers the logins it has read, takes no new
// connection and ends, though a slow client still holds a connection open.
TEST_F(HostileClients, AStopAnswersWhatWasReadAndEnds) {
    RawConnection slow(m_server->Port(), "127.0.0.66");
    slow.Send("GET /api/sess");
    const std::string body = R"({"id":"12","code":"code-of-12"})";
    const std::string login =
        "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://127.0.0.1\r\n"
        "Content-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    std::vector<std::unique_ptr<RawConnection>> logins;
    for (int i = 0; i < 8; ++i) {
        logins.push_back(std::make_unique<RawConnection>(m_server->Port()));
        logins.back()->Send(login);
    }
    // Answered after the server took the logins' connections, which came before it.
    RawConnection last(m_server->Port());
    last.Send(Head("GET /api/competition", "\r\n"));
    ASSERT_EQ(StatusOf(last.Receive(2s)), 200);
    const auto start = std::chrono::steady_clock::now();
    m_server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    for (auto& connection : logins) {
        const std::string answer = connection->Receive(1s);
        EXPECT_EQ(StatusOf(answer), 200) << answer;
    }
    EXPECT_TRUE(slow.ClosedByServer(1s));
}

}  // namespace
}  // namespace powermix::server::testing
