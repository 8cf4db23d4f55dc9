// The rounds' routes. A teacher sees only their own rounds: another's is answered as unknown.
// A board needs no login: its round's long random id is its secret, and it shows nicknames
// only.
#include "rounds_api.h"

#include <map>
#include <sstream>

#include "iso_time.h"
#include "join_code.h"
#include "nickname.h"
#include "qr_svg.h"
#include "ranking.h"
#include "report.h"
#include "request_guards.h"
#include "round_board.h"
#include "secrets.h"
#include "table_day.h"

namespace powermix::server {

namespace {

// Answers the routes for teachers' rounds, for students joining and for the projector's board.
// Handle claims the paths that belong here and Route picks the handler; past login and logout, a
// teacher's route goes through Teacher first. Rounds, students and submissions are read from
// storage on each request, so a change shows on the next one. Only evaluated records are kept in
// memory, in m_evaluated, which the rankings and a student's submission book share.
// StudentSession, StudentSubmissions and BookOf are not routed here: they take a session the
// caller has already found.
constexpr const char* UnknownRound = "no such round";

// The round's path after its prefix: "<id>" or "<id>/<action>"; nothing for a deeper path.
std::optional<std::pair<std::string, std::string>> RoundPath(const std::string& rest) {
    const auto slash = rest.find('/');
    // "abc" gives an empty action and "abc/close" the action "close"; "abc/" reads the same as
    // "abc".
    std::pair<std::string, std::string> path{
        rest.substr(0, slash), slash == std::string::npos ? "" : rest.substr(slash + 1)};
    if (path.first.empty() || path.second.find('/') != std::string::npos) {
        return std::nullopt;
    }
    return path;
}

// What a student's page needs of its round.
json StudentRoundJson(const Round& round) {
    return {{"name", round.name},
            {"month", round.month ? json(*round.month) : json(nullptr)},
            {"date", round.date ? json(*round.date) : json(nullptr)},
            {"bestMixes", round.bestMixes},
            {"closesAt", IsoTimeText(round.closesAt)}};
}

// The stored record is parsed so that it nests in the answer as JSON, not as a quoted text.
json EntryJson(const Submission& submission) {
    return {{"number", submission.number},
            {"receivedAt", IsoTimeText(submission.receivedAt)},
            {"record", json::parse(submission.recordJson, nullptr, false)}};
}

// A round the teacher asks for: the settings checked, or the message naming what is wrong.
struct NewRound {
    // As RoundOfRequest leaves it, closesAt is a length in seconds, not yet a time; 45 minutes
    // stand as 2700.
    Round round;
    // Empty when the settings are valid. Otherwise the round is filled in only up to the setting
    // that failed and must not be used.
    std::string error;
};

NewRound RoundOfRequest(const std::string& body) {
    NewRound made;
    const json parsed = json::parse(body, nullptr, false);
    // With exceptions off, malformed text comes back as a discarded value. Arrays and bare values
    // are refused too, because value() below throws on anything but an object.
    if (parsed.is_discarded() || !parsed.is_object()) {
        made.error = "the body must be a JSON object";
        return made;
    }
    // The type is checked before get, which would throw on a number. A missing name, a wrong type
    // and a name CleanName rejects all end in the same message.
    const auto name = parsed.contains("name") && parsed["name"].is_string()
                          ? CleanName(parsed["name"].get<std::string>(), RoundNameLength)
                          : std::nullopt;
    if (!name) {
        made.error = "the round's name must be 1 to 60 characters, without control characters";
        return made;
    }
    made.round.name = *name;
    // A missing field and an explicit null mean the same here: no fixed day.
    const json month = parsed.value("month", json(nullptr));
    const json date = parsed.value("date", json(nullptr));
    if (!month.is_null() || !date.is_null()) {
        // The type tests come first so that get never runs on a null when only one of the two was
        // given.
        if (!month.is_string() || !date.is_string() ||
            !IsDayOfTables(month.get<std::string>(), date.get<std::string>())) {
            made.error =
                "\"month\" (jan or aug) and \"date\" (YYYY-MM-DD, a day of that month's "
                "tables) fix the day together; give both or neither";
            return made;
        }
        made.round.month = month.get<std::string>();
        made.round.date = date.get<std::string>();
    }
    const json bestMixes = parsed.value("bestMixes", json(false));
    // The default stands in only for a missing field; an explicit null for either setting is
    // refused below.
    const json minutes = parsed.value("minutes", json(DefaultRoundMinutes));
    if (!bestMixes.is_boolean()) {
        made.error = "\"bestMixes\" must be true or false";
        return made;
    }
    // 45.0 is refused as well, since JSON numbers with a fraction part are not integers to the
    // parser.
    if (!minutes.is_number_integer() || minutes.get<long long>() < 1 ||
        minutes.get<long long>() > LongestRoundMinutes) {
        made.error = "\"minutes\" must be a whole number from 1 to 600";
        return made;
    }
    made.round.bestMixes = bestMixes.get<bool>();
    made.round.closesAt = minutes.get<long long>() * 60;  // from the opening, added by the caller
    return made;
}

}  // namespace

// False leaves the request to other handlers. True means it was answered here, even if only with a
// 404 for an unknown address under these prefixes.
bool RoundsApi::Handle(const Request& request, Response& response) {
    const std::string& path = request.path;
    if (!path.starts_with("/api/teach/") && !path.starts_with("/api/board/") &&
        path != "/api/join") {
        return false;
    }
    // HEAD takes the GET routes, so no route has to name it.
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    Guarded([&] { Route(request, response, method); }, response);
    return true;
}

void RoundsApi::Route(const Request& request, Response& response, const std::string& method) {
    const std::string& path = request.path;
    if (path == "/api/join" && method == "POST") {
        return Join(request, response);
    }
    if (path == "/api/teach/login" && method == "POST") {
        return TeacherLogin(request, response);
    }
    if (path.starts_with("/api/board/") && method == "GET") {
        const auto board = RoundPath(path.substr(std::string("/api/board/").size()));
        const auto round = board ? m_storage.FindRound(board->first) : std::nullopt;
        // An unknown round, a malformed path and an unknown action get one and the same answer.
        if (!round || (board->second != "" && board->second != "qr.svg")) {
            return Refuse(response, 404, UnknownRound);
        }
        return board->second.empty() ? Board(request, response, *round)
                                     : BoardQr(request, response, *round);
    }
    // The slash at the end matters: "/api/teach/rounds" itself, which lists and creates, falls
    // through to the table below.
    if (path.starts_with("/api/teach/rounds/")) {
        const auto round = RoundPath(path.substr(std::string("/api/teach/rounds/").size()));
        if (!round) {
            return Refuse(response, 404, "no such address");
        }
        // The login is checked before the round is looked up, so a caller without one learns
        // nothing about which ids exist. When it fails, Teacher has already written the answer.
        if (const auto teacher = Teacher(request, response)) {
            TeacherRound(request, response, method, *teacher, {round->first, round->second});
        }
        return;
    }
    // The numbers only tie an entry to its case below: 0 is handled before the login check, 1 and
    // 2 have their own cases, and 3 is the default. A new route needs both an entry and a case, or
    // it would create a round.
    const std::map<std::pair<std::string, std::string>, int> teacherRoutes{
        {{"POST", "/api/teach/logout"}, 0},
        {{"GET", "/api/teach/session"}, 1},
        {{"GET", "/api/teach/rounds"}, 2},
        {{"POST", "/api/teach/rounds"}, 3},
    };
    const auto found = teacherRoutes.find({method, path});
    if (found == teacherRoutes.end()) {
        return Refuse(response, 404, "no such address");
    }
    // Ahead of the login check, so that logging out does not first demand a valid session.
    if (found->second == 0) {
        return m_sessions.End(request, response, Role::Teacher);
    }
    const auto teacher = Teacher(request, response);
    if (!teacher) {
        return;
    }
    switch (found->second) {
        case 1:
            return Answer(response, 200, json{{"name", *teacher}});
        case 2:
            return ListRounds(request, response, *teacher);
        default:
            return CreateRound(request, response, *teacher);
    }
}

// Gives the teacher's name, which TeacherLogin put in the session's contestantId. When it gives
// nothing the 401 is already in the response, and the caller must just return.
std::optional<std::string> RoundsApi::Teacher(const Request& request, Response& response) {
    const std::optional<Session> session = m_sessions.Find(request, Role::Teacher);
    if (!session || session->role != Role::Teacher) {
        Refuse(response, 401, "log in first");
        return std::nullopt;
    }
    return session->contestantId;
}

// An unknown teacher's code is checked against a stand-in hash, so that the answer's time
// does not tell a registered name from an unknown one.
std::string RoundsApi::StandInHash() {
    // Held while the hash is made, so that first logins arriving together wait for one hash
    // instead of each making its own.
    std::lock_guard lock(m_standInMutex);
    if (m_standIn.empty()) {
        m_standIn = m_cpu.Run([] { return HashCode(RandomCode(), InteractiveLimits()); });
    }
    return m_standIn;
}

void RoundsApi::TeacherLogin(const Request& request, Response& response) {
    const auto fields = JsonFields(request.body, {"name", "code"});
    if (!fields) {
        return Refuse(response, 400,
                      "the body must be a JSON object with the texts \"name\" and \"code\"");
    }
    const std::string name = (*fields)["name"];
    // The "teacher:" prefix keeps these attempts apart from others counted under
    // LoginOf::Contestant, such as the "join:" ones. The callback holds its own copies of name and
    // code, so it does not depend on fields.
    CheckCodeWhenAllowed(
        m_limiter.Begin(LoginOf::Contestant, "teacher:" + name,
                        ClientAddress(request, m_settings.trustedProxies), m_clock()),
        response,
        [this, name, code = (*fields)["code"].get<std::string>()](Response& answer,
                                                                  LoginLimiter::Attempt& attempt) {
            const std::optional<std::string> hash = m_storage.TeacherCodeHash(name);
            const std::string against = hash ? *hash : StandInHash();
            const bool matches = m_cpu.Run([&] { return CodeMatches(against, code); });
            if (!hash || !matches) {
                return Refuse(answer, 401, "wrong name or code");
            }
            attempt.Succeeded();
            m_sessions.Start(answer, {Role::Teacher, name, 0});
            Answer(answer, 200, json{{"name", name}});
        });
}

void RoundsApi::Join(const Request& request, Response& response) {
    const auto fields = JsonFields(request.body, {"joinCode", "nickname"});
    if (!fields) {
        return Refuse(response, 400,
                      "the body must be a JSON object with the texts \"joinCode\" and "
                      "\"nickname\"");
    }
    const std::string typed = (*fields)["joinCode"];
    // Nothing when the text cannot be a join code. The attempt is then still counted, under the
    // text as typed, and JoinWith refuses it like an unknown code.
    const std::optional<std::string> code = TypedJoinCode(typed);
    // Counted per code as typed and address, so that a class behind one address typing
    // different codes wrong never locks itself out.
    CheckCodeWhenAllowed(
        m_limiter.Begin(LoginOf::Contestant, "join:" + code.value_or(typed),
                        ClientAddress(request, m_settings.trustedProxies), m_clock()),
        response,
        [this, code, nickname = (*fields)["nickname"].get<std::string>()](
            Response& answer, LoginLimiter::Attempt& attempt) {
            JoinWith(code, nickname, answer, attempt);
        });
}

void RoundsApi::JoinWith(const std::optional<std::string>& code, const std::string& typedNickname,
                         Response& response, LoginLimiter::Attempt& attempt) {
    const UnixTime now = m_clock();
    // Storage is not asked without a code. The closing second itself is already closed: a round
    // with closesAt 1000 can be joined at 999 but not at 1000.
    const std::optional<Round> round = code ? m_storage.RoundOfJoinCode(*code) : std::nullopt;
    // One answer for a code never made and a round closed: a code tells nothing more.
    if (!round || now >= round->closesAt) {
        return Refuse(response, 404, "no open round has this code");
    }
    // Marked as soon as the code proves right, so that a bad or taken nickname below does not make
    // the attempt a failed one.
    attempt.Succeeded();
    const std::optional<std::string> nickname = CleanNickname(typedNickname);
    if (!nickname) {
        return Refuse(response, 400,
                      "a nickname is 1 to 20 letters, digits, spaces, \"-\", \"_\" and \".\"");
    }
    // The random key identifies the student from here on: it goes into the session, and
    // FindStudent looks it up. The nickname is only for show and for telling students of one round
    // apart.
    const RoundStudent student{RandomCode(24), round->id, *nickname};
    try {
        // A taken nickname is learned from the insert itself, not from a lookup before it, which
        // would leave a gap for another student to take it.
        m_storage.AddStudent(student, NicknameKey(*nickname));
    } catch (const StorageRefusal&) {
        return Refuse(response, 409, "this nickname is taken in the round; choose another");
    }
    m_sessions.Start(response, {Role::Student, student.key, 0});
    Answer(response, 200, json{{"nickname", *nickname}, {"round", StudentRoundJson(*round)}});
}

void RoundsApi::StudentSession(const Session& session, Response& response) {
    const std::optional<RoundStudent> student = m_storage.FindStudent(session.contestantId);
    // Without a student the round stays empty too, so the one check below covers both and student
    // may be dereferenced after it.
    const std::optional<Round> round =
        student ? m_storage.FindRound(student->roundId) : std::nullopt;
    if (!round) {
        return Refuse(response, 401, "the round is gone; join again");
    }
    Answer(response, 200,
           json{{"kind", "round"},
                {"nickname", student->nickname},
                {"round", StudentRoundJson(*round)}});
}

void RoundsApi::StudentSubmissions(const Session& session, Response& response) {
    json list = json::array();
    for (const Submission& submission : m_storage.StudentSubmissions(session.contestantId)) {
        list.push_back(SubmissionJson(submission));
    }
    Answer(response, 200, list);
}

// Gives a student's submissions the same shape a caller can use without knowing about rounds:
// whose they are, how to find a repeated one, how to add one, and whether one may be added now.
// Nothing when the session's student no longer exists.
std::optional<SubmissionBook> RoundsApi::BookOf(const Session& session) {
    const std::optional<RoundStudent> student = m_storage.FindStudent(session.contestantId);
    if (!student) {
        return std::nullopt;
    }
    // Copied because the functions below outlive the local student. They also capture this, and
    // the book points at m_evaluated, so it must not outlive the RoundsApi.
    const std::string key = student->key;
    const std::string roundId = student->roundId;
    return SubmissionBook{
        student->nickname,
        [this, key](const std::string& idempotencyKey) {
            return m_storage.RoundSubmissionWithKey(key, idempotencyKey);
        },
        [this, key](UnixTime now, const std::string& bytes, const std::string& recordJson,
                    const std::string& idempotencyKey) {
            return m_storage.AddRoundSubmission(key, now, bytes, recordJson, idempotencyKey);
        },
        [this, roundId](UnixTime now) -> std::string {
            // Looked up on each call, so a round closed early or deleted after the book was made
            // takes no more. An empty text means that submitting is allowed.
            const std::optional<Round> round = m_storage.FindRound(roundId);
            return round && now < round->closesAt
                       ? ""
                       : "the round is closed; no more submissions are taken";
        },
        &m_evaluated};
}

std::string RoundsApi::PublicBase(const Request& request) const {
    // The scheme comes from the settings, since the server itself cannot see TLS that ends at a
    // proxy. The host is the one the request named, port included, so links lead back the way the
    // caller came.
    return std::string(m_settings.behindTls ? "https://" : "http://") +
           request.get_header_value("Host");
}

json RoundsApi::RoundJson(const Request& request, const Round& round) {
    // One storage call per round, so listing a teacher's rounds costs one for each of them.
    const RoundActivity activity = m_storage.ActivityOf(round.id);
    const std::string base = PublicBase(request);
    json out{{"id", round.id}, {"joinCode", round.joinCode}, {"name", round.name}};
    out["month"] = round.month ? json(*round.month) : json(nullptr);
    out["date"] = round.date ? json(*round.date) : json(nullptr);
    out["bestMixes"] = round.bestMixes;
    out["opensAt"] = IsoTimeText(round.opensAt);
    out["closesAt"] = IsoTimeText(round.closesAt);
    // The same rule as for joining and submitting: closed from closesAt on.
    out["open"] = m_clock() < round.closesAt;
    out["showBest"] = round.showBest;
    out["submitted"] = activity.submitted;
    out["joined"] = activity.joined;
    out["joinUrl"] = base + "/?join=" + round.joinCode;
    out["boardUrl"] = base + "/board/" + round.id;
    return out;
}

void RoundsApi::ListRounds(const Request& request, Response& response, const std::string& teacher) {
    json rounds = json::array();
    for (const Round& round : m_storage.RoundsOf(teacher)) {
        rounds.push_back(RoundJson(request, round));
    }
    Answer(response, 200, json{{"rounds", rounds}});
}

void RoundsApi::CreateRound(const Request& request, Response& response,
                            const std::string& teacher) {
    NewRound made = RoundOfRequest(request.body);
    // Must come before round is touched, as a failed request leaves closesAt unset or without
    // meaning.
    if (!made.error.empty()) {
        return Refuse(response, 400, made.error);
    }
    Round& round = made.round;
    round.teacher = teacher;
    round.opensAt = m_clock();
    // Turns the length into a time: opened at 1000000 for 45 minutes, 2700 becomes 1002700.
    round.closesAt += round.opensAt;
    // A join code of an earlier round, rarely drawn again, is drawn anew.
    for (int attempt = 0;; ++attempt) {
        // Both are drawn again on each try, as the refusal does not tell here which of them was
        // taken.
        round.id = RandomCode(16);
        round.joinCode = RandomJoinCode();
        try {
            m_storage.AddRound(round);
            break;
        } catch (const StorageRefusal&) {
            // The tenth refusal in a row ends the loop with an error, so a storage that refuses
            // for another reason cannot keep it running forever.
            if (attempt == 9) {
                throw StorageError("no free join code was found");
            }
        }
    }
    Answer(response, 201, RoundJson(request, round));
}

void RoundsApi::TeacherRound(const Request& request, Response& response, const std::string& method,
                             const std::string& teacher, const Path& path) {
    const std::optional<Round> round = m_storage.FindRound(path.roundId);
    // Stands before every action below, so none of them needs its own check of the owner. Another
    // teacher's round gets the same 404 as one that does not exist.
    if (!round || round->teacher != teacher) {
        return Refuse(response, 404, UnknownRound);
    }
    if (method == "DELETE" && path.action.empty()) {
        m_storage.DeleteRound(round->id);
        response.status = 204;
        return;
    }
    if (method == "POST" && (path.action == "close" || path.action == "show-best")) {
        if (path.action == "close") {
            m_storage.CloseRound(round->id, m_clock());
        } else if (!round->date) {
            return Refuse(response, 409,
                          "the best mixes are shown for a round of one fixed day only");
        } else {
            m_storage.ShowBest(round->id);
            // Searched from now on, so that the board that polls next may show them soon.
            if (round->month) {
                // Called to start the search; its answer is not needed here.
                m_bestMixes.Ready(*round->month, *round->date);
            }
        }
        return Answer(response, 200, RoundJson(request, *m_storage.FindRound(round->id)));
    }
    if (method == "GET" && path.action == "submissions") {
        return Submissions(response, *round);
    }
    if (method == "GET" && (path.action == "report.csv" || path.action == "report.html")) {
        return Report(request, response, *round, path.action == "report.html");
    }
    Refuse(response, 404, "no such address");
}

void RoundsApi::Submissions(Response& response, const Round& round) {
    std::map<std::string, std::vector<Submission>> byNickname;
    for (Submission& submission : m_storage.RoundSubmissions(round.id)) {
        // For a round's submissions contestantId holds the nickname, which is what ties them to
        // the students below.
        byNickname[submission.contestantId].push_back(std::move(submission));
    }
    json students = json::array();
    for (const RoundStudent& student : m_storage.StudentsOf(round.id)) {
        // Makes an empty list for a student who has submitted nothing, so that everyone who joined
        // is listed, with "latest" null.
        std::vector<Submission>& own = byNickname[student.nickname];
        json earlier = json::array();
        // Newest first, leaving out the last, which is "latest". With three submissions it adds
        // own[1], then own[0]; with one or none it adds nothing. This counts on storage giving
        // them oldest first.
        for (std::size_t i = own.size(); i-- > 1;) {
            earlier.push_back(EntryJson(own[i - 1]));
        }
        students.push_back({{"nickname", student.nickname},
                            {"latest", own.empty() ? json(nullptr) : EntryJson(own.back())},
                            {"earlier", earlier}});
    }
    Answer(response, 200, json{{"students", students}});
}

std::vector<jury::Record> RoundsApi::RankedRecords(const jury::Context& context,
                                                   const Round& round) {
    std::vector<jury::Record> records;
    for (const Submission& submission : m_storage.LatestRoundSubmissions(round.id)) {
        // Looked up by language as well as number, so a submission is evaluated once for each
        // language it is shown in.
        if (auto found = m_evaluated.Find(submission.number, context.LanguageIndex())) {
            records.push_back(std::move(*found));
            continue;
        }
        const std::string& nickname = submission.contestantId;
        // Evaluated from the stored bytes, with the nickname as the record's id and in place of a
        // file name.
        records.push_back(m_cpu.Run([&] {
            return jury::EvaluateResultsBytes(context, nickname + ".nrg", nickname,
                                              submission.bytes);
        }));
        // Kept before Rank sees the list, since a rank depends on the other records and must not
        // be reused with them changed.
        m_evaluated.Keep(submission.number, context.LanguageIndex(), records.back());
    }
    jury::Rank(records, jury::DefaultSortKeys());
    return records;
}

void RoundsApi::Report(const Request& request, Response& response, const Round& round, bool html) {
    const jury::Context& context = m_contextOf(request);
    const std::vector<jury::Record> records = RankedRecords(context, round);
    std::ostringstream out;
    // The page opens in the browser, while the CSV below is sent as an attachment to be saved.
    if (html) {
        jury::WriteHtml(out, records, context.Strings(), context.LanguageIndex());
        response.set_content(out.str(), "text/html; charset=utf-8");
        return;
    }
    jury::WriteCsv(out, records);
    response.set_header("Content-Disposition", "attachment; filename=\"round.csv\"");
    response.set_content(out.str(), "text/csv; charset=utf-8");
}

// Polled every second by a projector: a board that shows what it would be shown gets its
// mark alone, read from the database without ranking anyone.
void RoundsApi::Board(const Request& request, Response& response, const Round& round) {
    // Read once, so that the mark and the "open" field of one answer cannot disagree around the
    // closing second.
    const UnixTime now = m_clock();
    // Read before the ranking, so that a submission kept meanwhile makes the next mark differ.
    const RoundActivity activity = m_storage.ActivityOf(round.id);
    // Month and date are tested here because Ready and Of below dereference them.
    const bool showsBest = round.showBest && round.month && round.date;
    const bool bestReady = showsBest && m_bestMixes.Ready(*round.month, *round.date);
    const BoardMark mark(round, activity, now, bestReady);
    const std::string since = request.get_param_value("since");
    // The mark goes back whole, leader part included, so that the next poll can still tell a
    // change of leader. A first poll has no mark and always gets the full board.
    if (mark.Unchanged(since)) {
        return Answer(response, 200, json{{"mark", since}});
    }
    const jury::Context& context = m_contextOf(request);
    const std::vector<jury::Record> ranked = RankedRecords(context, round);
    const json top = BoardTop(ranked, context.Strings(), round);
    // The first row's nickname, or nothing when no one is ranked yet.
    const std::optional<std::string> leader =
        top.empty() ? std::nullopt : std::optional(top[0]["nickname"].get<std::string>());
    json board{{"mark", mark.With(leader)},
               {"name", round.name},
               {"joinCode", round.joinCode},
               {"joinUrl", PublicBase(request) + "/?join=" + round.joinCode},
               {"open", now < round.closesAt},
               {"closesAt", IsoTimeText(round.closesAt)},
               {"joined", activity.joined},
               {"submitted", activity.submitted},
               {"leader", leader ? json(*leader) : json(nullptr)},
               {"leaderChanged", BoardMark::LeaderChanged(since, leader)},
               {"top", top},
               {"best", nullptr}};
    if (bestReady) {
        // Even when the search is ready there may be nothing to show; "best" then stays null.
        if (std::optional<json> best =
                m_bestMixes.Of(*round.month, *round.date, context.Strings())) {
            board["best"] = std::move(*best);
        }
    }
    Answer(response, 200, board);
}

void RoundsApi::BoardQr(const Request& request, Response& response, const Round& round) {
    // Encodes the same address that the board gives as "joinUrl"; the two must stay alike.
    const std::optional<QrSymbol> symbol =
        QrSymbolOf(PublicBase(request) + "/?join=" + round.joinCode);
    if (!symbol) {
        return Refuse(response, 500, "the join address is too long for a QR code");
    }
    response.set_content(QrSvg(*symbol), "image/svg+xml");
}

}  // namespace powermix::server
