// The session cookies of a contestant (the API under /api) and of the jury (under /api/jury).
#include "session_cookie.h"

namespace powermix::server {

namespace {

const char* PathOf(Role role) {
    return role == Role::Jury ? "/api/jury" : "/api";
}

}  // namespace

const char* SessionCookieName(Role role) {
    return role == Role::Jury ? "powermix_jury" : "powermix_contestant";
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
