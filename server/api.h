// The server's routes: the contestants' login and submissions, the jury's login, ranking and
// reports, and the page's files. Each handler parses, checks and calls the jury's libraries.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "code_check.h"
#include "cpu_gate.h"
#include "evaluate.h"
#include "login_limiter.h"
#include "storage.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace powermix::server {

/// The largest request body taken: a results file is a few kilobytes.
constexpr std::size_t BodyLimit = 64 * 1024;

struct ApiSettings {
    bool behindTls = false;  ///< cookies are marked Secure and only https origins are taken
    int sessionHours = 12;
    int languageIndex = 0;  ///< the texts of the records when a request names none
    std::optional<std::string> webDir;
    LoginLimits loginLimits = {};
};

class Api {
  public:
    using Clock = std::function<UnixTime()>;

    Api(Storage& storage, ApiSettings settings, Clock clock);
    /// Adds the routes, the checks made before any body is read, and the request log.
    void Register(httplib::Server& server);

  private:
    struct Caller {
        std::string tokenSha256;
        Session session;
    };

    void Login(const httplib::Request& request, httplib::Response& response);
    void JuryLogin(const httplib::Request& request, httplib::Response& response);
    void Logout(const httplib::Request& request, httplib::Response& response);
    void JuryLogout(const httplib::Request& request, httplib::Response& response);
    void Me(const httplib::Request& request, httplib::Response& response);
    void JurySession(const httplib::Request& request, httplib::Response& response);
    void CompetitionInfo(const httplib::Request& request, httplib::Response& response);
    void Submit(const httplib::Request& request, httplib::Response& response);
    void OwnSubmissions(const httplib::Request& request, httplib::Response& response);
    void Ranking(const httplib::Request& request, httplib::Response& response);
    void ReportCsv(const httplib::Request& request, httplib::Response& response);
    void ReportHtml(const httplib::Request& request, httplib::Response& response);
    void LiveRanking(const httplib::Request& request, httplib::Response& response);

    /// The caller's session of `role`, or nothing with 401 (or 403 for a session of the other
    /// role) answered.
    std::optional<Caller> Authorise(const httplib::Request& request, httplib::Response& response,
                                    Role role);
    /// The live session in the request's cookie of `role`.
    std::optional<Session> SessionOf(const httplib::Request& request, Role role);
    void StartSession(httplib::Response& response, Session session);
    void EndSession(const httplib::Request& request, httplib::Response& response, Role role);
    Submission KeptAfterAll(const std::string& id, const std::string& key);
    /// The latest submission of each contestant before the deadline, evaluated with the texts
    /// of `context` and ranked.
    std::vector<jury::Record> RankedRecords(const jury::Context& context);
    const jury::Context& ContextFor(const httplib::Request& request) const;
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
    LoginLimiter m_limiter{m_settings.loginLimits};
    std::optional<Competition> m_competition;
    std::mutex m_competitionMutex;
    CpuGate m_cpu;
    CodeCheck m_codes{m_storage, m_cpu};
    /// Records of evaluated submissions by number and language: a submission never changes.
    std::map<std::pair<std::int64_t, int>, jury::Record> m_evaluated;
    std::mutex m_evaluatedMutex;
    /// Changes with every submission kept, so that the jury's page asks for the ranking again
    /// only when it may differ; the server's own start mark keeps a restarted server's count
    /// apart from the last one's.
    std::string m_startMark;
    std::atomic<std::int64_t> m_submissionsKept{0};
};

}  // namespace powermix::server
