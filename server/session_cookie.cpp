// The session cookies of a contestant or a round's student (the API under /api), of the jury
// (under /api/jury) and of a teacher (under /api/teach).
#include "session_cookie.h"

namespace powermix::server {

namespace {

const char* PathOf(Role role) {
    return role == Role::Jury ? "/api/jury" : role == Role::Teacher ? "/api/teach" : "/api";
}

}  // namespace

const char* SessionCookieName(Role role) {
    // A round's student plays as a contestant does: the page knows one cookie.
    return role == Role::Jury      ? "powermix_jury"
           : role == Role::Teacher ? "powermix_teacher"
                                   : "powermix_contestant";
}

std::string SessionCookieHeader(Role role, const std::string& token, int maxAgeSeconds,
                                bool secure) {
    return std::string(SessionCookieName(role)) + "=" + token + "; Path=" + PathOf(role) +
           "; HttpOnly; SameSite=Strict; Max-Age=" + std::to_string(maxAgeSeconds) +
           (secure ? "; Secure" : "");
}

std::string ClearedSessionCookieHeader(Role role, bool secure) {
    return SessionCookieHeader(role, "", 0, secure);
}

}  // namespace powermix::server
