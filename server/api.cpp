// The server's routes. Every answer of the API is JSON with "error" for a refusal; no answer
// and no log line holds a code, a token or a request's body.
#include "api.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "iso_time.h"
#include "ranking.h"
#include "report.h"
#include "request_guards.h"
#include "secrets.h"
#include "server_log.h"
#include "session_cookie.h"
#include "static_files.h"

namespace powermix::server {

namespace {

using json = nlohmann::ordered_json;

void Answer(Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Refuse(Response& response, int status, const std::string& message) {
    Answer(response, status, json{{"error", message}});
}

// A route whose database failure becomes 503 and whose other faults a plain 500, without
// their details reaching the caller.
template <typename Route>
void Guarded(Route route, Response& response) {
    try {
        route();
    } catch (const StorageInDoubt& e) {
        WriteLogLine("database: " + EscapedForLog(e.what()));
        Refuse(response, 503,
               "the competition's database did not confirm whether this was stored; look at "
               "your submissions before you send it again");
    } catch (const StorageError& e) {
        WriteLogLine("database: " + EscapedForLog(e.what()));
        Refuse(response, 503,
               "the competition's database is not available; nothing was stored, try again "
               "later");
    } catch (const std::exception& e) {
        WriteLogLine("fault: " + EscapedForLog(e.what()));
        Refuse(response, 500, "the server failed; nothing was stored");
    }
}

// A JSON object with the given string fields, or nothing.
std::optional<json> JsonFields(const std::string& body, std::initializer_list<const char*> names) {
    const json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    for (const char* name : names) {
        if (!parsed.contains(name) || !parsed[name].is_string() ||
            parsed[name].get_ref<const std::string&>().size() > 256) {
            return std::nullopt;
        }
    }
    return parsed;
}

// Whether the code of a login may be checked: not for an address that has failed too often
// (answered 429), and only after the wait of an ID that is being guessed from many addresses.
bool MayCheckCode(const LoginLimiter::Attempt& attempt, Response& response) {
    if (!attempt.Allowed()) {
        response.set_header("Retry-After", "60");
        Refuse(response, 429, "too many failed logins; try again in a minute");
        return false;
    }
    std::this_thread::sleep_for(attempt.Delay());
    return true;
}

// The page's own name of a submission, so that one sent again is kept once: empty (none), or
// up to 64 letters, digits, "-" and "_".
bool IsIdempotencyKey(const std::string& key) {
    return key.size() <= 64 && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
           });
}

json SubmissionJson(const Submission& submission) {
    return {{"number", submission.number},
            {"received_at", IsoTimeText(submission.receivedAt)},
            {"record", json::parse(submission.recordJson, nullptr, false)}};
}

}  // namespace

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
Competition Api::CurrentCompetition() {
    std::lock_guard lock(m_competitionMutex);
    if (!m_competition) {
        m_competition = m_storage.LoadCompetition();
        if (!m_competition) {
            throw StorageError("the database holds no competition");
        }
    }
    return *m_competition;
}

void Api::StartSession(Response& response, Session session) {
    const std::string token = RandomToken();
    const UnixTime now = m_clock();
    m_storage.RemoveExpiredSessions(now);
    session.expires = now + UnixTime(m_settings.sessionHours) * 3600;
    m_storage.AddSession(Sha256Hex(token), session);
    response.set_header("Set-Cookie",
                        SessionCookieHeader(session.role, token, m_settings.sessionHours * 3600,
                                            m_settings.behindTls));
}

void Api::Login(const Request& request, Response& response) {
    const auto fields = JsonFields(request.body, {"id", "code"});
    if (!fields) {
        Refuse(response, 400, "the body must be a JSON object with the texts \"id\" and \"code\"");
        return;
    }
    const std::string id = (*fields)["id"];
    LoginLimiter::Attempt attempt = m_limiter.Begin(
        LoginOf::Contestant, id, ClientAddress(request, m_settings.trustedProxies), m_clock());
    if (!MayCheckCode(attempt, response)) {
        return;
    }
    if (!m_codes.Matches(id, (*fields)["code"])) {
        Refuse(response, 401, "wrong ID or code");
        return;
    }
    attempt.Succeeded();
    StartSession(response, {Role::Contestant, id, 0});
    Answer(response, 200, json{{"role", "contestant"}, {"id", id}});
}

void Api::JuryLogin(const Request& request, Response& response) {
    const auto fields = JsonFields(request.body, {"code"});
    if (!fields) {
        Refuse(response, 400, "the body must be a JSON object with the text \"code\"");
        return;
    }
    LoginLimiter::Attempt attempt = m_limiter.Begin(
        LoginOf::Jury, "", ClientAddress(request, m_settings.trustedProxies), m_clock());
    if (!MayCheckCode(attempt, response)) {
        return;
    }
    if (!m_codes.JuryMatches(CurrentCompetition().juryCodeHash, (*fields)["code"])) {
        Refuse(response, 401, "wrong code");
        return;
    }
    attempt.Succeeded();
    StartSession(response, {Role::Jury, "", 0});
    Answer(response, 200, json{{"role", "jury"}});
}

void Api::Logout(const Request& request, Response& response) {
    EndSession(request, response, Role::Contestant);
}

void Api::JuryLogout(const Request& request, Response& response) {
    EndSession(request, response, Role::Jury);
}

void Api::EndSession(const Request& request, Response& response, Role role) {
    const std::string token = CookieValue(request, SessionCookieName(role));
    if (!token.empty()) {
        m_storage.RemoveSession(Sha256Hex(token));
    }
    response.set_header("Set-Cookie", ClearedSessionCookieHeader(role, m_settings.behindTls));
    response.status = 204;
}

std::optional<Session> Api::SessionOf(const Request& request, Role role) {
    const std::string token = CookieValue(request, SessionCookieName(role));
    if (token.size() != 64) {
        return std::nullopt;
    }
    return m_storage.FindSession(Sha256Hex(token), m_clock());
}

std::optional<Api::Caller> Api::Authorise(const Request& request, Response& response, Role role) {
    const std::optional<Session> session = SessionOf(request, role);
    if (session && session->role == role) {
        return Caller{Sha256Hex(CookieValue(request, SessionCookieName(role))), *session};
    }
    // A session of the other role in this browser: the wrong role, not a missing login.
    const Role other = role == Role::Jury ? Role::Contestant : Role::Jury;
    if (session || SessionOf(request, other)) {
        Refuse(response, 403,
               role == Role::Jury ? "only the jury may see this" : "only a contestant may do this");
    } else {
        Refuse(response, 401, "log in first");
    }
    return std::nullopt;
}

void Api::Me(const Request& request, Response& response) {
    if (const auto caller = Authorise(request, response, Role::Contestant)) {
        Answer(response, 200, json{{"role", "contestant"}, {"id", caller->session.contestantId}});
    }
}

void Api::JurySession(const Request& request, Response& response) {
    if (Authorise(request, response, Role::Jury)) {
        Answer(response, 200, json{{"role", "jury"}});
    }
}

void Api::CompetitionInfo(const Request&, Response& response) {
    const Competition competition = CurrentCompetition();
    json info{{"name", competition.name}, {"deadline", nullptr}};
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
    const std::string& id = caller->session.contestantId;
    const std::string key = request.get_header_value("Idempotency-Key");
    if (!IsIdempotencyKey(key)) {
        Refuse(response, 400,
               "the Idempotency-Key must be up to 64 letters, digits, \"-\" and \"_\"");
        return;
    }
    // Sent again (the answer was lost, or the commit is in doubt): answered with what is kept.
    if (const auto kept = key.empty() ? std::nullopt : m_storage.SubmissionWithKey(id, key)) {
        Answer(response, 201, SubmissionJson(*kept));
        return;
    }
    const UnixTime now = m_clock();
    const Competition competition = CurrentCompetition();
    if (competition.deadline && now >= *competition.deadline) {
        Refuse(response, 409, "the deadline has passed; no more submissions are taken");
        return;
    }
    const jury::Context& context = ContextFor(request);
    const jury::Record record = Evaluate(context, id, request.body);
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
    Submission submission{0, id, now, request.body, recordJson};
    try {
        submission.number = m_storage.AddSubmission(id, now, request.body, recordJson, key);
    } catch (const StorageRefusal&) {
        // The same submission, sent again at once, was kept meanwhile by that request.
        Answer(response, 201, SubmissionJson(KeptAfterAll(id, key)));
        return;
    } catch (const StorageInDoubt&) {
        submission = KeptAfterAll(id, key);
    }
    // The ranking's record of it in this language, made already.
    m_evaluated.Keep(submission.number, context.LanguageIndex(), record);
    m_evaluated.CountSubmission();
    Answer(response, 201, SubmissionJson(submission));
}

// The submission kept under `key` when the database's answer to keeping it did not come or
// was a refusal; still in doubt (StorageInDoubt) when the database cannot say.
Submission Api::KeptAfterAll(const std::string& id, const std::string& key) {
    if (key.empty()) {
        throw StorageInDoubt("a submission without a key may be kept or not");
    }
    std::optional<Submission> kept;
    try {
        kept = m_storage.SubmissionWithKey(id, key);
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
    // Read before the ranking, so that a submission kept meanwhile makes the next mark differ.
    const std::string mark = m_evaluated.Mark();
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
