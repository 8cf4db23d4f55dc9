// powermix-server's commands, parsed with CLI11. The arguments are checked before the
// database is touched, so a bad one changes nothing.
#include "commands.h"

#include <signal.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "api.h"
#include "contestant_sheet.h"
#include "day_profiles.h"
#include "http_core.h"
#include "iso_time.h"
#include "request_guards.h"
#include "secrets.h"
#include "static_files.h"
#include "storage.h"

namespace powermix::server {

namespace {

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::string database;
    std::string juryCodeSha256;
    std::string name;
    std::string deadline;
    std::string date;
    std::string month;
    std::string bestMixAllowed;
    std::vector<std::string> ids;
    std::string sheet;
    int hashMiB = 0;  ///< 0: as the codes registered already, else InteractiveHashMiB
    std::string listen = "127.0.0.1:8080";
    std::string web;
    std::string lang = "hu";
    bool behindTls = false;
    std::vector<std::string> trustedProxies;
    std::vector<std::string> publicNames;
};

bool IsContestantId(const std::string& id) {
    return !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-' || c == '_';
    });
}

// The day every contestant plays, when fixed: a date of the month's tables.
CompetitionSettings SettingsOf(const Options& o) {
    CompetitionSettings settings;
    if (o.date.empty() != o.month.empty()) {
        throw UsageError("--date and --month fix the day together: give both or neither");
    }
    if (!o.date.empty()) {
        ProfileTables tables;
        LoadProfiles(tables, BuiltinProfileTexts());
        const Month month = *MonthOfCode(o.month);  // one of the two, checked by the parser
        if (!RowOfDate(SolarTable(tables, month), o.date)) {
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

int Init(const Options& o, std::ostream& out) {
    std::string hash = o.juryCodeSha256;
    std::transform(hash.begin(), hash.end(), hash.begin(),
                   [](char c) { return c >= 'A' && c <= 'F' ? char(c - 'A' + 'a') : c; });
    if (hash.size() != 64 || hash.find_first_not_of("0123456789abcdef") != std::string::npos) {
        throw UsageError(
            "--jury-code-sha256: not 64 hexadecimal digits (the SHA-256 of the "
            "jury's code, as sha256sum prints it)");
    }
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
    return 0;
}

// Every code of a competition is hashed with the same limits: an unknown ID's login is checked
// against a stand-in hash with these limits, so that its time tells no ID apart.
HashLimits CodeLimits(const Options& o, Storage& storage) {
    const std::optional<HashLimits> registered = LimitsOf(storage.AnyCodeHash().value_or(""));
    if (o.hashMiB == 0) {
        return registered.value_or(InteractiveLimits());
    }
    const HashLimits limits = InteractiveLimits(o.hashMiB);
    if (registered && *registered != limits) {
        throw UsageError("--hash-memory: the competition's codes are hashed with " +
                         std::to_string(registered->memoryBytes >> 20) +
                         " MiB; new codes take the same (leave the option out)");
    }
    return limits;
}

int AddContestants(const Options& o, std::ostream& out) {
    for (const std::string& id : o.ids) {
        if (!IsContestantId(id)) {
            throw UsageError("ID \"" + id + "\": use 1 to 32 letters, digits, \"-\" and \"_\"");
        }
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
        std::ofstream sheet(o.sheet, std::ios::binary | std::ios::trunc);
        WriteContestantSheet(sheet, competition->name, codes);
        sheet.close();
        if (!sheet) {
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

// HOST:PORT, the port 1 to 65535.
std::pair<std::string, int> ListenAddress(const std::string& text) {
    const auto colon = text.rfind(':');
    int port = 0;
    if (colon != std::string::npos && colon > 0) {
        const std::string digits = text.substr(colon + 1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), port);
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
            port = 0;
        }
    }
    if (port < 1 || port > 65535) {
        throw UsageError("--listen: \"" + text + "\" is not HOST:PORT with a port 1 to 65535");
    }
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    return {host, port};
}

// The names a request's Host may give: those of --public-name, else the listen address's
// and this machine's own.
std::vector<std::string> PublicNames(const Options& o, const std::string& host) {
    if (!o.publicNames.empty()) {
        return o.publicNames;
    }
    return {host, "localhost", "127.0.0.1"};
}

ApiSettings ServeSettings(const Options& o, const std::string& host, std::ostream& err) {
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
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

int Serve(const Options& o, std::ostream& err) {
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
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    AllowEveryDescriptor();

    const ApiSettings settings = ServeSettings(o, host, err);
    const auto storage = OpenStorage(o.database, Access::ServerLock, false);
    if (!storage->LoadCompetition()) {
        throw StorageError("the database holds no competition; run powermix-server init first");
    }
    Api api(*storage, settings, [] {
        return UnixTime(std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count());
    });
    HttpCore core(
        HttpLimits{},
        [&api](const Request& request, Response& response) {
            return api.Screen(request, response);
        },
        [&api](const Request& request, Response& response) { api.Handle(request, response); });
    core.Listen(host, port);
    std::jthread stopper([&core, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        core.Stop();
    });
    err << "powermix-server: serving http://" << o.listen << "/" << std::endl;
    core.Run();
    pthread_kill(stopper.native_handle(), SIGTERM);
    err << "powermix-server: stopped" << std::endl;
    return 0;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    Options o;
    CLI::App app(
        "powermix-server: a competition's submissions verified by the jury's "
        "evaluation, and its live ranking",
        "powermix-server");
    app.require_subcommand(1);
    CLI::App* init = app.add_subcommand("init", "Make a competition in a new database");
    CLI::App* add = app.add_subcommand(
        "add-contestants", "Register contestants; prints their codes as CSV (shown only once)");
    CLI::App* serve = app.add_subcommand("serve", "Serve the page and the API");
    for (CLI::App* command : {init, add, serve}) {
        command->add_option("--database", o.database, "A SQLite file, or a postgresql:// address")
            ->required();
    }
    init->add_option("--jury-code-sha256", o.juryCodeSha256,
                     "The SHA-256 of the jury's code, in hexadecimal")
        ->required();
    init->add_option("--name", o.name, "The competition's name");
    init->add_option("--deadline", o.deadline,
                     "No submission from this time on (ISO-8601 with offset)");
    init->add_option("--date", o.date,
                     "Every contestant plays this day (YYYY-MM-DD, with --month): the page "
                     "shows it and lets no other be chosen");
    init->add_option("--month", o.month, "The month of --date: jan or aug")
        ->check(CLI::IsMember({"jan", "aug"}));
    init->add_option("--best-mix-allowed", o.bestMixAllowed,
                     "yes or no: whether the page offers the contestants the best mixes")
        ->check(CLI::IsMember({"yes", "no"}));
    add->add_option("ID", o.ids, "The contestants' IDs")->required();
    add->add_option("--sheet", o.sheet, "Write a printable sheet of slips to this HTML file");
    add->add_option("--hash-memory", o.hashMiB,
                    "MiB of memory for each code's Argon2id hash (default 64; less makes "
                    "logins cheaper on a small machine). Set with the first contestants: "
                    "later ones take the same")
        ->check(CLI::Range(8, 1024));
    serve->add_option("--listen", o.listen, "HOST:PORT (default 127.0.0.1:8080)");
    serve->add_option("--web", o.web,
                      "The folder of the page's files (default: the installed page, "
                      "/usr/share/powermix/web beside /usr/bin/powermix-server; else the page "
                      "scripts/web.sh built in build/web of the source folder)");
    serve->add_option("--lang", o.lang, "The jury's texts: hu or en (default hu)")
        ->check(CLI::IsMember({"hu", "en"}));
    serve->add_flag("--behind-tls", o.behindTls,
                    "A reverse proxy serves https: cookies are marked Secure (needs "
                    "--trusted-proxy)");
    serve->add_option("--trusted-proxy", o.trustedProxies,
                      "The address of a reverse proxy whose X-Real-IP (or X-Forwarded-For) "
                      "header names each client's address; from any other peer it is ignored");
    serve->add_option("--public-name", o.publicNames,
                      "A name (or address) the server is reached by, as browsers send it in "
                      "Host; another gets 421 (default: the --listen host, localhost and "
                      "127.0.0.1)");

    const CLI::App* commands[] = {init, add, serve};
    if (!arguments.empty() && !arguments.front().starts_with('-') &&
        std::none_of(std::begin(commands), std::end(commands), [&](const CLI::App* command) {
            return command->check_name(arguments.front());
        })) {
        err << "powermix-server: \"" << arguments.front()
            << "\" is no command; the commands are init, add-contestants and serve\n";
        return 2;
    }
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "powermix-server: " << e.what() << '\n';
        return 2;
    }
    try {
        InitSecrets();
        if (*init) {
            return Init(o, out);
        }
        if (*add) {
            return AddContestants(o, out);
        }
        return Serve(o, err);
    } catch (const UsageError& e) {
        err << "powermix-server: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        err << "powermix-server: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace powermix::server
