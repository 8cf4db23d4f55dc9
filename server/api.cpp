// The server's routes. Every answer of the API is JSON with "error" for a refusal; no answer
// and no log line holds a code, a token or a request's body.
#include "api.h"

#include "api_answers.h"

#include <map>
#include <memory>
#include <sstream>

#include "iso_time.h"
#include "ranking.h"
#include "report.h"
#include "request_guards.h"
#include "static_files.h"

namespace powermix::server {

// The answer of the competition's routes on a server without one.
constexpr const char* RoundsOnly = "this server runs rounds only, no competition";

Api::Api(Storage& storage, ApiSettings settings, Clock clock)
    : m_storage(storage),
      m_settings(std::move(settings)),
      m_clock(std::move(clock)),
      m_hungarian(std::nullopt, 0),
      m_english(std::nullopt, 1) {}

// Refused before a byte of the body is read: a name this server is not, a declared body over
// the limit, and a change asked from another site.
bool Api::Screen(const Request& request, Response& response) const {
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("X-Frame-Options", "DENY");
    response.set_header("Referrer-Policy", "same-origin");
    if (request.path.starts_with("/api/")) {
        response.set_header("Cache-Control", "no-store");
    }
    if (!HostAllowed(request, m_settings.publicNames)) {
        response.set_header("Connection", "close");
        Refuse(response, 421, "this server is not reached by that name");
        return true;
    }
    if (DeclaredLength(request) > BodyLimit) {
        response.set_header("Connection", "close");
        Refuse(response, 413, "the request is larger than 64 KiB");
        return true;
    }
    if (ChangesState(request) && !OriginAllowed(request, m_settings.behindTls)) {
        response.set_header("Connection", "close");
        Refuse(response, 403, "the request did not come from this server's page");
        return true;
    }
    return false;
}

std::optional<Api::Route> Api::RouteOf(const Request& request) const {
    static const std::map<std::pair<std::string, std::string>, Route> routes{
        {{"POST", "/api/login"}, &Api::Login},
        {{"POST", "/api/logout"}, &Api::Logout},
        {{"GET", "/api/session"}, &Api::Me},
        {{"POST", "/api/jury/logout"}, &Api::JuryLogout},
        {{"GET", "/api/jury/session"}, &Api::JurySession},
        {{"GET", "/api/competition"}, &Api::CompetitionInfo},
        // The page's own file says "no competition"; served from here it names this one.
        {{"GET", "/competition.json"}, &Api::CompetitionInfo},
        {{"POST", "/api/submissions"}, &Api::Submit},
        {{"GET", "/api/submissions"}, &Api::OwnSubmissions},
        {{"POST", "/api/jury/login"}, &Api::JuryLogin},
        {{"GET", "/api/jury/ranking"}, &Api::Ranking},
        {{"GET", "/api/jury/live"}, &Api::LiveRanking},
        {{"GET", "/api/jury/report.csv"}, &Api::ReportCsv},
        {{"GET", "/api/jury/report.html"}, &Api::ReportHtml},
    };
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    if (const auto found = routes.find({method, request.path}); found != routes.end()) {
        return found->second;
    }
    if (method == "GET" && !request.path.starts_with("/api/") && m_settings.webDir) {
        return &Api::StaticFile;
    }
    return std::nullopt;
}

void Api::Handle(const Request& request, Response& response) {
    if (m_rounds.Handle(request, response)) {
        return;
    }
    const auto route = RouteOf(request);
    if (!route) {
        Refuse(response, 404, "no such address");
        return;
    }
    Guarded([&] { (this->*(*route))(request, response); }, response);
}

void Api::StaticFile(const Request& request, Response& response) {
    const auto file = FindStaticFile(*m_settings.webDir, request.path);
    if (!file) {
        response.status = 404;
        response.set_content("Not found\n", "text/plain; charset=utf-8");
        return;
    }
    response.set_content(file->bytes, file->contentType.c_str());
}

// Read once: nothing changes a competition after init.
std::optional<Competition> Api::CompetitionIfAny() {
    std::lock_guard lock(m_competitionMutex);
    if (!m_competition) {
        m_competition = m_storage.LoadCompetition();
    }
    return m_competition;
}

Competition Api::CurrentCompetition() {
    const std::optional<Competition> competition = CompetitionIfAny();
    if (!competition) {
        throw StorageError("the database holds no competition");
    }
    return *competition;
}

void Api::Login(const Request& request, Response& response) {
    if (!CompetitionIfAny()) {
        Refuse(response, 404, RoundsOnly);
        return;
    }
    const auto fields = JsonFields(request.body, {"id", "code"});
    if (!fields) {
        Refuse(response, 400, "the body must be a JSON object with the texts \"id\" and \"code\"");
        return;
    }
    const std::string id = (*fields)["id"];
    CheckCodeWhenAllowed(
        m_limiter.Begin(LoginOf::Contestant, id, ClientAddress(request, m_settings.trustedProxies),
                        m_clock()),
        response,
        [this, id, code = (*fields)["code"].get<std::string>()](Response& answer,
                                                                LoginLimiter::Attempt& attempt) {
            if (!m_codes.Matches(id, code)) {
                Refuse(answer, 401, "wrong ID or code");
                return;
            }
            attempt.Succeeded();
            m_sessions.Start(answer, {Role::Contestant, id, 0});
            Answer(answer, 200, json{{"role", "contestant"}, {"id", id}});
        });
}

void Api::JuryLogin(const Request& request, Response& response) {
    if (!CompetitionIfAny()) {
        Refuse(response, 404, RoundsOnly);
        return;
    }
    const auto fields = JsonFields(request.body, {"code"});
    if (!fields) {
        Refuse(response, 400, "the body must be a JSON object with the text \"code\"");
        return;
    }
    CheckCodeWhenAllowed(
        m_limiter.Begin(LoginOf::Jury, "", ClientAddress(request, m_settings.trustedProxies),
                        m_clock()),
        response,
        [this, code = (*fields)["code"].get<std::string>()](Response& answer,
                                                            LoginLimiter::Attempt& attempt) {
            if (!m_codes.JuryMatches(CurrentCompetition().juryCodeHash, code)) {
                Refuse(answer, 401, "wrong code");
                return;
            }
            attempt.Succeeded();
            m_sessions.Start(answer, {Role::Jury, "", 0});
            Answer(answer, 200, json{{"role", "jury"}});
        });
}

void Api::Logout(const Request& request, Response& response) {
    m_sessions.End(request, response, Role::Contestant);
}

void Api::JuryLogout(const Request& request, Response& response) {
    m_sessions.End(request, response, Role::Jury);
}

std::optional<Api::Caller> Api::Authorise(const Request& request, Response& response, Role role) {
    const std::optional<Session> session = m_sessions.Find(request, role);
    // A round's student plays with the contestant's cookie, as a contestant does.
    if (session &&
        (session->role == role || (role == Role::Contestant && session->role == Role::Student))) {
        return Caller{SessionKeeper::TokenHash(request, role), *session};
    }
    // A session of the other role in this browser: the wrong role, not a missing login.
    const Role other = role == Role::Jury ? Role::Contestant : Role::Jury;
    if (session || m_sessions.Find(request, other)) {
        Refuse(response, 403,
               role == Role::Jury ? "only the jury may see this" : "only a contestant may do this");
    } else {
        Refuse(response, 401, "log in first");
    }
    return std::nullopt;
}

void Api::Me(const Request& request, Response& response) {
    const auto caller = Authorise(request, response, Role::Contestant);
    if (!caller) {
        return;
    }
    if (caller->session.role == Role::Student) {
        m_rounds.StudentSession(caller->session, response);
        return;
    }
    Answer(
        response, 200,
        json{
            {"kind", "competition"}, {"role", "contestant"}, {"id", caller->session.contestantId}});
}

void Api::JurySession(const Request& request, Response& response) {
    if (Authorise(request, response, Role::Jury)) {
        Answer(response, 200, json{{"role", "jury"}});
    }
}

void Api::CompetitionInfo(const Request& /*request*/, Response& response) {
    const std::optional<Competition> found = CompetitionIfAny();
    if (!found) {
        // A server of rounds only: the page offers a student's join in place of a login.
        return Answer(response, 200, json{{"name", nullptr}, {"rounds", true}});
    }
    const Competition& competition = *found;
    json info{{"name", competition.name}, {"deadline", nullptr}};
    if (m_storage.HasTeachers()) {
        info["rounds"] = true;
    }
    if (competition.deadline) {
        info["deadline"] = IsoTimeText(*competition.deadline);
    }
    const CompetitionSettings& settings = competition.settings;
    const auto orNull = [](const auto& value) { return value ? json(*value) : json(nullptr); };
    info["fixed_date"] = orNull(settings.fixedDate);
    info["fixed_month"] = orNull(settings.fixedMonth);
    info["best_mix_allowed"] = orNull(settings.bestMixAllowed);
    Answer(response, 200, info);
}

const jury::Context& Api::ContextFor(const Request& request) const {
    const std::string lang = request.get_param_value("lang");
    const int index = lang == "en" ? 1 : lang == "hu" ? 0 : m_settings.languageIndex;
    return index == 1 ? m_english : m_hungarian;
}

const jury::Context& Api::JuryContext() const {
    return m_settings.languageIndex == 1 ? m_english : m_hungarian;
}

// The record is made under the name the ranking gives the contestant's latest file.
jury::Record Api::Evaluate(const jury::Context& context, const std::string& id,
                           const std::string& bytes) {
    return m_cpu.Run([&] { return jury::EvaluateResultsBytes(context, id + ".nrg", id, bytes); });
}

void Api::Submit(const Request& request, Response& response) {
    const auto caller = Authorise(request, response, Role::Contestant);
    if (!caller) {
        return;
    }
    if (caller->session.role != Role::Student) {
        SubmitTo(request, response, ContestantBook(caller->session.contestantId));
    } else if (const auto book = m_rounds.BookOf(caller->session)) {
        SubmitTo(request, response, *book);
    } else {
        Refuse(response, 401, "the round is gone; join again");
    }
}

SubmissionBook Api::ContestantBook(const std::string& id) {
    return {id, [this, id](const std::string& key) { return m_storage.SubmissionWithKey(id, key); },
            [this, id](UnixTime now, const std::string& bytes, const std::string& recordJson,
                       const std::string& key) {
                return m_storage.AddSubmission(id, now, bytes, recordJson, key);
            },
            [this](UnixTime now) -> std::string {
                const Competition competition = CurrentCompetition();
                return competition.deadline && now >= *competition.deadline
                           ? "the deadline has passed; no more submissions are taken"
                           : "";
            },
            &m_evaluated};
}

void Api::SubmitTo(const Request& request, Response& response, const SubmissionBook& book) {
    const std::string key = request.get_header_value("Idempotency-Key");
    if (!IsIdempotencyKey(key)) {
        Refuse(response, 400,
               "the Idempotency-Key must be up to 64 letters, digits, \"-\" and \"_\"");
        return;
    }
    // Sent again (the answer was lost, or the commit is in doubt): answered with what is kept.
    if (const auto kept = key.empty() ? std::nullopt : book.withKey(key)) {
        Answer(response, 201, SubmissionJson(*kept));
        return;
    }
    const UnixTime now = m_clock();
    if (const std::string refusal = book.refusal(now); !refusal.empty()) {
        Refuse(response, 409, refusal);
        return;
    }
    const jury::Context& context = ContextFor(request);
    const jury::Record record = Evaluate(context, book.name, request.body);
    if (record.internalFault) {
        // The server failed to judge the file (out of memory, say): the contestant is not to blame.
        Refuse(response, 500, "the server failed to judge the file; nothing was stored");
        return;
    }
    const std::string recordJson = jury::RecordJson(record).dump(
        -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (record.verdict == jury::Verdict::Unreadable) {
        // Kept, it would displace the contestant's last good file from the ranking.
        Answer(response, 422,
               json{{"error", "the file is no results file the jury can read; it was not kept"},
                    {"record", json::parse(recordJson)}});
        return;
    }
    Submission submission{0, book.name, now, request.body, recordJson};
    try {
        submission.number = book.add(now, request.body, recordJson, key);
    } catch (const StorageRefusal&) {
        // The same submission, sent again at once, was kept meanwhile by that request.
        Answer(response, 201, SubmissionJson(KeptAfterAll(book, key)));
        return;
    } catch (const StorageInDoubt&) {
        submission = KeptAfterAll(book, key);
    }
    // The ranking's record of it in this language, made already.
    book.evaluated->Keep(submission.number, context.LanguageIndex(), record);
    Answer(response, 201, SubmissionJson(submission));
}

// The submission kept under `key` when the database's answer to keeping it did not come or
// was a refusal; still in doubt (StorageInDoubt) when the database cannot say.
Submission Api::KeptAfterAll(const SubmissionBook& book, const std::string& key) {
    if (key.empty()) {
        throw StorageInDoubt("a submission without a key may be kept or not");
    }
    std::optional<Submission> kept;
    try {
        kept = book.withKey(key);
    } catch (const StorageError& e) {
        throw StorageInDoubt(e.what());
    }
    if (!kept) {
        throw StorageError("the submission was not kept");
    }
    return *kept;
}

void Api::OwnSubmissions(const Request& request, Response& response) {
    const auto caller = Authorise(request, response, Role::Contestant);
    if (!caller) {
        return;
    }
    if (caller->session.role == Role::Student) {
        m_rounds.StudentSubmissions(caller->session, response);
        return;
    }
    json list = json::array();
    for (const Submission& submission : m_storage.SubmissionsOf(caller->session.contestantId)) {
        list.push_back(SubmissionJson(submission));
    }
    Answer(response, 200, list);
}

std::vector<jury::Record> Api::RankedRecords(const jury::Context& context) {
    const Competition competition = CurrentCompetition();
    std::vector<jury::Record> records;
    for (const Submission& submission : m_storage.LatestSubmissions(competition.deadline)) {
        if (auto found = m_evaluated.Find(submission.number, context.LanguageIndex())) {
            records.push_back(std::move(*found));
            continue;
        }
        records.push_back(Evaluate(context, submission.contestantId, submission.bytes));
        m_evaluated.Keep(submission.number, context.LanguageIndex(), records.back());
    }
    jury::Rank(records, jury::DefaultSortKeys());
    return records;
}

void Api::Ranking(const Request& request, Response& response) {
    if (Authorise(request, response, Role::Jury)) {
        response.set_content(jury::RecordsJsonText(RankedRecords(JuryContext())),
                             "application/json");
    }
}

void Api::ReportCsv(const Request& request, Response& response) {
    if (Authorise(request, response, Role::Jury)) {
        std::ostringstream csv;
        jury::WriteCsv(csv, RankedRecords(JuryContext()));
        response.set_header("Content-Disposition", "attachment; filename=\"ranking.csv\"");
        response.set_content(csv.str(), "text/csv; charset=utf-8");
    }
}

void Api::ReportHtml(const Request& request, Response& response) {
    if (Authorise(request, response, Role::Jury)) {
        const jury::Context& context = JuryContext();
        std::ostringstream html;
        jury::WriteHtml(html, RankedRecords(context), context.Strings(), context.LanguageIndex());
        response.set_content(html.str(), "text/html; charset=utf-8");
    }
}

// The jury's page asks with the mark of the ranking it shows: the same mark is answered
// alone, a new one with the ranking and each figure, day and units as the tables show them
// (units in the language asked for).
void Api::LiveRanking(const Request& request, Response& response) {
    if (!Authorise(request, response, Role::Jury)) {
        return;
    }
    // Read before the ranking, so that a submission kept meanwhile makes the next mark differ;
    // kept in the database, so that every server over it answers the same mark.
    const std::string mark = std::to_string(m_storage.LiveMark(CompetitionMark));
    if (request.get_param_value("since") == mark) {
        Answer(response, 200, json{{"mark", mark}});
        return;
    }
    // The problems, units and days in the language of the jury's page.
    const jury::Context& context = ContextFor(request);
    const auto& strings = context.Strings();
    json records = json::array();
    for (const jury::Record& record : RankedRecords(context)) {
        json shown{{"day", jury::DayLabel(record)}, {"units", jury::UnitsLabel(record, strings)}};
        for (const auto& [name, key] : {std::pair{"relative_deviation", jury::SortKey::Deviation},
                                        std::pair{"co2_per_energy", jury::SortKey::Co2},
                                        std::pair{"unit_cost", jury::SortKey::Cost},
                                        std::pair{"export_import", jury::SortKey::Export}}) {
            shown[name] = jury::ShownFigure(record, key, strings);
        }
        json row = jury::RecordJson(record);
        row["shown"] = shown;
        records.push_back(row);
    }
    response.set_content(json{{"mark", mark}, {"records", records}}.dump(
                             -1, ' ', false, json::error_handler_t::replace),
                         "application/json");
}

}  // namespace powermix::server
