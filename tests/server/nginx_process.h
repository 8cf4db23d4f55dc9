// Debian's nginx started by a test or a benchmark in front of powermix-server processes: the
// project's site packaging/nginx/powermix.conf with plain HTTP on a free port of 127.0.0.1 and
// the given servers as its upstream; everything else of the site as it stands.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace powermix::server::testing {

class NginxProcess {
  public:
    static constexpr const char* Program = "/usr/sbin/nginx";
    static bool Installed() { return ::access(Program, X_OK) == 0; }

    /// nginx in `folder` (its settings, temporary files and log) listening on `port` and
    /// sending each request to the next of `serverPorts` in turn.
    NginxProcess(const std::filesystem::path& folder, int port, const std::vector<int>& serverPorts)
        : m_folder(folder) {
        std::ofstream(folder / "powermix.conf") << Site(port, serverPorts);
        std::ofstream(folder / "nginx.conf") << Settings();
        const std::string conf = (folder / "nginx.conf").string();
        const std::string prefix = folder.string();
        const std::string log = (folder / "nginx.log").string();
        std::vector<std::string> args = {Program, "-p", prefix, "-c", conf, "-e", log};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, Program, nullptr, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("nginx did not start");
        }
    }
    ~NginxProcess() {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    NginxProcess(const NginxProcess&) = delete;
    NginxProcess& operator=(const NginxProcess&) = delete;

    /// What nginx wrote of its errors.
    std::string Log() const {
        std::ifstream in(m_folder / "nginx.log");
        return {std::istreambuf_iterator<char>(in), {}};
    }

  private:
    static std::string ReadSite() {
        std::ifstream in(POWERMIX_SOURCE_DIR "/packaging/nginx/powermix.conf");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // One change of the committed site, which must find its line exactly once.
    static std::string ReplaceOnce(const std::string& text, const std::string& pattern,
                                   const std::string& replacement) {
        const std::regex found(pattern);
        if (std::distance(std::sregex_iterator(text.begin(), text.end(), found),
                          std::sregex_iterator()) != 1) {
            throw std::runtime_error("powermix.conf has no single line " + pattern);
        }
        return std::regex_replace(text, found, replacement);
    }
    static std::string Site(int port, const std::vector<int>& serverPorts) {
        std::string servers;
        for (const int serverPort : serverPorts) {
            servers += "server 127.0.0.1:" + std::to_string(serverPort) + ";\n    ";
        }
        std::string site = ReadSite();
        site = ReplaceOnce(site, R"(listen 443 ssl;)",
                           "listen 127.0.0.1:" + std::to_string(port) + ";");
        site = ReplaceOnce(site, R"(ssl_certificate\s+\S+;)", "");
        site = ReplaceOnce(site, R"(ssl_certificate_key\s+\S+;)", "");
        return ReplaceOnce(site, R"(server 127\.0\.0\.1:8080;)", servers);
    }
    // nginx's own settings: everything it writes in the folder, the site included. As root its
    // workers would run as nobody, who may not enter the folder.
    std::string Settings() const {
        std::ostringstream conf;
        if (::geteuid() == 0) {
            conf << "user root;\n";
        }
        conf << "daemon off;\nworker_processes 1;\npid " << (m_folder / "nginx.pid").string()
             << ";\nevents { worker_connections 8192; }\nhttp {\n    access_log off;\n";
        for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
            conf << "    " << kind << "_temp_path " << (m_folder / kind).string() << ";\n";
        }
        conf << "    include " << (m_folder / "powermix.conf").string() << ";\n}\n";
        return conf.str();
    }

    std::filesystem::path m_folder;
    pid_t m_pid = 0;
};

}  // namespace powermix::server::testing
