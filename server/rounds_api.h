// The routes of rounds in class: the teacher's login and rounds, a student's join, the board
// and its QR code. A round's student then plays through the page's own routes as a contestant
// does, with the book of submissions this gives.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "api_answers.h"
#include "api_settings.h"
#include "cpu_gate.h"
#include "day_best_mixes.h"
#include "evaluate.h"
#include "evaluation_cache.h"
#include "http_message.h"
#include "login_limiter.h"
#include "session_keeper.h"
#include "storage.h"
#include "submission_book.h"

namespace powermix::server {

/// The most minutes a round stays open, and how long it stays open unless the teacher says.
constexpr int LongestRoundMinutes = 600;
constexpr int DefaultRoundMinutes = 45;
/// The most characters of a round's and a teacher's name.
constexpr int RoundNameLength = 60;

class RoundsApi {
  public:
    using Clock = std::function<UnixTime()>;
    /// The jury's texts for a request (its "lang", else the server's language).
    using ContextOf = std::function<const jury::Context&(const Request&)>;

    RoundsApi(Storage& storage, const ApiSettings& settings, Clock clock, SessionKeeper& sessions,
              LoginLimiter& limiter, CpuGate& cpu, ContextOf contextOf)
        : m_storage(storage),
          m_settings(settings),
          m_clock(std::move(clock)),
          m_sessions(sessions),
          m_limiter(limiter),
          m_cpu(cpu),
          m_contextOf(std::move(contextOf)) {}

    /// Answers a request when its path is one of the rounds' (true), else leaves it (false).
    bool Handle(const Request& request, Response& response);

    /// `GET /api/session` of a round's student.
    void StudentSession(const Session& session, Response& response);
    /// `GET /api/submissions` of a round's student.
    void StudentSubmissions(const Session& session, Response& response);
    /// Where a round's student's submissions go; nothing when the student is gone.
    std::optional<SubmissionBook> BookOf(const Session& session);

  private:
    struct Path {
        std::string roundId;
        std::string action;  ///< after the round's id: "", "close", "qr.svg", …
    };
    void Route(const Request& request, Response& response, const std::string& method);
    void TeacherLogin(const Request& request, Response& response);
    void Join(const Request& request, Response& response);
    /// A join whose code may be checked: the round of the code, then the nickname.
    void JoinWith(const std::optional<std::string>& code, const std::string& typedNickname,
                  Response& response, LoginLimiter::Attempt& attempt);
    void CreateRound(const Request& request, Response& response, const std::string& teacher);
    void ListRounds(const Request& request, Response& response, const std::string& teacher);
    void TeacherRound(const Request& request, Response& response, const std::string& method,
                      const std::string& teacher, const Path& path);
    void Submissions(Response& response, const Round& round);
    void Report(const Request& request, Response& response, const Round& round, bool html);
    void Board(const Request& request, Response& response, const Round& round);
    void BoardQr(const Request& request, Response& response, const Round& round);

    /// The teacher of the request's session, or nothing with 401 answered.
    std::optional<std::string> Teacher(const Request& request, Response& response);
    /// "https://host" or "http://host" as the request reached the server.
    std::string PublicBase(const Request& request) const;
    /// The round as the teacher's page reads it.
    json RoundJson(const Request& request, const Round& round);
    /// The latest submission of each student, evaluated in `context`'s texts and ranked.
    std::vector<jury::Record> RankedRecords(const jury::Context& context, const Round& round);
    std::string StandInHash();

    Storage& m_storage;
    const ApiSettings& m_settings;
    Clock m_clock;
    SessionKeeper& m_sessions;
    LoginLimiter& m_limiter;
    CpuGate& m_cpu;
    ContextOf m_contextOf;
    EvaluationCache m_evaluated;
    DayBestMixes m_bestMixes{m_cpu, m_settings.bestMixConfig};
    std::mutex m_standInMutex;
    std::string m_standIn;
};

}  // namespace powermix::server
