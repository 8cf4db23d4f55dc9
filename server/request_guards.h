// The checks a request passes before a route sees it, as pure functions of its head: the
// name it was sent to, the page it came from, its declared length, its cookies and the
// address it came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "http_message.h"

namespace powermix::server {

/// Whether the request's Host (without its port) is one of `publicNames`, in any letter
/// case. A page of another site that a rebinding name points here sends its own name.
bool HostAllowed(const Request& request, const std::vector<std::string>& publicNames);

/// Whether a request may change anything: its Origin must be the scheme and Host it came to
/// (only https behind TLS). A browser sends Origin with every cross-site or non-GET request; a
/// request without one did not come from a page we can trust.
bool OriginAllowed(const Request& request, bool behindTls);

bool ChangesState(const Request& request);

/// The body's length as the request declares it; a length that is no number counts as too
/// long.
std::uint64_t DeclaredLength(const Request& request);

/// The value of the cookie `name`, or "".
std::string CookieValue(const Request& request, const std::string& name);

/// The client's address for the login limits. A reverse proxy names it in X-Real-IP (or last
/// in X-Forwarded-For); that is believed only from a peer in `trustedProxies`, as anyone else
/// could forge it, and only when it is an address.
std::string ClientAddress(const Request& request, const std::vector<std::string>& trustedProxies);

/// Whether `text` is an IPv4 or IPv6 address as written, "192.0.2.7" or "::1".
bool IsAddressText(const std::string& text);

}  // namespace powermix::server
