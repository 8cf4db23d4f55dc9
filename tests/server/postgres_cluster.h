// A throw-away PostgreSQL server for the tests: initdb in a temporary folder, started on
// 127.0.0.1 with a free port and its socket in that folder, stopped and removed at the end.
// Under CTest one server serves every test of the run: a fixture starts it before the first
// test and stops it after the last (postgres_test_cluster.cpp), and each test program finds it
// through the file named by POWERMIX_TEST_POSTGRES. A program run alone starts its own.
#pragma once

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <pqxx/pqxx>
#include <string>

namespace powermix::server::testing {

/// A port nobody listens on now.
inline int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

class PostgresCluster {
  public:
    /// The folder of initdb and pg_ctl, or nothing when PostgreSQL is not installed.
    static std::optional<std::filesystem::path> Binaries() {
        std::optional<std::filesystem::path> newest;
        std::error_code error;
        for (const auto& version :
             std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
            const auto bin = version.path() / "bin";
            if (std::filesystem::exists(bin / "initdb") && (!newest || bin > *newest)) {
                newest = bin;
            }
        }
        return newest;
    }

    /// The one cluster of this test program: the run's own when a fixture started one, else
    /// started when first asked for; nothing (with `why` set) when it cannot be.
    static PostgresCluster* Shared(std::string& why) {
        static std::unique_ptr<PostgresCluster> cluster;
        static std::string failure;
        if (!cluster && failure.empty()) {
            const char* fixture = std::getenv("POWERMIX_TEST_POSTGRES");
            if (fixture && std::filesystem::exists(fixture)) {
                cluster.reset(new PostgresCluster(Fixture{fixture}));
            } else if (!Binaries()) {
                failure =
                    "PostgreSQL's programs are not installed (scripts/setup.sh installs them)";
            } else {
                cluster.reset(new PostgresCluster(*Binaries()));
                if (!cluster->m_started) {
                    failure = "the test's PostgreSQL server did not start; see " +
                              (cluster->m_folder / "server.log").string();
                    cluster.reset();
                }
            }
        }
        why = failure;
        return cluster.get();
    }

    /// Starts a server that outlives this program and names it in `file` for the test
    /// programs; a server that an earlier run left there is stopped first. False when it
    /// cannot start; true without a server when PostgreSQL is not installed (the tests skip).
    static bool StartForRun(const std::string& file) {
        StopForRun(file);
        if (!Binaries()) {
            return true;
        }
        PostgresCluster cluster(*Binaries());
        if (!cluster.m_started) {
            std::system(("cat " + Quoted((cluster.m_folder / "initdb.log").string()) + " " +
                         Quoted((cluster.m_folder / "server.log").string()) + " >&2")
                            .c_str());
            return false;
        }
        std::ofstream(file) << cluster.m_port << '\n' << cluster.m_folder.string() << '\n';
        cluster.m_owned = false;
        return true;
    }
    /// Stops and removes the server named in `file`, if any.
    static void StopForRun(const std::string& file) {
        if (std::filesystem::exists(file)) {
            PostgresCluster cluster(Fixture{file});
            cluster.m_owned = Binaries().has_value();
            std::filesystem::remove(file);
        }
    }

    ~PostgresCluster() {
        if (!m_owned) {
            return;
        }
        if (m_started) {
            Run(Tool("pg_ctl") + " -D " + Quoted(Data()) + " -m immediate -w stop >/dev/null");
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    /// The address of database `name` on this server.
    std::string Url(const std::string& name) const {
        return "postgresql://postgres@127.0.0.1:" + std::to_string(m_port) + "/" + name;
    }

    /// A new, empty database; answers its address.
    std::string CreateDatabase() {
        // The test programs of a run share the server: each names its databases apart.
        const std::string name =
            "competition_" + std::to_string(::getpid()) + "_" + std::to_string(++m_databases);
        pqxx::connection admin(Url("postgres"));
        pqxx::nontransaction(admin).exec("CREATE DATABASE " + name);
        return Url(name);
    }

    /// Closes database `name` to every connection (true) or opens it again (false).
    void CloseDatabase(const std::string& name, bool closed) {
        pqxx::connection admin(Url("postgres"));
        pqxx::nontransaction work(admin);
        work.exec(std::string("ALTER DATABASE ") + name + " ALLOW_CONNECTIONS " +
                  (closed ? "false" : "true"));
        if (closed) {
            work.exec_params(
                "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                "WHERE datname = $1",
                name);
        }
    }

  private:
    struct Fixture {
        std::string file;
    };
    // The server that a fixture started, as its file names it; this program leaves it running.
    explicit PostgresCluster(const Fixture& fixture)
        : m_binaries(Binaries().value_or("")), m_runAs(RunAs(nullptr)), m_owned(false) {
        std::string folder;
        std::ifstream(fixture.file) >> m_port >> folder;
        m_folder = folder;
        m_started = m_port > 0 && !folder.empty();
    }
    // initdb refuses to run as root: the cluster then belongs to the postgres user, who is
    // given `folder` when there is one.
    static std::string RunAs(const std::filesystem::path* folder) {
        if (::geteuid() != 0) {
            return "";
        }
        const passwd* user = ::getpwnam("postgres");
        if (!user) {
            user = ::getpwnam("nobody");
        }
        if (folder) {
            [[maybe_unused]] const int changed =
                ::chown(folder->c_str(), user->pw_uid, user->pw_gid);
        }
        return std::string("runuser -u ") + user->pw_name + " -- ";
    }

    explicit PostgresCluster(const std::filesystem::path& binaries) : m_binaries(binaries) {
        m_folder =
            std::filesystem::temp_directory_path() / ("powermix_pg_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_runAs = RunAs(&m_folder);
        m_port = FreePort();
        const std::string log = Quoted((m_folder / "server.log").string());
        m_started = Run(Tool("initdb") + " -D " + Quoted(Data()) +
                        " -U postgres --auth=trust -E UTF8 --no-locale --no-sync >" +
                        Quoted((m_folder / "initdb.log").string()) + " 2>&1") &&
                    Run(Tool("pg_ctl") + " -D " + Quoted(Data()) + " -l " + log + " -w -o " +
                        Quoted("-p " + std::to_string(m_port) + " -k " + m_folder.string() +
                               " -c listen_addresses=127.0.0.1 -c fsync=off") +
                        " start >/dev/null");
    }

    std::string Data() const { return (m_folder / "data").string(); }
    std::string Tool(const std::string& name) const {
        return m_runAs + Quoted((m_binaries / name).string());
    }
    static std::string Quoted(const std::string& text) { return "'" + text + "'"; }
    static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

    std::filesystem::path m_binaries;
    std::filesystem::path m_folder;
    std::string m_runAs;
    int m_port = 0;
    int m_databases = 0;
    bool m_started = false;
    bool m_owned = true;  ///< stopped and removed with this object
};

}  // namespace powermix::server::testing
