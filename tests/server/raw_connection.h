// A connection to the server made by hand from a chosen loopback address, for the requests no
// HTTP client sends: a head a byte at a time, a body without end, ten thousand headers.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace powermix::server::testing {

class RawConnection {
  public:
    RawConnection(int port, const std::string& from = "127.0.0.1")
        : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<std::uint16_t>(port));
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_open = ::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                 ::connect(m_fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~RawConnection() { ::close(m_fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    /// False once the server has closed the connection (or it never opened).
    bool Send(std::string_view bytes) {
        while (m_open && !bytes.empty()) {
            const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) {
                m_open = false;
            } else {
                bytes.remove_prefix(static_cast<std::size_t>(n));
            }
        }
        return m_open;
    }
    /// What the server sends until it closes the connection or `wait` passes without a byte.
    std::string Receive(std::chrono::milliseconds wait) {
        std::string got;
        char buffer[4096];
        pollfd watched{m_fd, POLLIN, 0};
        while (::poll(&watched, 1, static_cast<int>(wait.count())) > 0) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                m_open = false;
                break;
            }
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }
    /// Whether the server has closed the connection, looking for `wait` at most.
    bool ClosedByServer(std::chrono::milliseconds wait) {
        Receive(wait);
        return !m_open;
    }

  private:
    int m_fd;
    bool m_open = false;
};

/// The status of an answer's first line, or 0 for no answer.
inline int StatusOf(const std::string& answer) {
    return answer.starts_with("HTTP/1.1 ") && answer.size() >= 12 ? std::stoi(answer.substr(9, 3))
                                                                  : 0;
}

}  // namespace powermix::server::testing
