// Sessions: a random token in the cookie, its hash in the database.
#include "session_keeper.h"

#include "request_guards.h"
#include "secrets.h"
#include "session_cookie.h"

namespace powermix::server {

void SessionKeeper::Start(Response& response, Session session) {
    const std::string token = RandomToken();
    const UnixTime now = m_clock();
    m_storage.RemoveExpiredSessions(now);
    // The stored expiry and the cookie's Max-Age come from the same hours, so both end together: 8
    // hours give 28800 seconds in each.
    session.expires = now + UnixTime(m_sessionHours) * 3600;
    m_storage.AddSession(Sha256Hex(token), session);
    response.set_header(
        "Set-Cookie", SessionCookieHeader(session.role, token, m_sessionHours * 3600, m_behindTls));
}

void SessionKeeper::End(const Request& request, Response& response, Role role) {
    const std::string token = CookieValue(request, SessionCookieName(role));
    // Without a cookie there is nothing to remove, yet the answer is still a cleared cookie and
    // 204, so logging out twice works.
    if (!token.empty()) {
        m_storage.RemoveSession(Sha256Hex(token));
    }
    response.set_header("Set-Cookie", ClearedSessionCookieHeader(role, m_behindTls));
    response.status = 204;
}

std::optional<Session> SessionKeeper::Find(const Request& request, Role role) {
    const std::string token = CookieValue(request, SessionCookieName(role));
    // RandomToken gives exactly 64 digits, so a value of another length cannot be a session and
    // costs no database query.
    if (token.size() != 64) {
        return std::nullopt;
    }
    return m_storage.FindSession(Sha256Hex(token), m_clock());
}

std::string SessionKeeper::TokenHash(const Request& request, Role role) {
    // Nothing is looked up here, so a hash returned does not mean that a live session exists.
    return Sha256Hex(CookieValue(request, SessionCookieName(role)));
}

}  // namespace powermix::server
