// The server's routes: the contestants' login and submissions, the jury's login, ranking and
// reports, the rounds in class (RoundsApi), and the page's files. Each handler parses, checks and
// calls the jury's libraries.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "api_settings.h"
#include "code_check.h"
#include "cpu_gate.h"
#include "evaluate.h"
#include "evaluation_cache.h"
#include "http_message.h"
#include "login_limiter.h"
#include "rounds_api.h"
#include "session_keeper.h"
#include "storage.h"
#include "submission_book.h"

namespace powermix::server {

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

    /// The caller's session of `role` (for Role::Contestant a round's student as well), or
    /// nothing with 401 (or 403 for a session of the other role) answered.
    std::optional<Caller> Authorise(const Request& request, Response& response, Role role);
    /// The contestant's own book of submissions in the competition.
    SubmissionBook ContestantBook(const std::string& id);
    /// Takes a player's submission: judged at once, kept in `book` unless refused.
    void SubmitTo(const Request& request, Response& response, const SubmissionBook& book);
    Submission KeptAfterAll(const SubmissionBook& book, const std::string& key);
    /// The latest submission of each contestant before the deadline, evaluated with the texts
    /// of `context` and ranked.
    std::vector<jury::Record> RankedRecords(const jury::Context& context);
    const jury::Context& ContextFor(const Request& request) const;
    const jury::Context& JuryContext() const;
    /// The jury's record of a contestant's file, made on a core of the gate.
    jury::Record Evaluate(const jury::Context& context, const std::string& id,
                          const std::string& bytes);
    Competition CurrentCompetition();
    /// The competition when the database holds one (a server may serve rounds only).
    std::optional<Competition> CompetitionIfAny();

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
    SessionKeeper m_sessions{m_storage, m_settings.sessionHours, m_settings.behindTls, m_clock};
    RoundsApi m_rounds{
        m_storage,
        m_settings,
        m_clock,
        m_sessions,
        m_limiter,
        m_cpu,
        [this](const Request& request) -> const jury::Context& { return ContextFor(request); }};
};

}  // namespace powermix::server
