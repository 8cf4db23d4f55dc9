// The sessions of every role, kept in the database under the SHA-256 of their token, which
// only the browser's cookie holds.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "http_message.h"
#include "storage.h"

namespace powermix::server {

class SessionKeeper {
  public:
    using Clock = std::function<UnixTime()>;

    SessionKeeper(Storage& storage, int sessionHours, bool behindTls, Clock clock)
        : m_storage(storage),
          m_sessionHours(sessionHours),
          m_behindTls(behindTls),
          m_clock(std::move(clock)) {}

    /// Keeps a new session of `session`'s role and sets its cookie; the expired ones go.
    void Start(Response& response, Session session);
    /// Forgets the session of the request's cookie of `role` and clears the cookie (204).
    void End(const Request& request, Response& response, Role role);
    /// The live session of the request's cookie of `role` (a round's student comes with the
    /// contestant's cookie).
    std::optional<Session> Find(const Request& request, Role role);
    /// The hash under which the session of the request's cookie of `role` is kept.
    static std::string TokenHash(const Request& request, Role role);

  private:
    Storage& m_storage;
    int m_sessionHours;
    bool m_behindTls;
    Clock m_clock;
};

}  // namespace powermix::server
