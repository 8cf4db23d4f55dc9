// The session cookies: a contestant's and the jury's have names and paths of their own, so one
// browser may hold both and a contestant's login never ends the jury's live page.
#pragma once

#include <string>

#include "storage.h"

namespace powermix::server {

/// The cookie's name of a role's session.
const char* SessionCookieName(Role role);

/// The Set-Cookie header of a new session: HttpOnly, SameSite=Strict, sent only to the role's
/// part of the API, Secure behind TLS.
std::string SessionCookieHeader(Role role, const std::string& token, int maxAgeSeconds,
                                bool secure);
/// The Set-Cookie header that makes the browser forget the role's session.
std::string ClearedSessionCookieHeader(Role role, bool secure);

}  // namespace powermix::server
