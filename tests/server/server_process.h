// powermix-server serve started as a child process by the tests and the load benchmark.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace powermix::server::testing {

// powermix-server serve as a child process, its log read by a thread of its own so that the
// server never waits for a full pipe.
class ServerProcess {
  public:
    /// `more`: arguments of serve after the database and the address.
    ServerProcess(const std::string& database, int port,
                  const std::vector<std::string>& more = {}) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            throw std::runtime_error("no pipe for the server's log");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const std::string listen = "127.0.0.1:" + std::to_string(port);
        std::vector<std::string> args = {POWERMIX_SERVER, "serve",    "--database",
                                         database,        "--listen", listen};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, POWERMIX_SERVER, &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        m_reader = std::jthread([this, fd = pipeEnds[0]] { ReadLog(fd); });
    }
    ~ServerProcess() { Kill(SIGTERM); }

    /// Whether the server says it serves within a minute (false when it ended before).
    bool WaitUntilServing() {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::minutes(1), [this] {
            return m_log.find("serving http://") != std::string::npos || m_ended;
        });
        return m_log.find("serving http://") != std::string::npos;
    }
    void Kill(int signal) {
        if (m_pid > 0) {
            ::kill(m_pid, signal);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = 0;
        }
    }
    pid_t Pid() const { return m_pid; }
    std::string Log() {
        std::lock_guard lock(m_mutex);
        return m_log;
    }

  private:
    void ReadLog(int fd) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
            std::lock_guard lock(m_mutex);
            m_log.append(buffer, static_cast<std::size_t>(n));
            m_changed.notify_all();
        }
        ::close(fd);
        std::lock_guard lock(m_mutex);
        m_ended = true;
        m_changed.notify_all();
    }

    pid_t m_pid = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_log;
    bool m_ended = false;
    std::jthread m_reader;
};

}  // namespace powermix::server::testing
