// The load of a competition's start: contestants logging in and submitting, spread evenly over
// a time span, against powermix-server started on 127.0.0.1 over a fresh SQLite file or a
// throw-away PostgreSQL database. Prints each answer's times (median, 99th percentile, worst),
// the errors, whether every submission was kept with the jury's verdict, and the server's peak
// memory. With --attack the same load meets, all the while, 1,000 connections that send one
// byte every 4 s, 100 chunked uploads of 200 MiB and 100 requests of 100,000 headers, from
// other loopback addresses. With --processes N (over PostgreSQL) N servers share the database
// behind Debian's nginx, which takes them in turn; with --kill yes one of them is killed with
// SIGKILL halfway through, and the contestants send again as the page does (the same
// Idempotency-Key after a lost answer or a proxy's 502): every acknowledged submission must be
// kept, and each once. Run by hand:
//   server_load [--contestants 1000] [--seconds 60] [--workers 48] [--database sqlite|postgresql]
//               [--hash-memory 19] [--attack yes] [--processes 1] [--kill no]
#include <httplib.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "../tests/cli/cli_process.h"
#include "../tests/persist/persist_fixture.h"
#include "../tests/server/nginx_process.h"
#include "../tests/server/postgres_cluster.h"
#include "../tests/server/raw_connection.h"
#include "../tests/server/server_process.h"
#include "secrets.h"
#include "storage.h"

namespace {

using namespace powermix::server;
using Clock = std::chrono::steady_clock;

struct Settings {
    int contestants = 1000;
    int seconds = 60;
    int workers = 48;
    std::string database = "sqlite";
    /// MiB of each code's Argon2id hash, as add-contestants --hash-memory
    int hashMiB = DefaultHashMiB;
    bool attack = false;
    int processes = 1;
    bool kill = false;
};

Settings ParseArguments(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--contestants") {
            s.contestants = std::clamp(std::stoi(value), 1, 100000);
        } else if (name == "--seconds") {
            s.seconds = std::clamp(std::stoi(value), 1, 3600);
        } else if (name == "--workers") {
            s.workers = std::clamp(std::stoi(value), 1, 1000);
        } else if (name == "--hash-memory") {
            s.hashMiB = std::clamp(std::stoi(value), 8, 1024);
        } else if (name == "--attack" && (value == "yes" || value == "no")) {
            s.attack = value == "yes";
        } else if (name == "--database" && (value == "sqlite" || value == "postgresql")) {
            s.database = value;
        } else if (name == "--processes") {
            s.processes = std::clamp(std::stoi(value), 1, 16);
        } else if (name == "--kill" && (value == "yes" || value == "no")) {
            s.kill = value == "yes";
        } else {
            throw std::invalid_argument("unknown option or value: " + name + " " + value);
        }
    }
    if (s.processes > 1 && s.database != "postgresql") {
        throw std::invalid_argument(
            "--processes: several servers share a PostgreSQL database only");
    }
    if (s.kill && s.processes < 2) {
        throw std::invalid_argument("--kill: needs --processes 2 or more, one to go on");
    }
    return s;
}

struct Timings {
    std::mutex mutex;
    std::vector<double> loginMs;
    std::vector<double> submitMs;
    std::atomic<int> errors{0};
    std::string firstError;
    std::atomic<int> sentAgain{0};
    /// The number of each contestant's acknowledged submission.
    std::map<std::string, std::int64_t> acknowledged;

    void Fail(const std::string& what) {
        std::lock_guard lock(mutex);
        if (errors++ == 0) {
            firstError = what;
        }
    }
};

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Whether an answer may come from another server when asked again: none came, or the proxy
// says its server went away.
bool WorthSendingAgain(const httplib::Result& answer) {
    return !answer || answer->status == 502 || answer->status == 504;
}

// One contestant: a login, then a submission of the results file under the page's key, each
// sent once more as the page does when its answer was lost.
void Contest(int port, const std::string& id, const std::string& code, const std::string& file,
             Timings& timings) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(10);
    client.set_read_timeout(30);
    // As browsers do: a request's head and body leave together.
    client.set_tcp_nodelay(true);
    const httplib::Headers origin{{"Origin", "http://127.0.0.1:" + std::to_string(port)}};
    const auto again = [&](const auto& send) {
        auto answer = send();
        if (WorthSendingAgain(answer)) {
            ++timings.sentAgain;
            answer = send();
        }
        return answer;
    };
    auto start = Clock::now();
    const auto login = again([&] {
        return client.Post("/api/login", origin, nlohmann::json{{"id", id}, {"code", code}}.dump(),
                           "application/json");
    });
    const double loginMs = Since(start);
    if (!login || login->status != 200) {
        timings.Fail(id + " login: " +
                     (login ? std::to_string(login->status) : httplib::to_string(login.error())));
        return;
    }
    const std::string cookie = login->get_header_value("Set-Cookie");
    httplib::Headers headers = origin;
    headers.emplace("Cookie", cookie.substr(0, cookie.find(';')));
    headers.emplace("Idempotency-Key", "load-" + id);
    start = Clock::now();
    const auto submitted = again(
        [&] { return client.Post("/api/submissions", headers, file, "application/octet-stream"); });
    const double submitMs = Since(start);
    if (!submitted || submitted->status != 201) {
        timings.Fail(id + " submission: " +
                     (submitted ? std::to_string(submitted->status)
                                : httplib::to_string(submitted.error())));
    }
    std::lock_guard lock(timings.mutex);
    timings.loginMs.push_back(loginMs);
    timings.submitMs.push_back(submitMs);
    if (submitted && submitted->status == 201) {
        timings.acknowledged[id] =
            nlohmann::json::parse(submitted->body, nullptr, false).value("number", -1);
    }
}

void PrintTimes(const char* name, std::vector<double> ms) {
    if (ms.empty()) {
        return;
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, std::size_t(q * ms.size()))];
    };
    std::printf("%-12s %6zu answers   median %7.1f ms   p99 %7.1f ms   worst %7.1f ms\n", name,
                ms.size(), at(0.5), at(0.99), ms.back());
}

using powermix::server::testing::RawConnection;

// What the attackers did, counted as they went.
struct Attack {
    std::atomic<bool> over{false};
    std::atomic<long> slowOpened{0};
    std::atomic<long> slowCutOff{0};
    std::atomic<long> uploadsClosed{0};
    std::atomic<long> uploadBytes{0};
    std::atomic<long> headerFloodsRefused{0};
};

// 1,000 connections from four addresses, each sending a login's head a byte every 4 s; one
// the server has cut off is opened again.
void Trickle(int port, Attack& attack) {
    const std::string head = "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    std::vector<std::unique_ptr<RawConnection>> slow(1000);
    std::vector<std::size_t> sent(slow.size());
    while (!attack.over) {
        for (std::size_t i = 0; i < slow.size(); ++i) {
            if (!slow[i] || !slow[i]->Send(head.substr(sent[i]++ % head.size(), 1))) {
                attack.slowCutOff += slow[i] != nullptr;
                slow[i] =
                    std::make_unique<RawConnection>(port, "127.0.1." + std::to_string(1 + i % 4));
                ++attack.slowOpened;
                sent[i] = 0;
            }
        }
        for (int tenth = 0; tenth < 40 && !attack.over; ++tenth) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

// A chunked login body of 200 MiB sent as fast as the server takes it.
void Upload(int port, const std::string& from, Attack& attack) {
    RawConnection connection(port, from);
    connection.Send(
        "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://127.0.0.1\r\n"
        "Transfer-Encoding: chunked\r\n\r\n");
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
    long sent = 0;
    while (sent < 200L * 1024 * 1024 && !attack.over && connection.Send(chunk)) {
        sent += 0x10000;
    }
    attack.uploadBytes += sent;
    attack.uploadsClosed += !connection.Send("0\r\n\r\n");
}

// A request of 100,000 header lines.
void HeaderFlood(int port, const std::string& from, Attack& attack) {
    std::string head = "GET /api/session HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 0; i < 100'000; ++i) {
        head += "X-Filler-" + std::to_string(i) + ": x\r\n";
    }
    RawConnection connection(port, from);
    connection.Send(head + "\r\n");
    const int status =
        powermix::server::testing::StatusOf(connection.Receive(std::chrono::seconds(5)));
    attack.headerFloodsRefused += status == 431 || status == 0;
}

// The uploads and floods, 100 each, spread over the load's time span by ten threads.
std::vector<std::jthread> StartAttack(int port, int seconds, Attack& attack) {
    std::vector<std::jthread> attackers;
    attackers.emplace_back([port, &attack] { Trickle(port, attack); });
    for (int t = 0; t < 10; ++t) {
        attackers.emplace_back([port, seconds, t, &attack] {
            const std::string from = "127.0.2." + std::to_string(1 + t);
            for (int i = 0; i < 10 && !attack.over; ++i) {
                Upload(port, from, attack);
                HeaderFlood(port, from, attack);
                std::this_thread::sleep_for(std::chrono::milliseconds(seconds * 1000 / 12));
            }
        });
    }
    return attackers;
}

// The server's peak resident memory, as the system counted it.
std::string PeakMemory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return line.substr(6);
        }
    }
    return "?";
}

std::string ResultsFile(const powermix::testing::TempFolder& folder) {
    const std::string path = folder.File("day.nrg");
    const powermix::CliResult run =
        powermix::RunCli({"run", "--units", "Coal=4,Gas=3,Nuclear=2,Wind=6,Hydro=1,Reserve=4",
                          "--day", "7", "--save-results", path});
    if (run.exitCode != 0) {
        throw std::runtime_error("powermix-cli run: " + run.err);
    }
    return powermix::testing::ReadBytes(path);
}

// The attack's 1,000 connections need descriptors beyond the usual 1,024.
void AllowEveryDescriptor() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

int Run(const Settings& s) {
    InitSecrets();
    AllowEveryDescriptor();
    powermix::testing::TempFolder folder;
    std::string database = folder.File("competition.db");
    std::string why;
    if (s.database == "postgresql") {
        auto* cluster = powermix::server::testing::PostgresCluster::Shared(why);
        if (!cluster) {
            throw std::runtime_error(why);
        }
        database = cluster->CreateDatabase();
    }
    // Codes hashed as add-contestants hashes them by default, on every core.
    std::vector<std::pair<std::string, std::string>> codes(s.contestants);
    std::vector<std::pair<std::string, std::string>> hashes(s.contestants);
    {
        std::atomic<int> next{0};
        std::vector<std::jthread> hashers;
        for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) {
            hashers.emplace_back([&] {
                for (int c = next++; c < s.contestants; c = next++) {
                    codes[c] = {"c" + std::to_string(c), RandomCode()};
                    hashes[c] = {codes[c].first, HashCode(codes[c].second, s.hashMiB)};
                }
            });
        }
    }
    {
        const auto storage = OpenStorage(database, Access::Shared, true);
        storage->CreateCompetition({"Load", std::nullopt, Sha256Hex("jury")});
        storage->AddContestants(hashes);
    }
    const std::string file = ResultsFile(folder);
    // One server answers directly; several behind nginx, which takes them in turn.
    std::vector<int> serverPorts;
    std::vector<std::unique_ptr<powermix::server::testing::ServerProcess>> servers;
    for (int p = 0; p < s.processes; ++p) {
        serverPorts.push_back(powermix::server::testing::FreePort());
        servers.push_back(std::make_unique<powermix::server::testing::ServerProcess>(
            database, serverPorts.back(),
            std::vector<std::string>{"--trusted-proxy", "127.0.0.1"}));
    }
    for (auto& server : servers) {
        if (!server->WaitUntilServing()) {
            throw std::runtime_error("powermix-server did not start: " + server->Log());
        }
    }
    int port = serverPorts[0];
    std::unique_ptr<powermix::server::testing::NginxProcess> nginx;
    if (s.processes > 1) {
        port = powermix::server::testing::FreePort();
        nginx = std::make_unique<powermix::server::testing::NginxProcess>(folder.Path(), port,
                                                                          serverPorts);
        httplib::Client probe("127.0.0.1", port);
        const auto bound = Clock::now() + std::chrono::seconds(20);
        while (!probe.Get("/api/competition") && Clock::now() < bound) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    Attack attack;
    std::vector<std::jthread> attackers;
    if (s.attack) {
        attackers = StartAttack(port, s.seconds, attack);
    }
    // Contestant c starts at c/N of the time span; the workers take them in order.
    Timings timings;
    std::atomic<int> next{0};
    const auto start = Clock::now();
    const auto span = std::chrono::seconds(s.seconds);
    std::string killedPeak;
    {
        std::vector<std::jthread> workers;
        for (int w = 0; w < s.workers; ++w) {
            workers.emplace_back([&] {
                for (int c = next++; c < s.contestants; c = next++) {
                    std::this_thread::sleep_until(start + span * c / s.contestants);
                    if (Clock::now() > start + 3 * span) {
                        timings.Fail("out of time");
                        continue;
                    }
                    Contest(port, codes[c].first, codes[c].second, file, timings);
                }
            });
        }
        if (s.kill) {
            std::this_thread::sleep_until(start + span / 2);
            killedPeak = PeakMemory(servers.back()->Pid());
            servers.back()->Kill(SIGKILL);
        }
    }
    const double totalSeconds = Since(start) / 1000;
    attack.over = true;
    attackers.clear();
    std::string peak;
    for (auto& server : servers) {
        peak += server->Pid() > 0 ? PeakMemory(server->Pid()) : killedPeak + " (killed)";
    }

    // Each acknowledged submission is the contestant's one kept submission.
    int kept = 0;
    int judged = 0;
    int lost = 0;
    int doubled = 0;
    {
        const auto storage = OpenStorage(database, Access::Shared, false);
        for (const Submission& submission : storage->LatestSubmissions(std::nullopt)) {
            ++kept;
            const auto record = nlohmann::json::parse(submission.recordJson, nullptr, false);
            judged += record.is_object() && record["verdict"] == "replayed";
        }
        for (const auto& [id, number] : timings.acknowledged) {
            const std::vector<Submission> of = storage->SubmissionsOf(id);
            lost += std::none_of(of.begin(), of.end(),
                                 [&](const Submission& one) { return one.number == number; });
            doubled += of.size() > 1;
        }
    }
    std::printf(
        "%s: %d contestants in %.1f s (%d workers, codes hashed with %d MiB, %d server%s%s)\n",
        s.database.c_str(), s.contestants, totalSeconds, s.workers, s.hashMiB, s.processes,
        s.processes > 1 ? "s behind nginx" : "", s.kill ? ", one killed halfway" : "");
    PrintTimes("login", timings.loginMs);
    PrintTimes("submission", timings.submitMs);
    std::vector<double> all = timings.loginMs;
    all.insert(all.end(), timings.submitMs.begin(), timings.submitMs.end());
    PrintTimes("every answer", all);
    std::printf("errors %d%s%s\nkept %d of %d submissions, %d judged replayed\n",
                timings.errors.load(), timings.errors ? ", first: " : "",
                timings.firstError.c_str(), kept, s.contestants, judged);
    std::printf("acknowledged %zu, lost %d, kept more than once %d; %d requests sent again\n",
                timings.acknowledged.size(), lost, doubled, timings.sentAgain.load());
    std::printf("servers' peak memory%s\n", peak.c_str());
    if (s.attack) {
        std::printf(
            "attack: %ld slow connections opened, %ld cut off by the server; %ld of 100 "
            "uploads closed after %.1f MiB in all; %ld of 100 header floods refused\n",
            attack.slowOpened.load(), attack.slowCutOff.load(), attack.uploadsClosed.load(),
            attack.uploadBytes / 1048576.0, attack.headerFloodsRefused.load());
    }
    return timings.errors == 0 && kept == s.contestants && judged == kept && lost == 0 &&
                   doubled == 0
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(ParseArguments(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "server_load: " << e.what() << '\n';
        return 2;
    }
}
