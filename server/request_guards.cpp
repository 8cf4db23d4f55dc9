// The checks of a request's head.
#include "request_guards.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>

namespace powermix::server {

namespace {

// Judges a request by its head alone, before its body matters: the Host it names, the Origin it
// came from, the length it declares, its cookies and its address. The checks share no state and
// may run in any order. Input that does not parse turns into an answer a caller can refuse or
// ignore: an unreadable length becomes the largest number, and a forwarded value that is no
// address gives way to the peer's own.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    return text;
}

// "name:port" → "name", "[::1]:port" → "::1".
std::string HostName(const std::string& host) {
    if (host.starts_with('[')) {
        const auto close = host.find(']');
        return close == std::string::npos ? host : host.substr(1, close - 1);
    }
    const auto colon = host.find(':');
    return host.substr(0, colon);
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

}  // namespace

bool IsAddressText(const std::string& text) {
    unsigned char bytes[16];
    return inet_pton(AF_INET, text.c_str(), bytes) == 1 ||
           inet_pton(AF_INET6, text.c_str(), bytes) == 1;
}

bool HostAllowed(const Request& request, const std::vector<std::string>& publicNames) {
    const std::string name = Lower(HostName(request.get_header_value("Host")));
    // A missing Host is refused even if the list holds an empty name.
    return !name.empty() && std::any_of(publicNames.begin(), publicNames.end(),
                                        [&](const std::string& n) { return Lower(n) == name; });
}

bool OriginAllowed(const Request& request, bool behindTls) {
    const std::string origin = request.get_header_value("Origin");
    const std::string host = request.get_header_value("Host");
    if (origin.empty() || host.empty()) {
        return false;
    }
    // Compared as whole texts, so the port counts: a request to "a:8080" needs an Origin ending in
    // "a:8080".
    return origin == "https://" + host || (!behindTls && origin == "http://" + host);
}

bool ChangesState(const Request& request) {
    return request.method != "GET" && request.method != "HEAD" && request.method != "OPTIONS";
}

std::uint64_t DeclaredLength(const Request& request) {
    if (!request.has_header("Content-Length")) {
        return 0;
    }
    const std::string text = request.get_header_value("Content-Length");
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // "12" gives 12. "12a" stops before the end and "-1" or a number over 64 bits is an error, so
    // these all become the maximum.
    return error != std::errc() || end != text.data() + text.size() || text.empty()
               ? std::numeric_limits<std::uint64_t>::max()
               : length;
}

std::string CookieValue(const Request& request, const std::string& name) {
    const std::string header = request.get_header_value("Cookie");
    std::istringstream cookies(header);
    std::string cookie;
    while (std::getline(cookies, cookie, ';')) {
        const auto start = cookie.find_first_not_of(' ');
        // Comparing the name together with its "=" keeps "sid" from matching "sid2=x".
        if (start != std::string::npos && cookie.compare(start, name.size() + 1, name + "=") == 0) {
            return cookie.substr(start + name.size() + 1);
        }
    }
    return "";
}

std::string ClientAddress(const Request& request, const std::vector<std::string>& trustedProxies) {
    if (std::find(trustedProxies.begin(), trustedProxies.end(), request.remote_addr) ==
        trustedProxies.end()) {
        return request.remote_addr;
    }
    std::string named = Trimmed(request.get_header_value("X-Real-IP"));
    if (named.empty()) {
        // Each proxy adds the address it was reached from at the end.
        const std::string chain = request.get_header_value("X-Forwarded-For");
        // "a, b" gives "b"; without a comma the whole text is taken.
        named =
            Trimmed(chain.substr(chain.rfind(',') == std::string::npos ? 0 : chain.rfind(',') + 1));
    }
    return IsAddressText(named) ? named : request.remote_addr;
}

}  // namespace powermix::server
