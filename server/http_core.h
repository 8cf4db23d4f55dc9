// The HTTP core: one thread waits on every connection at once (libmicrohttpd's event loop), so
// an idle or slow client holds a little memory and no thread. What each client may take is
// bounded: connections per address and in all, the header's count and size, the body counted
// as it arrives (chunked too), and the time to send a request. A request read whole goes to a
// pool of threads, so that a login's hash, an evaluation or the database never hold up the
// loop.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "http_message.h"

namespace powermix::server {

struct HttpLimits {
    /// Bytes of a request's body; a longer one is refused (413) or, once its bytes flow, its
    /// connection closed.
    std::size_t bodyBytes = 64 * 1024;
    /// Bytes all bodies being received may hold at once; past it new requests get 503.
    std::size_t allBodiesBytes = 32 * 1024 * 1024;
    /// Memory of a connection for its request's head and the answer's head: a longer head is
    /// refused by the library (431).
    std::size_t connectionMemory = 16 * 1024;
    /// Header lines of a request; more get 431.
    std::size_t headerCount = 100;
    /// Open connections in all, and from one address. A school's classroom behind one
    /// address opens a few per browser.
    unsigned connections = 4000;
    unsigned connectionsPerAddress = 500;
    /// From a connection's start (or its last answer) to its request's last byte, and from
    /// there to the answer's last byte: a client sending or reading a byte at a time is cut
    /// off after this.
    std::chrono::milliseconds requestTime{30'000};
    /// A connection on which nothing moves is closed after this.
    unsigned idleSeconds = 10;
    /// Threads that run the routes, and requests that may wait for one (more get 503).
    std::size_t threads = 32;
    std::size_t waitingRequests = 4000;
    /// After Stop(): the time in which the requests already read are answered.
    std::chrono::milliseconds stopGrace{10'000};
};

class HttpCore {
  public:
    /// Looks at a request's head before its body is read; true when it answered already.
    using Screen = std::function<bool(const Request&, Response&)>;
    /// Answers a request read whole; runs on a thread of the pool.
    using Handler = std::function<void(const Request&, Response&)>;

    HttpCore(HttpLimits limits, Screen screen, Handler handler);
    ~HttpCore();
    HttpCore(const HttpCore&) = delete;
    HttpCore& operator=(const HttpCore&) = delete;

    /// Listens on `host`:`port` (0: a free port) and answers the port; throws with the reason
    /// when the address cannot be had.
    int Listen(const std::string& host, int port);
    /// Serves until Stop(): then takes no more connections, answers within the stop grace what
    /// was read already, drops what waits for a client that has gone, and returns.
    void Run();
    /// Asks Run() to end; from any thread.
    void Stop();

  private:
    class Loop;
    std::unique_ptr<Loop> m_loop;
};

}  // namespace powermix::server
