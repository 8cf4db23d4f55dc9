// Fuzzing the server's request handlers in this process, as the HTTP core calls them: the
// guards of a request's head, then its route (logins, sessions and their cookies,
// submissions with their Idempotency-Key, the jury's ranking and reports, the page's files).
//
// An input is a request written as text:
//     METHOD PATH[?QUERY] [ADDRESS]
//     Name: value
//     ...
//     <empty line>
//     body
// In header values "$C" stands for the cookie token of a logged-in contestant (ID 12), "$J"
// for the jury's, so that the routes behind a login are reached as well.
//
// Every request gets an answer: no exception escapes, no server fault (500), no answer header
// with a line break, JSON that parses from the API, valid UTF-8 in the reports, the jury's
// data only for the jury's cookie, no cookie set by a refusal, and no file outside the page's
// folder.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "api.h"
#include "secrets.h"
#include "session_cookie.h"
#include "sqlite_storage.h"
#include "utf8.h"

using namespace powermix::server;

namespace {

void Require(bool promise) {
    if (!promise)
        std::abort();
}

constexpr const char* ContestantToken =
    "c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0";
constexpr const char* JuryToken =
    "1111111111111111111111111111111111111111111111111111111111111111";
// What a file beside the page's folder holds: no answer may carry it.
constexpr std::string_view OutsideSecret = "outside the page's folder";
constexpr UnixTime Start = 1'800'000'000;

// The competition in a SQLite file in memory-backed storage, with one contestant whose code
// costs the least Argon2id allows, and the page's folder with a link out of it.
struct World {
    std::filesystem::path folder;
    std::unique_ptr<Storage> storage;
    UnixTime now = Start;
    std::unique_ptr<Api> api;

    World() {
        const std::filesystem::path shm = "/dev/shm";
        folder =
            (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
            ("powermix_server_fuzz_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "web" / "js");
        std::ofstream(folder / "web" / "index.html") << "<!doctype html><title>page</title>";
        std::ofstream(folder / "web" / "jury.html") << "<!doctype html><title>jury</title>";
        std::ofstream(folder / "web" / "js" / "page.js") << "export {};";
        std::ofstream(folder / "secret.txt") << OutsideSecret;
        std::filesystem::create_symlink("../secret.txt", folder / "web" / "link.txt");

        InitSecrets();
        storage = OpenSqliteStorage((folder / "competition.db").string(), Access::Shared, true);
        storage->CreateCompetition({"Fuzz", std::nullopt, Sha256Hex("jury-code"), {}});
        storage->AddContestants({{"12", HashCode("code-12", HashLimits{1, 8192})}});
        ApiSettings settings;
        settings.trustedProxies = {"127.0.0.1"};
        settings.webDir = (folder / "web").string();
        settings.loginLimits.slowDelay = std::chrono::milliseconds(0);
        api = std::make_unique<Api>(*storage, settings, [this] { return now; });
    }
    ~World() { std::filesystem::remove_all(folder); }

    // The fixture's sessions again, after a request may have logged them out; a minute on, so
    // that the login limits start afresh.
    void NextRequest() {
        now += 61;
        for (const auto& [token, role, id] : {std::tuple{ContestantToken, Role::Contestant, "12"},
                                              std::tuple{JuryToken, Role::Jury, ""}}) {
            if (!storage->FindSession(Sha256Hex(token), now))
                storage->AddSession(Sha256Hex(token), {role, id, Start + 3'000'000'000});
        }
    }
};

std::string_view NextLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The HTTP core hands over C strings: nothing of a head holds a NUL.
std::string Head(std::string_view text) {
    std::string head(text);
    std::erase(head, '\0');
    return head;
}

std::string WithTokens(std::string value) {
    for (const auto& [mark, token] :
         {std::pair{"$C", ContestantToken}, std::pair{"$J", JuryToken}}) {
        for (std::size_t at = value.find(mark); at != std::string::npos; at = value.find(mark, at))
            value.replace(at, 2, token);
    }
    return value;
}

void TakeQuery(std::string_view query, Request& request) {
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        query.remove_prefix(end == std::string_view::npos ? query.size() : end + 1);
        const std::size_t equals = pair.find('=');
        request.params.emplace(Head(pair.substr(0, equals)), equals == std::string_view::npos
                                                                 ? ""
                                                                 : Head(pair.substr(equals + 1)));
    }
}

Request RequestOf(std::string_view text) {
    Request request;
    std::string_view first = NextLine(text);
    const std::size_t space = first.find(' ');
    request.method = Head(first.substr(0, space));
    first.remove_prefix(space == std::string_view::npos ? first.size() : space + 1);
    const std::size_t second = first.find(' ');
    const std::string_view target = first.substr(0, second);
    request.remote_addr =
        second == std::string_view::npos ? "127.0.0.1" : Head(Trimmed(first.substr(second + 1)));
    const std::size_t question = target.find('?');
    request.path = Head(target.substr(0, question));
    if (question != std::string_view::npos)
        TakeQuery(target.substr(question + 1), request);
    while (!text.empty()) {
        const std::string_view line = NextLine(text);
        if (Trimmed(line).empty())
            break;
        const std::size_t colon = line.find(':');
        request.headers.emplace_back(
            Head(Trimmed(line.substr(0, colon))),
            WithTokens(
                Head(colon == std::string_view::npos ? "" : Trimmed(line.substr(colon + 1)))));
    }
    request.body = std::string(text.substr(0, BodyLimit));
    return request;
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

void CheckAnswer(const Request& request, const Response& response) {
    Require(response.status >= 200 && response.status <= 599);
    Require(response.status != 500);  // a request of any bytes is never the server's fault
    bool setsCookie = false;
    for (const auto& [name, value] : response.headers) {
        Require(!name.empty() && !HasLineBreak(name) && !HasLineBreak(value));
        setsCookie = setsCookie || name == "Set-Cookie";
    }
    Require(!setsCookie || response.status < 300);
    Require(response.body.find(OutsideSecret) == std::string::npos);
    if (response.contentType == "application/json")
        Require(!nlohmann::json::parse(response.body, nullptr, false).is_discarded());
    if (response.contentType.find("charset=utf-8") != std::string::npos)
        Require(powermix::ValidUtf8(response.body) == response.body);
    // The jury's answers go to the jury's cookie alone.
    const bool juryData = request.path.starts_with("/api/jury/") &&
                          request.path != "/api/jury/login" && request.path != "/api/jury/logout";
    if (juryData && response.status < 300)
        Require(std::any_of(request.headers.begin(), request.headers.end(), [](const auto& header) {
            return header.second.find(JuryToken) != std::string::npos;
        }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    world.NextRequest();
    const Request request = RequestOf(std::string_view(reinterpret_cast<const char*>(data), size));
    Response response;
    try {
        if (!world.api->Screen(request, response))
            world.api->Handle(request, response);
    } catch (...) {
        Require(false);  // the core has nothing to answer with
    }
    CheckAnswer(request, response);
    return 0;
}
