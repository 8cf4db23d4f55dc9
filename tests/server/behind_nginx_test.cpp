// Three powermix-server processes over one PostgreSQL database behind Debian's nginx, which
// sends each request to the next of them: a contestant logged in through one submits through
// another, and the jury's live ranking answered by each of them shows it at once; so does a
// class board for a student who joined through one and submitted through another.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <set>

#include "nginx_process.h"
#include "results_files.h"
#include "server_fixture.h"
#include "server_process.h"

namespace powermix::server::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

const std::string JuryCode = "jury code 7";

class BehindNginx : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string why = m_backend.Skip(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        if (!NginxProcess::Installed()) {
            GTEST_SKIP() << "nginx is not installed (scripts/setup.sh installs it)";
        }
        InitSecrets();
        {
            const auto storage = m_backend.Open(Access::Shared);
            storage->CreateCompetition({"Test", std::nullopt, Sha256Hex(JuryCode)});
            storage->AddContestants({{"12", HashCode("code-of-12", 8)}});
            storage->AddTeacher("Anna", HashCode("code-of-anna", 8));
        }
        std::vector<int> ports;
        for (int s = 0; s < 3; ++s) {
            ports.push_back(FreePort());
            m_servers.push_back(std::make_unique<ServerProcess>(
                m_backend.Database(), ports.back(),
                std::vector<std::string>{"--trusted-proxy", "127.0.0.1"}));
        }
        for (auto& server : m_servers) {
            ASSERT_TRUE(server->WaitUntilServing()) << server->Log();
        }
        m_port = FreePort();
        m_nginx = std::make_unique<NginxProcess>(m_folder.Path(), m_port, ports);
        // nginx listens once it answers; each server answers the competition.
        const auto bound = std::chrono::steady_clock::now() + 20s;
        int served = 0;
        while (served < 3 && std::chrono::steady_clock::now() < bound) {
            const auto answer = Client().Get("/api/competition");
            served = answer && answer->status == 200 ? served + 1 : 0;
        }
        ASSERT_EQ(served, 3) << m_nginx->Log();
    }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", m_port);
        client.set_read_timeout(30);
        return client;
    }
    httplib::Headers Headers(const std::string& cookie = "") const {
        httplib::Headers headers{{"Origin", "http://127.0.0.1:" + std::to_string(m_port)}};
        if (!cookie.empty()) {
            headers.emplace("Cookie", cookie);
        }
        return headers;
    }
    // The session cookie ("NAME=TOKEN") of a login through nginx that must succeed.
    std::string LogIn(const std::string& path, const json& body) {
        const auto answer = Client().Post(path, Headers(), body.dump(), "application/json");
        EXPECT_TRUE(answer && answer->status == 200) << (answer ? answer->body : "no answer");
        const std::string set = answer ? answer->get_header_value("Set-Cookie") : "";
        return set.substr(0, set.find(';'));
    }
    // The server whose log has the line of a request answered with `ending` ("POST
    // /api/login 200"); -1 when none or more than one has.
    int ServerThatAnswered(const std::string& ending) {
        int found = -1;
        for (int s = 0; s < int(m_servers.size()); ++s) {
            if (m_servers[s]->Log().find(' ' + ending + ' ') != std::string::npos) {
                found = found == -1 ? s : -2;
            }
        }
        return found < 0 ? -1 : found;
    }
    // Polls `path` through nginx, which takes the servers in turn, until three answers in a row
    // (one from each server) pass `shows`; false when that does not happen within 2 s.
    bool EveryServerShows(const std::string& path, const std::string& cookie,
                          const std::function<bool(const json&)>& shows) {
        const auto bound = std::chrono::steady_clock::now() + 2s;
        int inRow = 0;
        while (inRow < 3 && std::chrono::steady_clock::now() < bound) {
            const auto answer = Client().Get(path, Headers(cookie));
            inRow =
                answer && answer->status == 200 && shows(json::parse(answer->body, nullptr, false))
                    ? inRow + 1
                    : 0;
        }
        return inRow == 3;
    }

    PostgresBackend m_backend;
    powermix::testing::TempFolder m_folder;
    std::vector<std::unique_ptr<ServerProcess>> m_servers;
    std::unique_ptr<NginxProcess> m_nginx;
    int m_port = 0;
};

TEST_F(BehindNginx, ASubmissionThroughOneServerIsRankedByEvery) {
    const std::string jury = LogIn("/api/jury/login", {{"code", JuryCode}});
    const auto before = Client().Get("/api/jury/live?lang=en", Headers(jury));
    ASSERT_TRUE(before && before->status == 200);
    const std::string mark = json::parse(before->body)["mark"];
    EXPECT_TRUE(json::parse(before->body)["records"].empty());

    const std::string contestant = LogIn("/api/login", {{"id", "12"}, {"code", "code-of-12"}});
    // The session made by one server is known to the others.
    ASSERT_TRUE(EveryServerShows("/api/session", contestant,
                                 [](const json& me) { return me.value("id", "") == "12"; }));
    httplib::Headers headers = Headers(contestant);
    headers.emplace("Idempotency-Key", "first-try");
    const auto submitted =
        Client().Post("/api/submissions", headers, ResultsFile(m_folder, "day.nrg", 7),
                      "application/octet-stream");
    ASSERT_TRUE(submitted && submitted->status == 201) << (submitted ? submitted->body : "");
    const int loggedInAt = ServerThatAnswered("POST /api/login 200");
    const int submittedAt = ServerThatAnswered("POST /api/submissions 201");
    ASSERT_GE(loggedInAt, 0);
    ASSERT_GE(submittedAt, 0);
    EXPECT_NE(loggedInAt, submittedAt);

    // Every server's live ranking has it at once, and every server answers the same new mark.
    std::set<std::string> marks;
    EXPECT_TRUE(
        EveryServerShows("/api/jury/live?lang=en&since=" + mark, jury, [&](const json& live) {
            const bool ranked = live.contains("records") && live["records"].size() == 1 &&
                                live["records"][0]["id"] == "12";
            marks.insert(live.value("mark", ""));
            return ranked;
        }));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NE(*marks.begin(), mark);
    // Nothing changed since: each server answers the mark alone.
    EXPECT_TRUE(EveryServerShows(
        "/api/jury/live?since=" + *marks.begin(), jury,
        [&](const json& live) { return live.size() == 1 && live["mark"] == *marks.begin(); }));

    // Sent again through another server under the same key: kept once.
    const auto again =
        Client().Post("/api/submissions", headers, ResultsFile(m_folder, "day.nrg", 7),
                      "application/octet-stream");
    ASSERT_TRUE(again && again->status == 201);
    EXPECT_EQ(json::parse(again->body)["number"], json::parse(submitted->body)["number"]);
    EXPECT_EQ(m_backend.Open(Access::Shared)->SubmissionsOf("12").size(), 1u);
}

TEST_F(BehindNginx, AStudentJoinedThroughOneServerIsOnTheBoardOfEvery) {
    const std::string teacher =
        LogIn("/api/teach/login", {{"name", "Anna"}, {"code", "code-of-anna"}});
    const auto made = Client().Post("/api/teach/rounds", Headers(teacher),
                                    json{{"name", "9B"},
                                         {"month", nullptr},
                                         {"date", nullptr},
                                         {"bestMixes", false},
                                         {"minutes", 45}}
                                        .dump(),
                                    "application/json");
    ASSERT_TRUE(made && made->status == 201) << (made ? made->body : "no answer");
    const json round = json::parse(made->body);
    const std::string board = "/api/board/" + round["id"].get<std::string>() + "?lang=en";

    const std::string student =
        LogIn("/api/join", {{"joinCode", round["joinCode"]}, {"nickname", "Kata"}});
    ASSERT_TRUE(EveryServerShows("/api/session", student, [](const json& me) {
        return me.value("nickname", "") == "Kata";
    }));
    const auto submitted =
        Client().Post("/api/submissions", Headers(student), ResultsFile(m_folder, "day.nrg", 7),
                      "application/octet-stream");
    ASSERT_TRUE(submitted && submitted->status == 201) << (submitted ? submitted->body : "");

    EXPECT_TRUE(EveryServerShows(board, "", [](const json& shown) {
        return shown.contains("top") && shown["top"].size() == 1 &&
               shown["top"][0]["nickname"] == "Kata" && shown["submitted"] == 1;
    }));
}

}  // namespace
}  // namespace powermix::server::testing
