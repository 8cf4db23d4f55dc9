// Rounds in class over both databases, as a teacher and a class use them: a round started,
// joined with nicknames, played and ranked on its board, closed, kept from other teachers,
// deleted at once or when its days are over.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "../search/small_mix_config.h"
#include "iso_time.h"
#include "qr_svg.h"
#include "results_files.h"
#include "round_housekeeping.h"
#include "server_fixture.h"

namespace powermix::server::testing {
namespace {

using nlohmann::json;

// Runs a real server over each database and talks to it through HTTP as the pages do, looking into
// the storage directly only to see what was kept or deleted. The fixture opens an empty database,
// adds two teachers and starts the server with a clock that stands at Start. A test then logs a
// teacher in, starts a round, joins students by its code and passes the cookies it got to later
// requests. Rankings and best mixes are not written out as numbers here: powermix-cli works them
// out from the same input, and the board must agree.
constexpr UnixTime Start = 1'800'000'000;
// In seconds, the unit of the server's clock.
constexpr UnixTime Day = 86'400;

// Each test runs once for each backend with a new fixture, so no round or student carries over.
// The base class depends on the template argument, which is why the tests reach its members
// through this->.
template <typename Backend>
class RoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skip must come before Open: for PostgreSQL it also finds the shared cluster and creates
        // the database that Open connects to. When it gives a reason, the test body does not run,
        // so the unset server is not touched.
        if (const std::string why = m_backend.Skip(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        InitSecrets();
        // A database of rounds only: no competition in it.
        m_storage = m_backend.Open(Access::ServerLock);
        // Only the hash of a code is handed to the storage; the tests log in with the plain code.
        m_storage->AddTeacher("Anna", HashCode("anna-code", 8));
        m_storage->AddTeacher("Béla", HashCode("bela-code", 8));
        // The clock is read at each call, from the server's side, so a test could move m_now while
        // the server runs.
        m_server = std::make_unique<ServerUnderTest>(*m_storage, [this] { return m_now.load(); });
    }

    // Every request carries the server's own address as its Origin, as a page served by it would;
    // the cookie is added only when there is one.
    httplib::Headers Headers(const std::string& cookie = "") const {
        httplib::Headers headers{{"Origin", m_server->Origin()}};
        if (!cookie.empty()) {
            headers.emplace("Cookie", cookie);
        }
        return headers;
    }
    httplib::Result Post(const std::string& path, const json& body,
                         const std::string& cookie = "") {
        return m_server->Client().Post(path.c_str(), Headers(cookie), body.dump(),
                                       "application/json");
    }
    httplib::Result Get(const std::string& path, const std::string& cookie = "") {
        return m_server->Client().Get(path.c_str(), Headers(cookie));
    }
    // A body that is not JSON gives a discarded value instead of an exception, and no answer gives
    // null, so the caller's own checks fail and the test goes on to report them.
    json GetJson(const std::string& path, const std::string& cookie = "") {
        const auto answer = Get(path, cookie);
        EXPECT_TRUE(answer && answer->status == 200) << path;
        return answer ? json::parse(answer->body, nullptr, false) : json();
    }
    // Keeps the name and value and drops the attributes: "a=b; Path=/" becomes "a=b", ready to
    // send back in a Cookie header. Without an answer it is empty.
    static std::string Cookie(const httplib::Result& answer) {
        const std::string set = answer ? answer->get_header_value("Set-Cookie") : "";
        return set.substr(0, set.find(';'));
    }
    std::string Teacher(const std::string& name, const std::string& code) {
        const auto answer = Post("/api/teach/login", {{"name", name}, {"code", code}});
        EXPECT_TRUE(answer && answer->status == 200);
        return Cookie(answer);
    }
    // Settings left out take the server's defaults. The answer holds what the tests need next,
    // such as the round's id, joinCode and joinUrl.
    json StartRound(const std::string& teacher, json settings = {{"name", "9.B Tuesday"}}) {
        const auto answer = Post("/api/teach/rounds", settings, teacher);
        EXPECT_TRUE(answer && answer->status == 201) << (answer ? answer->body : "");
        return answer ? json::parse(answer->body) : json();
    }
    // The student's cookie; empty when the join is refused, with `status` what came.
    std::string Join(const std::string& code, const std::string& nickname, int* status = nullptr) {
        // The join code and nickname go out just as given, so tests can send badly typed ones. A
        // status of 0 stands for no answer at all.
        const auto answer = Post("/api/join", {{"joinCode", code}, {"nickname", nickname}});
        if (status) {
            *status = answer ? answer->status : 0;
        }
        return answer && answer->status == 200 ? Cookie(answer) : "";
    }
    // Answers the HTTP status, or 0 when no answer came, so callers can compare it without
    // checking the result first.
    int Submit(const std::string& student, const std::string& bytes) {
        const auto answer = m_server->Client().Post("/api/submissions", Headers(student), bytes,
                                                    "application/octet-stream");
        return answer ? answer->status : 0;
    }

    // Members are destroyed from the last to the first, and this order matters: the server stops
    // before the clock and storage it uses go, and the storage closes before the backend removes
    // its folder.
    Backend m_backend;
    std::unique_ptr<Storage> m_storage;
    // Atomic because the server reads it from other threads than the test's.
    std::atomic<UnixTime> m_now{Start};
    std::unique_ptr<ServerUnderTest> m_server;
    TempFolder m_files;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
// Puts the database's name into the names of the tests, where GoogleTest would otherwise show the
// number of the type.
struct BackendName {
    template <typename T>
    static std::string GetName(int) {
        return T::Name;
    }
};
TYPED_TEST_SUITE(RoundsTest, Backends, BackendName);

TYPED_TEST(RoundsTest, ARoundIsJoinedPlayedRankedAndClosed) {
    // The files named as the nicknames, so that powermix-cli's ranking of them names them so.
    const std::string kataFirst = ResultsFile(this->m_files, "first.nrg", 3);
    const std::string kata = ResultsFile(this->m_files, "Kata.nrg", 40);
    const std::string bela = ResultsFile(this->m_files, "Béla.nrg", 41);
    const std::string anna = this->Teacher("Anna", "anna-code");
    const json round = this->StartRound(anna);
    EXPECT_EQ(round["open"], true);
    // No length was asked for, so the default of 45 minutes counts from the fixed clock: Start +
    // 2,700 seconds.
    EXPECT_EQ(round["closesAt"], IsoTimeText(Start + 45 * 60));
    EXPECT_EQ(round["joinUrl"],
              this->m_server->Origin() + "/?join=" + round["joinCode"].get<std::string>());
    const std::string code = round["joinCode"];
    const std::string id = round["id"];
    EXPECT_EQ(id.size(), 16u);

    // Typed in small letters with a space; a nickname taken ignoring case is refused.
    std::string typed = code;
    std::transform(typed.begin(), typed.end(), typed.begin(), ::tolower);
    // With a code such as ACD347 this sends "acd 347". The spaces around the nickname go too: the
    // session below calls the student "Kata".
    const std::string kataCookie = this->Join(typed.substr(0, 3) + " " + typed.substr(3), " Kata ");
    ASSERT_FALSE(kataCookie.empty());
    int status = 0;
    EXPECT_EQ(this->Join(code, "KATA", &status), "");
    // 409 tells a taken nickname from a wrong code, which gets 404.
    EXPECT_EQ(status, 409);
    const std::string belaCookie = this->Join(code, "Béla");
    ASSERT_FALSE(this->Join(code, "Ádám").empty());
    ASSERT_FALSE(belaCookie.empty());
    const json session = this->GetJson("/api/session", kataCookie);
    EXPECT_EQ(session["kind"], "round");
    EXPECT_EQ(session["nickname"], "Kata");
    EXPECT_EQ(session["round"]["name"], "9.B Tuesday");

    const std::string boardPath = "/api/board/" + id + "?lang=en";
    const json empty = this->GetJson(boardPath);
    // Kata, Béla and Ádám; the refused KATA is not counted.
    EXPECT_EQ(empty["joined"], 3);
    EXPECT_EQ(empty["top"], json::array());
    EXPECT_EQ(empty["leader"], nullptr);

    // The latest of each student counts, ranked as powermix-cli ranks the same files.
    ASSERT_EQ(this->Submit(kataCookie, kataFirst), 201);
    ASSERT_EQ(this->Submit(kataCookie, kata), 201);
    ASSERT_EQ(this->Submit(belaCookie, bela), 201);
    // The mark of the empty board goes along, so the answer can say what changed since then.
    const json board = this->GetJson(boardPath + "&since=" + empty["mark"].get<std::string>());
    // Counts students and not files: three files came from two students.
    EXPECT_EQ(board["submitted"], 2);
    // Only the file that should count for Kata is given to the command line; had the board used
    // the first one, the ranks or days could differ.
    const CliResult cli = RunCli(
        {"jury", "--json", "-", this->m_files.File("Kata.nrg"), this->m_files.File("Béla.nrg")});
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    const json ranking = json::parse(cli.out);
    // Checked with ASSERT because the loop reads both rows by index.
    ASSERT_EQ(board["top"].size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(board["top"][i]["nickname"], ranking[i]["id"]);
        EXPECT_EQ(board["top"][i]["rank"], ranking[i]["rank"]);
        // Each student chose their day: the day is shown.
        EXPECT_EQ(board["top"][i]["day"], ranking[i]["date"]);
    }
    EXPECT_EQ(board["leader"], ranking[0]["id"]);
    // The board had no leader at the earlier mark, so the first one is a change.
    EXPECT_TRUE(board["leaderChanged"]);
    const std::string deviation = board["top"][0]["deviation"];
    // The point and three decimals make four characters: for "1.234" that is 5 - 1 = 4.
    EXPECT_EQ(deviation.size() - deviation.find('.'), 4u) << deviation;
    // Nothing changed: the mark alone.
    const json again = this->GetJson(boardPath + "&since=" + board["mark"].get<std::string>());
    EXPECT_EQ(again, json({{"mark", board["mark"]}}));

    // The teacher sees every submission, the latest and the earlier ones, and the report.
    const json list = this->GetJson("/api/teach/rounds/" + id + "/submissions", anna);
    // Keyed by nickname, so the checks do not lean on the order in which the server lists the
    // students.
    std::map<std::string, json> students;
    for (const json& student : list["students"]) {
        students[student["nickname"]] = student;
    }
    ASSERT_EQ(students.size(), 3u);
    const json& ofKata = students["Kata"];
    ASSERT_EQ(ofKata["earlier"].size(), 1u);
    EXPECT_LT(ofKata["earlier"][0]["number"], ofKata["latest"]["number"]);
    EXPECT_EQ(ofKata["latest"]["record"]["id"], "Kata");
    EXPECT_EQ(students["Béla"]["earlier"], json::array());
    // Ádám joined but sent nothing: still listed for the teacher, with null as the latest.
    EXPECT_EQ(students["Ádám"]["latest"], nullptr);
    const auto csv = this->Get("/api/teach/rounds/" + id + "/report.csv", anna);
    ASSERT_TRUE(csv && csv->status == 200);
    EXPECT_EQ(std::count(csv->body.begin(), csv->body.end(), '\n'), 3) << csv->body;
    EXPECT_NE(csv->body.find("Béla"), std::string::npos);
    const auto html = this->Get("/api/teach/rounds/" + id + "/report.html", anna);
    ASSERT_TRUE(html && html->status == 200);
    EXPECT_NE(html->body.find("Kata"), std::string::npos);

    // Closed: no submission and no join is taken, and the board says so.
    const auto closed = this->Post("/api/teach/rounds/" + id + "/close", json::object(), anna);
    ASSERT_TRUE(closed && closed->status == 200);
    EXPECT_EQ(json::parse(closed->body)["open"], false);
    // Kata's session still stands, so the refusal is a conflict with the closed round. A late
    // student gets 404 instead, the same as for a wrong code.
    EXPECT_EQ(this->Submit(kataCookie, kataFirst), 409);
    EXPECT_EQ(this->Join(code, "Late", &status), "");
    EXPECT_EQ(status, 404);
    // Closing changes the mark too. Otherwise a poll with the old mark would bring the mark alone,
    // and the page would not learn that the round is closed.
    EXPECT_EQ(this->GetJson(boardPath + "&since=" + board["mark"].get<std::string>())["open"],
              false);
}

// A new leader is marked on the board that polled before it came.
TYPED_TEST(RoundsTest, TheBoardMarksANewLeader) {
    const std::string weak = ResultsFile(this->m_files, "weak.nrg", 3);
    const std::string anna = this->Teacher("Anna", "anna-code");
    const json round = this->StartRound(anna);
    const std::string first = this->Join(round["joinCode"], "Első");
    const std::string second = this->Join(round["joinCode"], "Második");
    ASSERT_EQ(this->Submit(first, weak), 201);
    const std::string path = "/api/board/" + round["id"].get<std::string>();
    const json before = this->GetJson(path);
    EXPECT_EQ(before["leader"], "Első");
    // The same file ties: the leader stays the first by nickname, unchanged.
    ASSERT_EQ(this->Submit(second, weak), 201);
    const json tied = this->GetJson(path + "?since=" + before["mark"].get<std::string>());
    // A second student's file alters the board even though the leader stays, so the poll brings
    // the whole board and not just the mark.
    EXPECT_NE(tied["mark"], before["mark"]);
    EXPECT_EQ(tied["leader"], "Első");
    EXPECT_FALSE(tied["leaderChanged"]);
}

// A submission the page sends again with its key (its answer was lost) is kept once.
TYPED_TEST(RoundsTest, ASubmissionSentAgainIsKeptOnce) {
    const std::string results = ResultsFile(this->m_files, "r.nrg", 5);
    const json round = this->StartRound(this->Teacher("Anna", "anna-code"));
    const std::string student = this->Join(round["joinCode"], "Kata");
    // Submit sends no key, so these two requests are built by hand, with the same key and the same
    // bytes.
    httplib::Headers headers = this->Headers(student);
    headers.emplace("Idempotency-Key", "page-key-1");
    const auto first = this->m_server->Client().Post("/api/submissions", headers, results,
                                                     "application/octet-stream");
    const auto again = this->m_server->Client().Post("/api/submissions", headers, results,
                                                     "application/octet-stream");
    ASSERT_TRUE(first && again);
    ASSERT_EQ(first->status, 201);
    // The repeat is answered as the first was, with 201 and the same number, so a page that lost
    // the first answer can go on as if it had come.
    EXPECT_EQ(again->status, 201);
    EXPECT_EQ(json::parse(again->body)["number"], json::parse(first->body)["number"]);
    const json own = this->GetJson("/api/submissions", student);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]["record"]["id"], "Kata");
}

// Another teacher's round is answered with 404 and not 403, so the answer does not tell that the
// round exists. The refused calls must also leave it in place, which the storage confirms.
TYPED_TEST(RoundsTest, ATeacherSeesAndChangesOnlyTheirOwnRounds) {
    const std::string anna = this->Teacher("Anna", "anna-code");
    const std::string bela = this->Teacher("Béla", "bela-code");
    const json round = this->StartRound(anna);
    const std::string id = round["id"];
    EXPECT_EQ(this->GetJson("/api/teach/rounds", bela)["rounds"], json::array());
    EXPECT_EQ(this->GetJson("/api/teach/rounds", anna)["rounds"].size(), 1u);
    for (const std::string action : {"/submissions", "/report.csv"}) {
        EXPECT_EQ(this->Get("/api/teach/rounds/" + id + action, bela)->status, 404) << action;
    }
    EXPECT_EQ(this->Post("/api/teach/rounds/" + id + "/close", json::object(), bela)->status, 404);
    const auto deleted =
        this->m_server->Client().Delete(("/api/teach/rounds/" + id).c_str(), this->Headers(bela));
    EXPECT_EQ(deleted->status, 404);
    EXPECT_TRUE(this->m_storage->FindRound(id));
    // A server of rounds only has no contestants and no jury to log in, and tells the page so.
    for (const char* path : {"/api/competition", "/competition.json"}) {
        EXPECT_EQ(this->GetJson(path), json({{"name", nullptr}, {"rounds", true}})) << path;
    }
    // The logins themselves are missing on such a server: 404, where a wrong code would be a 401
    // as for teachers below.
    EXPECT_EQ(this->Post("/api/login", {{"id", "12"}, {"code", "x"}})->status, 404);
    EXPECT_EQ(this->Post("/api/jury/login", {{"code", "x"}})->status, 404);
    // Without a teacher's session nothing is shown.
    EXPECT_EQ(this->Get("/api/teach/rounds")->status, 401);
    // The code is a valid one but belongs to Béla: a code counts only together with its own
    // teacher's name.
    EXPECT_EQ(this->Post("/api/teach/login", {{"name", "Anna"}, {"code", "bela-code"}})->status,
              401);
}

TYPED_TEST(RoundsTest, ADeletedRoundLeavesNothingOfItsStudents) {
    const std::string results = ResultsFile(this->m_files, "r.nrg", 5);
    const std::string anna = this->Teacher("Anna", "anna-code");
    const json round = this->StartRound(anna);
    const std::string id = round["id"];
    const std::string student = this->Join(round["joinCode"], "Kata");
    ASSERT_EQ(this->Submit(student, results), 201);
    // Taken before the delete, because afterwards the round lists no students and the key could
    // not be learned. With it the student and the submissions can still be looked for one by one.
    const std::string key = this->m_storage->StudentsOf(id).at(0).key;
    const auto deleted =
        this->m_server->Client().Delete(("/api/teach/rounds/" + id).c_str(), this->Headers(anna));
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->status, 204);
    EXPECT_FALSE(this->m_storage->FindRound(id));
    EXPECT_FALSE(this->m_storage->FindStudent(key));
    EXPECT_EQ(this->m_storage->StudentSubmissions(key).size(), 0u);
    // The student's browser would still hold the cookie, but the session behind it is gone.
    EXPECT_EQ(this->Get("/api/session", student)->status, 401);
    EXPECT_EQ(this->Get("/api/board/" + id)->status, 404);
}

// Kept the given days after its close, to the second; a server deletes it when it starts.
TYPED_TEST(RoundsTest, ARoundIsDeletedItsKeptDaysAfterItCloses) {
    const std::string anna = this->Teacher("Anna", "anna-code");
    // The clock stands still, so this round closes at Start + 60 and the other at Start + 36,000.
    // The fixture's clock is not moved; the times below are handed straight to the housekeeping.
    const json round = this->StartRound(anna, {{"name", "Short"}, {"minutes", 1}});
    const json other = this->StartRound(anna, {{"name", "Long"}, {"minutes", 600}});
    const std::string student = this->Join(round["joinCode"], "Kata");
    ASSERT_FALSE(student.empty());
    const UnixTime closes = Start + 60;
    // One second before closing time plus 30 days nothing is due, so the count of deleted rounds
    // is 0.
    EXPECT_EQ(DeleteExpiredRounds(*this->m_storage, closes + 30 * Day - 1, 30), 0);
    EXPECT_TRUE(this->m_storage->FindRound(round["id"]));
    {
        // At exactly closing time plus 30 days the round is due. The housekeeper lives only in
        // this block, so its work must be done by the time it is destroyed, before the storage is
        // checked.
        const RoundHousekeeper housekeeper(*this->m_storage, 30, [&] { return closes + 30 * Day; });
    }
    EXPECT_FALSE(this->m_storage->FindRound(round["id"]));
    EXPECT_EQ(this->m_storage->StudentsOf(round["id"]).size(), 0u);
    // This one closes 35,940 seconds later, so its 30 days are not over yet.
    EXPECT_TRUE(this->m_storage->FindRound(other["id"]));
}

TYPED_TEST(RoundsTest, TheBoardsQrCodeIsTheJoinAddress) {
    const json round = this->StartRound(this->Teacher("Anna", "anna-code"));
    // Asked for without a cookie: the board and its code need only the round's id.
    const auto svg = this->Get("/api/board/" + round["id"].get<std::string>() + "/qr.svg");
    ASSERT_TRUE(svg && svg->status == 200);
    EXPECT_EQ(svg->get_header_value("Content-Type"), "image/svg+xml");
    const auto symbol = QrSymbolOf(round["joinUrl"]);
    ASSERT_TRUE(symbol);
    // Compared byte for byte with the picture made here from the joinUrl the teacher was given, so
    // both must hold the same address.
    EXPECT_EQ(svg->body, QrSvg(*symbol));
}

// The day's best mixes on the board are powermix-cli best's front and picks of that day, with
// the same configuration (a small one, searched at once) and the default lists.
TYPED_TEST(RoundsTest, TheBoardShowsTheDaysBestMixesAsTheCommandLineFindsThem) {
    const std::string month = "jan";
    const std::string date = "2012-01-17";
    ApiSettings settings;
    settings.bestMixConfig = powermix::testing::SmallMixConfig;
    // The running server is stopped first. Assigning alone would build the new one while the old
    // still served the same storage.
    this->m_server.reset();
    this->m_server = std::make_unique<ServerUnderTest>(
        *this->m_storage, [this] { return this->m_now.load(); }, settings);
    const std::string anna = this->Teacher("Anna", "anna-code");
    const json round = this->StartRound(anna, {{"name", "Best"}, {"month", month}, {"date", date}});
    const std::string boardPath = "/api/board/" + round["id"].get<std::string>() + "?lang=en";
    // Until the teacher asks for them, the board holds null in place of the best mixes.
    EXPECT_EQ(this->GetJson(boardPath)["best"], nullptr);

    ASSERT_EQ(this->Post("/api/teach/rounds/" + round["id"].get<std::string>() + "/show-best",
                         json::object(), anna)
                  ->status,
              200);
    // The search starts with show-best; the board answers at once, its mark changes when done.
    json board = this->GetJson(boardPath);
    // Measured in real time, because the server's clock stands still. A search that never ends
    // fails the check after the loop instead of hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (board["best"].is_null() && std::chrono::steady_clock::now() < deadline) {
        const json polled = this->GetJson(boardPath + "&since=" + board["mark"].get<std::string>());
        // While nothing has changed the answer is the mark alone; taking it as the board would
        // lose the mixes and the rows, so only a whole board replaces the last one.
        if (polled.contains("top")) {
            board = polled;
        }
    }
    const json& best = board["best"];
    ASSERT_TRUE(best.is_object()) << board.dump();
    EXPECT_EQ(best["day"], date);
    // The last column names what a mix is best in; the checks below tell the picks from other rows
    // by it.
    EXPECT_EQ(best["headings"].back(), "Best in");

    const std::string config = this->m_files.File("small.ini");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the command line reads it.
    std::ofstream(config) << powermix::testing::SmallMixConfig;
    const CliResult cli =
        RunCli({"best", "--config", config, "--month", month, "--date", date, "--json"});
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    // Parsed in its own order: the units by kind, in kind order.
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(cli.out);
    // The counts are turned into text because the board's cells are text.
    const auto unitsOf = [](const nlohmann::ordered_json& member) {
        std::vector<std::string> units;
        for (const auto& count : member["units"]) {
            units.push_back(count.dump());
        }
        return units;
    };
    // A row starts with one cell for each kind of unit; the cells after those are left out of the
    // comparison.
    const auto unitsOfRow = [](const json& row) {
        const std::vector<std::string> cells = row["cells"];
        return std::vector<std::string>(cells.begin(), cells.begin() + KindCount);
    };
    ASSERT_FALSE(expected["front"].empty()) << "a day with mixes within the cap shows the picks";
    std::vector<std::vector<std::string>> front;
    for (const nlohmann::ordered_json& member : expected["front"]) {
        front.push_back(unitsOf(member));
    }
    std::vector<std::vector<std::string>> shown;
    std::vector<std::vector<std::string>> shownPicks;
    for (const json& row : best["rows"]) {
        shown.push_back(unitsOfRow(row));
        // A row of the front that is no pick has an empty last cell.
        if (!row["cells"].back().get<std::string>().empty()) {
            shownPicks.push_back(unitsOfRow(row));
        }
    }
    // The order of the rows is left free; what counts is that no mix is missing, added or shown
    // twice.
    EXPECT_THAT(shown, ::testing::UnorderedElementsAreArray(front));
    std::vector<std::vector<std::string>> picks;
    // One mix can win more than one pick, for example both cost and balanced. It is still a single
    // row on the board, so it goes into the list once, and a pick that is null is passed over.
    for (const char* pick : {"co2", "cost", "balanced"}) {
        if (!expected["picks"][pick].is_null() &&
            std::find(picks.begin(), picks.end(), unitsOf(expected["picks"][pick])) ==
                picks.end()) {
            picks.push_back(unitsOf(expected["picks"][pick]));
        }
    }
    const nlohmann::ordered_json& lowest = expected["lowest_deviation"];
    // The mix of the lowest deviation may lie outside the front, and then the board has no row to
    // mark for it. It is expected only when it is on the front and not already listed as another
    // pick.
    if (std::find(front.begin(), front.end(), unitsOf(lowest)) != front.end() &&
        std::find(picks.begin(), picks.end(), unitsOf(lowest)) == picks.end()) {
        picks.push_back(unitsOf(lowest));
    }
    EXPECT_THAT(shownPicks, ::testing::UnorderedElementsAreArray(picks));
    ASSERT_FALSE(expected["picks"]["balanced"].is_null());
    // balancedRow is an index into the rows, so it must lead to the same units as the command
    // line's balanced pick.
    EXPECT_EQ(unitsOfRow(best["rows"][best["balancedRow"].get<int>()]),
              unitsOf(expected["picks"]["balanced"]));
}

// Settings a teacher's page could send wrong: refused with what is wrong, no round made.
TYPED_TEST(RoundsTest, BadRoundSettingsAreRefused) {
    const std::string anna = this->Teacher("Anna", "anna-code");
    // The good values next to these pass elsewhere: a name of 60 characters in the name test, and
    // rounds of 1 and 600 minutes in the test of kept days. A month without its date is refused,
    // and so is a fraction of a minute.
    const json bad[] = {
        {{"name", ""}},
        {{"name", std::string(61, 'x')}},
        {{"name", "a\u202Eb"}},
        {{"name", "x"}, {"minutes", 0}},
        {{"name", "x"}, {"minutes", 601}},
        {{"name", "x"}, {"minutes", 4.5}},
        {{"name", "x"}, {"month", "aug"}},
        {{"name", "x"}, {"month", "feb"}, {"date", "2007-02-11"}},
        {{"name", "x"}, {"month", "aug"}, {"date", "2007-13-40"}},
        {{"name", "x"}, {"bestMixes", "yes"}},
    };
    for (const json& settings : bad) {
        const auto answer = this->Post("/api/teach/rounds", settings, anna);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << settings.dump();
    }
    // Asked of the storage, since a refusal could still have left a round behind.
    EXPECT_EQ(this->m_storage->RoundsOf("Anna").size(), 0u);
}

// Join codes and nicknames as a hostile client types them: refused, nothing stored, and the
// database as it was.
TYPED_TEST(RoundsTest, HostileJoinsStoreNothing) {
    const json round = this->StartRound(this->Teacher("Anna", "anna-code"));
    const std::string code = round["joinCode"];
    struct Case {
        std::string code;
        std::string nickname;
        int status;
    };
    // Each row spoils one thing only. A bad code comes with a good nickname and gets 404; a bad
    // nickname comes with the round's real code and gets 400, so it is known which check refused
    // it.
    const Case cases[] = {
        {"' OR 1=1 --", "Kata", 404},
        {code + "'; DROP TABLE rounds; --", "Kata", 404},
        {code, "Robert'); DROP TABLE round_students;--", 400},
        {code, "x\u202Eatak", 400},
        {code, "", 400},
        {code, std::string(21, 'k'), 400},
    };
    for (const Case& c : cases) {
        int status = 0;
        EXPECT_EQ(this->Join(c.code, c.nickname, &status), "") << c.code << " " << c.nickname;
        EXPECT_EQ(status, c.status) << c.code << " " << c.nickname;
    }
    EXPECT_EQ(this->m_storage->StudentsOf(round["id"]).size(), 0u);
    // The round is still found by its code, so the typed SQL did not run against its table.
    EXPECT_TRUE(this->m_storage->RoundOfJoinCode(code));
}

}  // namespace
}  // namespace powermix::server::testing
