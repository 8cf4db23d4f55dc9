// The checks of a request's head, case by case, without a server.
#include <gtest/gtest.h>

#include <limits>

#include "request_guards.h"
#include "server_log.h"

namespace powermix::server {
namespace {

Request Head(std::vector<std::pair<std::string, std::string>> headers, std::string method = "POST",
             std::string peer = "192.0.2.10") {
    Request request;
    request.method = std::move(method);
    request.headers = std::move(headers);
    request.remote_addr = std::move(peer);
    return request;
}

// The permitted names are bare, so a match needs the port and the brackets taken off first:
// "[::1]:8080" is compared as "::1". The whole name has to match, since a comparison of beginnings
// alone would let the sixth case through. A bracket that is never closed is refused.
TEST(RequestGuards, HostMustBeAPublicName) {
    const std::vector<std::string> names = {"contest.school.example", "127.0.0.1", "::1"};
    const struct {
        const char* host;
        bool allowed;
    } cases[] = {
        {"contest.school.example", true},
        {"Contest.School.Example:8443", true},  // names in any letter case, with a port
        {"127.0.0.1:8080", true},
        {"[::1]:8080", true},
        {"attacker.example", false},  // a rebinding page sends its own name
        {"contest.school.example.attacker.example", false},
        {"", false},
        {"[::1", false},
    };
    // EXPECT lets the remaining rows run after one fails, and the streamed host tells which row it
    // was.
    for (const auto& c : cases) {
        EXPECT_EQ(HostAllowed(Head({{"Host", c.host}}), names), c.allowed) << c.host;
    }
    EXPECT_FALSE(HostAllowed(Head({}), names)) << "no Host at all";
}

// The origin's host and port must equal the Host header. The flag only narrows the scheme: with it
// set https alone passes, without it both http and https do.
TEST(RequestGuards, OriginMustBeThePageOfTheHostAsked) {
    const struct {
        const char* origin;
        const char* host;
        bool behindTls;
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1:8080", "127.0.0.1:8080", false, true},
        {"https://contest.example", "contest.example", true, true},
        {"http://contest.example", "contest.example", true, false},  // https only behind TLS
        {"https://contest.example", "contest.example", false, true},
        {"http://other.example", "contest.example", false, false},
        {"", "contest.example", false, false},
        {"http://contest.example", "", false, false},
        {"null", "contest.example", false, false},
    };
    for (const auto& c : cases) {
        Request request = Head({{"Host", c.host}});
        // An empty origin in the table stands for a request without the header, whereas an empty
        // host is sent as an empty Host header.
        if (*c.origin) {
            request.headers.emplace_back("Origin", c.origin);
        }
        EXPECT_EQ(OriginAllowed(request, c.behindTls), c.allowed) << c.origin << " " << c.host;
    }
    EXPECT_FALSE(ChangesState(Head({}, "GET")));
    EXPECT_FALSE(ChangesState(Head({}, "HEAD")));
    EXPECT_TRUE(ChangesState(Head({}, "POST")));
    EXPECT_TRUE(ChangesState(Head({}, "DELETE")));
}

// The largest 64-bit value serves as the answer for unreadable lengths because it exceeds any
// smaller limit, so a caller needs no separate error path. The entire text must be digits: "12abc"
// does not count as 12, nor " 12", and a number too big for 64 bits does not wrap round.
TEST(RequestGuards, DeclaredLengthThatIsNoNumberCountsAsTooLong) {
    constexpr auto TooLong = std::numeric_limits<std::uint64_t>::max();
    const struct {
        const char* length;
        std::uint64_t declared;
    } cases[] = {
        {"0", 0},           {"65536", 65536},
        {"65537", 65537},   {"", TooLong},
        {"12abc", TooLong}, {"-1", TooLong},
        {" 12", TooLong},   {"99999999999999999999999", TooLong},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeclaredLength(Head({{"Content-Length", c.length}})), c.declared) << c.length;
    }
    // A missing header declares no body and gives 0, unlike a header that is present but empty.
    EXPECT_EQ(DeclaredLength(Head({})), 0u);
}

// A plain substring search would fail here: "xpowermix_session" ends with the name and
// "powermix_session_old" begins with it. A missing cookie and an empty one both give "", so
// callers cannot tell them apart.
TEST(RequestGuards, CookieValueIsFoundByItsWholeName) {
    const struct {
        const char* header;
        const char* value;
    } cases[] = {
        {"powermix_session=abc", "abc"},
        {"a=1; powermix_session=abc; b=2", "abc"},
        {"xpowermix_session=abc", ""},
        {"powermix_session_old=abc", ""},
        {"", ""},
        {"powermix_session=", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CookieValue(Head({{"Cookie", c.header}}), "powermix_session"), c.value)
            << c.header;
    }
}

// A forged proxy header from any other peer must not move the login limits onto a victim.
TEST(RequestGuards, ProxyHeadersAreBelievedOnlyFromTrustedPeers) {
    const std::vector<std::string> proxies = {"127.0.0.1"};
    const struct {
        const char* peer;
        std::vector<std::pair<std::string, std::string>> headers;
        const char* address;
    } cases[] = {
        {"127.0.0.1", {{"X-Real-IP", "198.51.100.7"}}, "198.51.100.7"},
        {"127.0.0.1", {{"X-Forwarded-For", "203.0.113.9, 198.51.100.7"}}, "198.51.100.7"},
        {"127.0.0.1", {{"X-Real-IP", "not an address"}}, "127.0.0.1"},
        {"127.0.0.1", {}, "127.0.0.1"},
        {"192.0.2.10", {{"X-Real-IP", "198.51.100.7"}}, "192.0.2.10"},
        {"192.0.2.10", {{"X-Forwarded-For", "198.51.100.7"}}, "192.0.2.10"},
        {"::1", {{"X-Real-IP", "198.51.100.7"}}, "::1"},  // not named as trusted
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClientAddress(Head(c.headers, "POST", c.peer), proxies), c.address) << c.peer;
    }
    // With an empty list no peer is trusted, not even loopback.
    EXPECT_EQ(ClientAddress(Head({{"X-Real-IP", "198.51.100.7"}}, "POST", "127.0.0.1"), {}),
              "127.0.0.1");
}

// Escaping goes byte by byte into two upper-case hex digits, so the two UTF-8 bytes C3 A1 become
// "%C3%A1". The percent sign is escaped too; otherwise a literal "%0A" in a path would look the
// same as an escaped newline.
TEST(ServerLog, AClientsTextCannotStartALine) {
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"/api/login", "/api/login"},
        {"/x\n6.6.6.6 POST /api/jury/login 200", "/x%0A6.6.6.6%20POST%20/api/jury/login%20200"},
        {"/a\rb\tc\x7f", "/a%0Db%09c%7F"},
        {"/100%", "/100%25"},
        {"/\xc3\xa1", "/%C3%A1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapedForLog(c.text), c.logged);
    }
}

}  // namespace
}  // namespace powermix::server
