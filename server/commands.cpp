// powermix-server's commands. Each checks its arguments before the database is touched, so a
// bad one changes nothing.
#include "commands.h"

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <thread>

#include "api.h"
#include "contestant_sheet.h"
#include "http_core.h"
#include "iso_time.h"
#include "nickname.h"
#include "postgres_failure_counts.h"
#include "private_file.h"
#include "request_guards.h"
#include "round_housekeeping.h"
#include "rounds_api.h"
#include "secrets.h"
#include "static_files.h"
#include "storage.h"
#include "table_day.h"

namespace powermix::server {

namespace {

// Carries out the four commands from the parsed options. The helpers each check or derive one
// value and throw UsageError for a bad one, so the commands read as a list of steps. Init,
// AddContestants and AddTeacher make their codes in memory, hand the storage only hashes, and
// print a code after the storing call has returned, so a throw on the way prints none. Serve opens
// the storage under the server lock and keeps it for as long as the housekeeper, the Api and the
// HttpCore that work on it.
bool IsContestantId(const std::string& id) {
    return !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-' || c == '_';
    });
}

// The day every contestant plays, when fixed: a date of the month's tables.
CompetitionSettings SettingsOf(const CommandOptions& o) {
    CompetitionSettings settings;
    // True when just one of the two is given, a date without its month or a month without a date.
    // With both empty, no day is fixed here and the defaults of CompetitionSettings stand.
    if (o.date.empty() != o.month.empty()) {
        throw UsageError("--date and --month fix the day together: give both or neither");
    }
    if (!o.date.empty()) {
        if (!IsDayOfTables(o.month, o.date)) {
            throw UsageError("--date: " + o.date + " is not a day of the " + o.month + " tables");
        }
        settings.fixedDate = o.date;
        settings.fixedMonth = o.month;
    }
    if (!o.bestMixAllowed.empty()) {
        settings.bestMixAllowed = o.bestMixAllowed == "yes";
    }
    return settings;
}

// The SHA-256 of a jury code the organiser chose, in lowercase.
std::string ChosenJuryCodeHash(const std::string& given) {
    std::string hash = given;
    // Only A to F are changed ('C' is 2 past 'A', so it becomes 'c'). Everything else passes as it
    // is, for the check below to refuse.
    std::transform(hash.begin(), hash.end(), hash.begin(),
                   [](char c) { return c >= 'A' && c <= 'F' ? char(c - 'A' + 'a') : c; });
    if (hash.size() != 64 || hash.find_first_not_of("0123456789abcdef") != std::string::npos) {
        throw UsageError(
            "--jury-code-sha256: not 64 hexadecimal digits (the SHA-256 of the "
            "jury's code, as sha256sum prints it)");
    }
    return hash;
}

// Every code of a competition is hashed with the same limits: an unknown ID's login is checked
// against a stand-in hash with these limits, so that its time tells no ID apart.
HashLimits CodeLimits(const CommandOptions& o, Storage& storage) {
    // One stored hash is enough to read the limits from, because a differing --hash-memory is
    // refused below. The optional is empty when no limits can be read.
    const std::optional<HashLimits> registered = LimitsOf(storage.AnyCodeHash().value_or(""));
    if (o.hashMiB == 0) {
        return registered.value_or(InteractiveLimits());
    }
    const HashLimits limits = InteractiveLimits(o.hashMiB);
    // The shift by 20 in the message turns bytes into MiB: 67108864 bytes are told as 64.
    if (registered && *registered != limits) {
        throw UsageError("--hash-memory: the competition's codes are hashed with " +
                         std::to_string(registered->memoryBytes >> 20) +
                         " MiB; new codes take the same (leave the option out)");
    }
    return limits;
}

// HOST:PORT, the port 1 to 65535.
std::pair<std::string, int> ListenAddress(const std::string& text) {
    // The last colon divides host from port, so an IPv6 address keeps its own colons: [::1]:8080
    // splits into [::1] and 8080.
    const auto colon = text.rfind(':');
    // Zero stands for "no valid port": a missing colon, an empty host and bad digits all end in
    // the one range check below.
    int port = 0;
    if (colon != std::string::npos && colon > 0) {
        const std::string digits = text.substr(colon + 1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars stops at the first character that is no digit, so the whole text must be used
        // up: 80a reads as 80 and is set back to 0. A number too large for an int comes back as an
        // error.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
            port = 0;
        }
    }
    if (port < 1 || port > 65535) {
        throw UsageError("--listen: \"" + text + "\" is not HOST:PORT with a port 1 to 65535");
    }
    std::string host = text.substr(0, colon);
    // The brackets only mark off an IPv6 address from its port; the address itself is passed on
    // bare, [::1] as ::1.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    return {host, port};
}

// The names a request's Host may give: those of --public-name, else the listen address's
// and this machine's own.
std::vector<std::string> PublicNames(const CommandOptions& o, const std::string& host) {
    // Names given replace the defaults altogether: localhost is then in the list only if it is
    // given too.
    if (!o.publicNames.empty()) {
        return o.publicNames;
    }
    return {host, "localhost", "127.0.0.1"};
}

// Serve calls this before it opens the database, so a bad folder or proxy option stops it first.
// What goes to `err` is notice only and the server goes on.
ApiSettings ServeSettings(const CommandOptions& o, const std::string& host, std::ostream& err) {
    if (!o.web.empty() && !std::filesystem::is_directory(o.web)) {
        throw UsageError("--web: \"" + o.web + "\" is not a folder");
    }
    if (o.behindTls && o.trustedProxies.empty()) {
        throw UsageError(
            "--behind-tls needs --trusted-proxy ADDRESS: the address the reverse proxy "
            "connects from (127.0.0.1 on this machine), whose X-Real-IP names each client");
    }
    ApiSettings settings;
    settings.behindTls = o.behindTls;
    settings.trustedProxies = o.trustedProxies;
    settings.publicNames = PublicNames(o, host);
    settings.languageIndex = o.lang == "en" ? 1 : 0;
    if (!o.web.empty()) {
        // The folder is looked for in order: --web, then what DefaultWebFolder finds from the
        // running program's own path (/proc/self/exe links to it) and the source folder. With
        // neither, webDir stays unset.
        settings.webDir = o.web;
    } else if (const auto page = DefaultWebFolder(std::filesystem::read_symlink("/proc/self/exe"),
                                                  POWERMIX_SERVER_SOURCE_DIR)) {
        settings.webDir = page->string();
    } else {
        err << "powermix-server: no page found (build it with scripts/web.sh, or give --web); "
               "serving the API only\n";
    }
    if (settings.webDir) {
        err << "powermix-server: the page from " << *settings.webDir << '\n';
    }
    return settings;
}

// Every open connection takes a file descriptor: the server may use all the system allows it.
void AllowEveryDescriptor() {
    rlimit limit{};
    // A process may raise its soft limit as far as the hard one without privileges: from 1024 with
    // a hard limit of 4096 it goes to 4096. A failure is passed over, and the server runs with the
    // limit it had.
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

// Takes the jury's code in one of two ways: made here, or given as a hash. With a given hash the
// code itself is never known here, so none is printed.
int Init(const CommandOptions& o, std::ostream& out) {
    // A code made here is kept only as its Argon2id hash and shown once, after it is stored.
    const std::string juryCode = o.randomJuryCode ? RandomCode(JuryCodeLength) : "";
    const std::string hash = o.randomJuryCode ? HashCode(juryCode, InteractiveLimits())
                                              : ChosenJuryCodeHash(o.juryCodeSha256);
    Competition competition{o.name, std::nullopt, hash};
    if (!o.deadline.empty()) {
        competition.deadline = ParseIsoTime(o.deadline);
        if (!competition.deadline) {
            throw UsageError("--deadline: \"" + o.deadline +
                             "\" is not a time as 2026-05-10T14:00:00+02:00 (with its offset "
                             "from UTC, or Z)");
        }
    }
    competition.settings = SettingsOf(o);
    OpenStorage(o.database, Access::Shared, true)->CreateCompetition(competition);
    out << "The competition is ready in " << o.database << ".\n";
    if (o.randomJuryCode) {
        out << "The jury's code (shown only this once; note it now): " << juryCode << '\n';
    }
    return 0;
}

// Goes in the order check, read the competition, hash, write the sheet, register, print. `codes`
// and `hashes` are filled side by side: the plain codes serve the sheet and the CSV, the hashes go
// to the storage.
int AddContestants(const CommandOptions& o, std::ostream& out) {
    for (const std::string& id : o.ids) {
        if (!IsContestantId(id)) {
            throw UsageError("ID \"" + id + "\": use 1 to 32 letters, digits, \"-\" and \"_\"");
        }
        // A repeated ID is found at its first place: in a, b, a the first a already counts 2.
        if (std::count(o.ids.begin(), o.ids.end(), id) > 1) {
            throw UsageError("ID \"" + id + "\" is given twice");
        }
    }
    const auto storage = OpenStorage(o.database, Access::Shared, false);
    const std::optional<Competition> competition = storage->LoadCompetition();
    if (!competition) {
        throw StorageError("the database holds no competition; run powermix-server init first");
    }
    const HashLimits limits = CodeLimits(o, *storage);
    std::vector<std::pair<std::string, std::string>> codes;
    std::vector<std::pair<std::string, std::string>> hashes;
    for (const std::string& id : o.ids) {
        codes.emplace_back(id, RandomCode());
        hashes.emplace_back(id, HashCode(codes.back().second, limits));
    }
    // The sheet first: codes that no one could read must not be registered.
    if (!o.sheet.empty()) {
        std::ostringstream sheet;
        WriteContestantSheet(sheet, competition->name, codes);
        if (!WritePrivateFile(o.sheet, sheet.str())) {
            throw StorageError("the sheet \"" + o.sheet + "\" could not be written");
        }
    }
    storage->AddContestants(hashes);
    out << "id,code\n";
    for (const auto& [id, code] : codes) {
        out << id << ',' << code << '\n';
    }
    return 0;
}

int AddTeacher(const CommandOptions& o, std::ostream& out) {
    const std::optional<std::string> name = CleanName(o.teacher, RoundNameLength);
    // A name that CleanName would alter is refused instead of being stored in another form than
    // the one typed.
    if (!name || *name != o.teacher) {
        throw UsageError("NAME \"" + o.teacher +
                         "\": use 1 to 60 characters without control characters or spaces "
                         "around them");
    }
    const std::string code = RandomCode(JuryCodeLength);
    const std::string hash =
        HashCode(code, o.hashMiB == 0 ? InteractiveLimits() : InteractiveLimits(o.hashMiB));
    // Only a refusal by the storage counts as a bad argument; its other failures pass through
    // unchanged.
    try {
        OpenStorage(o.database, Access::Shared, true)->AddTeacher(*name, hash);
    } catch (const StorageRefusal& e) {
        throw UsageError(e.what());
    }
    out << "The teacher \"" << *name << "\" may log in at /teach.\n"
        << "Their code (shown only this once; note it now): " << code << '\n';
    return 0;
}

// The locals are built so that each comes after what it refers to, and go in reverse: the stopper
// is joined first, then the core, the Api, the housekeeper and the storage end. Keep this order
// when adding one.
int Serve(const CommandOptions& o, std::ostream& err) {
    const auto [host, port] = ListenAddress(o.listen);
    for (const std::string& proxy : o.trustedProxies) {
        if (!IsAddressText(proxy)) {
            throw UsageError("--trusted-proxy: \"" + proxy + "\" is not an IP address");
        }
    }
    // SIGINT and SIGTERM end the server through one thread that waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before any thread is started, since threads inherit the mask. A thread with these
    // signals unblocked could receive SIGTERM, whose default action ends the process at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    AllowEveryDescriptor();

    ApiSettings settings = ServeSettings(o, host, err);
    const auto storage = OpenStorage(o.database, Access::ServerLock, false);
    // Servers that share a PostgreSQL database share their counts of failed logins too.
    if (IsPostgresAddress(o.database)) {
        settings.failureCounts = OpenPostgresFailureCounts(o.database);
    }
    if (!storage->LoadCompetition()) {
        err << "powermix-server: the database holds no competition; serving rounds only\n";
    }
    const auto clock = [] {
        return UnixTime(std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count());
    };
    const RoundHousekeeper housekeeper(*storage, o.keepRoundsDays, clock);
    Api api(*storage, settings, clock);
    // The first callback runs on the loop's thread when a request's head is read; true means its
    // response is the answer and the body is not awaited. The second runs on a thread of the pool
    // once the body is whole.
    HttpCore core(
        HttpLimits{},
        [&api](const Request& request, Response& response) {
            return api.Screen(request, response);
        },
        [&api](const Request& request, Response& response) { api.Handle(request, response); });
    // Listen throws when the address cannot be had. It comes before the stopper exists, as
    // unwinding would otherwise join a thread that still waits in sigwait.
    core.Listen(host, port);
    std::jthread stopper([&core, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        core.Stop();
    });
    err << "powermix-server: serving http://" << o.listen << "/" << std::endl;
    core.Run();
    // Brings the stopper out of sigwait if it is still there, so that its join cannot hang. The
    // signal is blocked in that thread and so does not end the process.
    pthread_kill(stopper.native_handle(), SIGTERM);
    err << "powermix-server: stopped" << std::endl;
    return 0;
}

}  // namespace powermix::server
