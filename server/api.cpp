// The server's routes. Every answer of the API is JSON with "error" for a refusal; no answer
// and no log line holds a code, a token or a request's body.
#include "api.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "iso_time.h"
#include "ranking.h"
#include "report.h"
#include "secrets.h"
#include "session_cookie.h"
#include "static_files.h"

namespace powermix::server {

namespace {

using json = nlohmann::ordered_json;

void Answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, const std::string& message) {
    Answer(response, status, json{{"error", message}});
}

// A handler whose database failure becomes 503 and whose other faults a plain 500, without
// their details reaching the caller.
template <typename Handler>
httplib::Server::Handler Guarded(Handler handler) {
    return [handler](const httplib::Request& request, httplib::Response& response) {
        try {
            handler(request, response);
        } catch (const StorageInDoubt& e) {
            std::cerr << "database: " << e.what() << '\n';
            Refuse(response, 503,
                   "the competition's database did not confirm whether this was stored; look at "
                   "your submissions before you send it again");
        } catch (const StorageError& e) {
            std::cerr << "database: " << e.what() << '\n';
            Refuse(response, 503,
                   "the competition's database is not available; nothing was stored, try again "
                   "later");
        } catch (const std::exception& e) {
            std::cerr << "fault: " << e.what() << '\n';
            Refuse(response, 500, "the server failed; nothing was stored");
        }
    };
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

std::string CookieValue(const httplib::Request& request, const std::string& name) {
    const std::string header = request.get_header_value("Cookie");
    std::istringstream cookies(header);
    std::string cookie;
    while (std::getline(cookies, cookie, ';')) {
        const auto start = cookie.find_first_not_of(' ');
        if (start != std::string::npos && cookie.compare(start, name.size() + 1, name + "=") == 0) {
            return cookie.substr(start + name.size() + 1);
        }
    }
    return "";
}

// A state-changing request is taken only from a page of this server: its Origin must be the
// scheme and Host the request came to. A browser sends Origin with every cross-site or
// non-GET request; a request without one did not come from a page we can trust.
bool OriginAllowed(const httplib::Request& request, bool behindTls) {
    const std::string origin = request.get_header_value("Origin");
    const std::string host = request.get_header_value("Host");
    if (origin.empty() || host.empty()) {
        return false;
    }
    return origin == "https://" + host || (!behindTls && origin == "http://" + host);
}

// The body's length as the request declares it; a length that is no number counts as too
// long.
std::uint64_t DeclaredLength(const httplib::Request& request) {
    if (!request.has_header("Content-Length")) {
        return 0;
    }
    const std::string text = request.get_header_value("Content-Length");
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    return error != std::errc() || end != text.data() + text.size() || text.empty()
               ? std::numeric_limits<std::uint64_t>::max()
               : length;
}

// The contestant's address for the login limits. Behind a reverse proxy on this machine every
// request comes from the proxy, which names the real address in X-Real-IP; from anywhere else
// that header could be forged and is ignored.
std::string ClientAddress(const httplib::Request& request, bool behindTls) {
    const bool fromProxy = request.remote_addr == "127.0.0.1" || request.remote_addr == "::1";
    if (behindTls && fromProxy && request.has_header("X-Real-IP")) {
        return request.get_header_value("X-Real-IP");
    }
    return request.remote_addr;
}

bool ChangesState(const httplib::Request& request) {
    return request.method != "GET" && request.method != "HEAD" && request.method != "OPTIONS";
}

// Whether the code of a login may be checked: not for an address that has failed too often
// (answered 429), and only after the wait of an ID that is being guessed from many addresses.
bool MayCheckCode(const LoginLimiter::Attempt& attempt, httplib::Response& response) {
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
      m_english(std::nullopt, 1),
      m_startMark(RandomToken().substr(0, 16)) {}

void Api::Register(httplib::Server& server) {
    server.set_payload_max_length(BodyLimit);
    // Refused before a byte of the body is read: a declared body over the limit, and a change
    // asked from another site.
    server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Content-Type-Options", "nosniff");
            response.set_header("X-Frame-Options", "DENY");
            response.set_header("Referrer-Policy", "same-origin");
            if (request.path.starts_with("/api/")) {
                response.set_header("Cache-Control", "no-store");
            }
            if (DeclaredLength(request) > BodyLimit) {
                response.set_header("Connection", "close");
                Refuse(response, 413, "the request is larger than 64 KiB");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (ChangesState(request) && !OriginAllowed(request, m_settings.behindTls)) {
                response.set_header("Connection", "close");
                Refuse(response, 403, "the request did not come from this server's page");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::cerr << request.remote_addr << ' ' << request.method << ' ' << request.path << ' '
                  << response.status << '\n';
    });
    auto bind = [this](auto method) {
        return Guarded(
            [this, method](const httplib::Request& request, httplib::Response& response) {
                (this->*method)(request, response);
            });
    };
    server.Post("/api/login", bind(&Api::Login));
    server.Post("/api/logout", bind(&Api::Logout));
    server.Get("/api/session", bind(&Api::Me));
    server.Post("/api/jury/logout", bind(&Api::JuryLogout));
    server.Get("/api/jury/session", bind(&Api::JurySession));
    server.Get("/api/competition", bind(&Api::CompetitionInfo));
    // The page's own file says "no competition"; served from here it names this one.
    server.Get("/competition.json", bind(&Api::CompetitionInfo));
    server.Post("/api/submissions", bind(&Api::Submit));
    server.Get("/api/submissions", bind(&Api::OwnSubmissions));
    server.Post("/api/jury/login", bind(&Api::JuryLogin));
    server.Get("/api/jury/ranking", bind(&Api::Ranking));
    server.Get("/api/jury/live", bind(&Api::LiveRanking));
    server.Get("/api/jury/report.csv", bind(&Api::ReportCsv));
    server.Get("/api/jury/report.html", bind(&Api::ReportHtml));
    server.Get("/api/.*", [](const httplib::Request&, httplib::Response& response) {
        Refuse(response, 404, "no such address");
    });
    if (m_settings.webDir) {
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            const auto file = FindStaticFile(*m_settings.webDir, request.path);
            if (!file) {
                response.status = 404;
                response.set_content("Not found\n", "text/plain; charset=utf-8");
                return;
            }
            response.set_content(file->bytes, file->contentType.c_str());
        });
    }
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

void Api::StartSession(httplib::Response& response, Session session) {
    const std::string token = RandomToken();
    const UnixTime now = m_clock();
    m_storage.RemoveExpiredSessions(now);
    session.expires = now + UnixTime(m_settings.sessionHours) * 3600;
    m_storage.AddSession(Sha256Hex(token), session);
    response.set_header("Set-Cookie",
                        SessionCookieHeader(session.role, token, m_settings.sessionHours * 3600,
                                            m_settings.behindTls));
}

void Api::Login(const httplib::Request& request, httplib::Response& response) {
    const auto fields = JsonFields(request.body, {"id", "code"});
    if (!fields) {
        Refuse(response, 400, "the body must be a JSON object with the texts \"id\" and \"code\"");
        return;
    }
    const std::string id = (*fields)["id"];
    LoginLimiter::Attempt attempt = m_limiter.Begin(
        LoginOf::Contestant, id, ClientAddress(request, m_settings.behindTls), m_clock());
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

void Api::JuryLogin(const httplib::Request& request, httplib::Response& response) {
    const auto fields = JsonFields(request.body, {"code"});
    if (!fields) {
        Refuse(response, 400, "the body must be a JSON object with the text \"code\"");
        return;
    }
    LoginLimiter::Attempt attempt =
        m_limiter.Begin(LoginOf::Jury, "", ClientAddress(request, m_settings.behindTls), m_clock());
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

void Api::Logout(const httplib::Request& request, httplib::Response& response) {
    EndSession(request, response, Role::Contestant);
}

void Api::JuryLogout(const httplib::Request& request, httplib::Response& response) {
    EndSession(request, response, Role::Jury);
}

void Api::EndSession(const httplib::Request& request, httplib::Response& response, Role role) {
    const std::string token = CookieValue(request, SessionCookieName(role));
    if (!token.empty()) {
        m_storage.RemoveSession(Sha256Hex(token));
    }
    response.set_header("Set-Cookie", ClearedSessionCookieHeader(role, m_settings.behindTls));
    response.status = 204;
}

std::optional<Session> Api::SessionOf(const httplib::Request& request, Role role) {
    const std::string token = CookieValue(request, SessionCookieName(role));
    if (token.size() != 64) {
        return std::nullopt;
    }
    return m_storage.FindSession(Sha256Hex(token), m_clock());
}

std::optional<Api::Caller> Api::Authorise(const httplib::Request& request,
                                          httplib::Response& response, Role role) {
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

void Api::Me(const httplib::Request& request, httplib::Response& response) {
    if (const auto caller = Authorise(request, response, Role::Contestant)) {
        Answer(response, 200, json{{"role", "contestant"}, {"id", caller->session.contestantId}});
    }
}

void Api::JurySession(const httplib::Request& request, httplib::Response& response) {
    if (Authorise(request, response, Role::Jury)) {
        Answer(response, 200, json{{"role", "jury"}});
    }
}

void Api::CompetitionInfo(const httplib::Request&, httplib::Response& response) {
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

const jury::Context& Api::ContextFor(const httplib::Request& request) const {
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

void Api::Submit(const httplib::Request& request, httplib::Response& response) {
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
    {
        // The ranking's record of it in this language, made already.
        std::lock_guard lock(m_evaluatedMutex);
        m_evaluated.emplace(std::pair(submission.number, context.LanguageIndex()), record);
    }
    ++m_submissionsKept;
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

void Api::OwnSubmissions(const httplib::Request& request, httplib::Response& response) {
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
        {
            std::lock_guard lock(m_evaluatedMutex);
            if (const auto found =
                    m_evaluated.find(std::pair(submission.number, context.LanguageIndex()));
                found != m_evaluated.end()) {
                records.push_back(found->second);
                continue;
            }
        }
        records.push_back(Evaluate(context, submission.contestantId, submission.bytes));
        std::lock_guard lock(m_evaluatedMutex);
        m_evaluated.emplace(std::pair(submission.number, context.LanguageIndex()), records.back());
    }
    jury::Rank(records, jury::DefaultSortKeys());
    return records;
}

void Api::Ranking(const httplib::Request& request, httplib::Response& response) {
    if (Authorise(request, response, Role::Jury)) {
        response.set_content(jury::RecordsJsonText(RankedRecords(JuryContext())),
                             "application/json");
    }
}

void Api::ReportCsv(const httplib::Request& request, httplib::Response& response) {
    if (Authorise(request, response, Role::Jury)) {
        std::ostringstream csv;
        jury::WriteCsv(csv, RankedRecords(JuryContext()));
        response.set_header("Content-Disposition", "attachment; filename=\"ranking.csv\"");
        response.set_content(csv.str(), "text/csv; charset=utf-8");
    }
}

void Api::ReportHtml(const httplib::Request& request, httplib::Response& response) {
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
void Api::LiveRanking(const httplib::Request& request, httplib::Response& response) {
    if (!Authorise(request, response, Role::Jury)) {
        return;
    }
    // Read before the ranking, so that a submission kept meanwhile makes the next mark differ.
    const std::string mark = m_startMark + "-" + std::to_string(m_submissionsKept.load());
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
            shown[name] = jury::ShownFigure(record, key);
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
