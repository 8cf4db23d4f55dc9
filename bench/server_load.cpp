// The load of a competition's start: contestants logging in and submitting, spread evenly over
// a time span, against powermix-server started on 127.0.0.1 over a fresh SQLite file or a
// throw-away PostgreSQL database. Prints each answer's times (median, 99th percentile, worst),
// the errors, and whether every submission was kept with the jury's verdict. Run by hand:
//   server_load [--contestants 1000] [--seconds 60] [--workers 48] [--database sqlite|postgresql]
//               [--hash-memory 19]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "../tests/cli/cli_process.h"
#include "../tests/persist/persist_fixture.h"
#include "../tests/server/postgres_cluster.h"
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
        } else if (name == "--database" && (value == "sqlite" || value == "postgresql")) {
            s.database = value;
        } else {
            throw std::invalid_argument("unknown option or value: " + name + " " + value);
        }
    }
    return s;
}

struct Timings {
    std::mutex mutex;
    std::vector<double> loginMs;
    std::vector<double> submitMs;
    std::atomic<int> errors{0};
    std::string firstError;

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

// One contestant: a login, then a submission of the results file.
void Contest(int port, const std::string& id, const std::string& code, const std::string& file,
             Timings& timings) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(10);
    client.set_read_timeout(30);
    // As browsers do: a request's head and body leave together.
    client.set_tcp_nodelay(true);
    const httplib::Headers origin{{"Origin", "http://127.0.0.1:" + std::to_string(port)}};
    auto start = Clock::now();
    const auto login =
        client.Post("/api/login", origin, nlohmann::json{{"id", id}, {"code", code}}.dump(),
                    "application/json");
    const double loginMs = Since(start);
    if (!login || login->status != 200) {
        timings.Fail(id + " login: " +
                     (login ? std::to_string(login->status) : httplib::to_string(login.error())));
        return;
    }
    const std::string cookie = login->get_header_value("Set-Cookie");
    httplib::Headers headers = origin;
    headers.emplace("Cookie", cookie.substr(0, cookie.find(';')));
    start = Clock::now();
    const auto submitted =
        client.Post("/api/submissions", headers, file, "application/octet-stream");
    const double submitMs = Since(start);
    if (!submitted || submitted->status != 201) {
        timings.Fail(id + " submission: " +
                     (submitted ? std::to_string(submitted->status)
                                : httplib::to_string(submitted.error())));
    }
    std::lock_guard lock(timings.mutex);
    timings.loginMs.push_back(loginMs);
    timings.submitMs.push_back(submitMs);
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

int Run(const Settings& s) {
    InitSecrets();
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
    // Codes hashed as add-contestants hashes them by default.
    std::vector<std::pair<std::string, std::string>> codes;
    std::vector<std::pair<std::string, std::string>> hashes;
    for (int c = 0; c < s.contestants; ++c) {
        codes.emplace_back("c" + std::to_string(c), RandomCode());
        hashes.emplace_back(codes.back().first, HashCode(codes.back().second, s.hashMiB));
    }
    {
        const auto storage = OpenStorage(database, Access::Shared, true);
        storage->CreateCompetition({"Load", std::nullopt, Sha256Hex("jury")});
        storage->AddContestants(hashes);
    }
    const std::string file = ResultsFile(folder);
    const int port = powermix::server::testing::FreePort();
    powermix::server::testing::ServerProcess server(database, port);
    if (!server.WaitUntilServing()) {
        throw std::runtime_error("powermix-server did not start: " + server.Log());
    }

    // Contestant c starts at c/N of the time span; the workers take them in order.
    Timings timings;
    std::atomic<int> next{0};
    const auto start = Clock::now();
    const auto span = std::chrono::seconds(s.seconds);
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
    }
    const double totalSeconds = Since(start) / 1000;

    int kept = 0;
    int judged = 0;
    {
        const auto storage = OpenStorage(database, Access::Shared, false);
        for (const Submission& submission : storage->LatestSubmissions(std::nullopt)) {
            ++kept;
            const auto record = nlohmann::json::parse(submission.recordJson, nullptr, false);
            judged += record.is_object() && record["verdict"] == "replayed";
        }
    }
    std::printf("%s: %d contestants in %.1f s (%d workers, codes hashed with %d MiB)\n",
                s.database.c_str(), s.contestants, totalSeconds, s.workers, s.hashMiB);
    PrintTimes("login", timings.loginMs);
    PrintTimes("submission", timings.submitMs);
    std::vector<double> all = timings.loginMs;
    all.insert(all.end(), timings.submitMs.begin(), timings.submitMs.end());
    PrintTimes("every answer", all);
    std::printf("errors %d%s%s\nkept %d of %d submissions, %d judged replayed\n",
                timings.errors.load(), timings.errors ? ", first: " : "",
                timings.firstError.c_str(), kept, s.contestants, judged);
    return timings.errors == 0 && kept == s.contestants && judged == kept ? 0 : 1;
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
