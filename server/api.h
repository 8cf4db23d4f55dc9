// The server's routes: the contestants' login and submissions, the jury's login, ranking and
// reports, and the page's files. Each handler parses, checks and calls the jury's libraries.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "code_check.h"
#include "cpu_gate.h"
#include "evaluate.h"
#include "evaluation_cache.h"
#include "http_message.h"
#include "login_limiter.h"
#include "storage.h"

namespace powermix::server {

/// The largest request body taken: a results file is a few kilobytes.
constexpr std::size_t BodyLimit = 64 * 1024;

struct ApiSettings {
    bool behindTls = false;  ///< cookies are marked Secure and only https origins are taken
    /// Peers whose X-Real-IP (or X-Forwarded-For) names the client's address.
    std::vector<std::string> trustedProxies;
    /// The names the server is reached by, as a request's Host gives them; another gets 421.
    std::vector<std::string> publicNames{"localhost", "127.0.0.1"};
    int sessionHours = 12;
    int languageIndex = 0;  ///< the texts of the records when a request names none
    std::optional<std::string> webDir;
    LoginLimits loginLimits = {};
    /// Where failed logins are counted; nothing: in this process.
    std::shared_ptr<FailureCounts> failureCounts;
};

class Api {
  public:
    using Clock = std::function<UnixTime()>;

    Api(Storage& storage, ApiSettings settings, Clock clock);
    /// The checks made of a request's head before any body is read; true when they answered.
    bool Screen(const Request& request, Response& response) const;
    /// Answers a request read whole by its route.
    void Handle(const Request& request, Response& response);

  private:
    using Route = void (Api::*)(const Request&, Response&);
    struct Caller {
        std::string tokenSha256;
        Session session;
    };

    void Login(const Request& request, Response& response);
    void JuryLogin(const Request& request, Response& response);
    void Logout(const Request& request, Response& response);
    void JuryLogout(const Request& request, Response& response);
    void Me(const Request& request, Response& response);
    void JurySession(const Request& request, Response& response);
    void CompetitionInfo(const Request& request, Response& response);
    void Submit(const Request& request, Response& response);
    void OwnSubmissions(const Request& request, Response& response);
    void Ranking(const Request& request, Response& response);
    void ReportCsv(const Request& request, Response& response);
    void ReportHtml(const Request& request, Response& response);
    void LiveRanking(const Request& request, Response& response);
    void StaticFile(const Request& request, Response& response);
    /// The route of a method and path; nothing for an unknown one.
    std::optional<Route> RouteOf(const Request& request) const;

    /// The caller's session of `role`, or nothing with 401 (or 403 for a session of the other
    /// role) answered.
    std::optional<Caller> Authorise(const Request& request, Response& response, Role role);
    /// The live session in the request's cookie of `role`.
    std::optional<Session> SessionOf(const Request& request, Role role);
    void StartSession(Response& response, Session session);
    void EndSession(const Request& request, Response& response, Role role);
    Submission KeptAfterAll(const std::string& id, const std::string& key);
    /// The latest submission of each contestant before the deadline, evaluated with the texts
    /// of `context` and ranked.
    std::vector<jury::Record> RankedRecords(const jury::Context& context);
    const jury::Context& ContextFor(const Request& request) const;
    const jury::Context& JuryContext() const;
    /// The jury's record of a contestant's file, made on a core of the gate.
    jury::Record Evaluate(const jury::Context& context, const std::string& id,
                          const std::string& bytes);
    Competition CurrentCompetition();

    Storage& m_storage;
    ApiSettings m_settings;
    Clock m_clock;
    jury::Context m_hungarian;
    jury::Context m_english;
    LoginLimiter m_limiter{m_settings.loginLimits, m_settings.failureCounts};
    std::optional<Competition> m_competition;
    std::mutex m_competitionMutex;
    CpuGate m_cpu;
    CodeCheck m_codes{m_storage, m_cpu};
    EvaluationCache m_evaluated;
};

}  // namespace powermix::server
