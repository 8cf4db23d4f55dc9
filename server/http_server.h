// The HTTP server as a competition's start needs it: many connections at once, each answer
// sent without waiting, and a queue of new connections long enough for a classroom's burst.
#pragma once

#include <httplib.h>

#include <string>

namespace powermix::server {

/// Threads that serve connections. Most of them wait on a browser's open connection or on the
/// database; the work that needs a core goes through the CpuGate, so their number is not the
/// cores'.
constexpr std::size_t HttpThreads = 64;
/// Connections the system holds for the server before it takes them; the library's own five
/// overflow when a classroom logs in at once, and each dropped connection costs its browser a
/// retry a second later.
constexpr int ListenBacklog = 1024;
/// Seconds that an idle browser's connection keeps its thread.
constexpr time_t KeepAliveSeconds = 2;

class HttpServer : public httplib::Server {
  public:
    HttpServer();

    /// Binds to `host`:`port` with the long queue; false when the address cannot be had.
    bool Bind(const std::string& host, int port);
    /// Binds to a free port of `host`; answers it, or -1.
    int BindToAnyPort(const std::string& host);

  private:
    bool WidenBacklog();
};

}  // namespace powermix::server
