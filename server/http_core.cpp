// The HTTP core on libmicrohttpd, driven by a loop of our own so that the time limits of the
// requests are checked between its rounds, in the thread that owns every connection.
#include "http_core.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "server_log.h"
#include "work_pool.h"

namespace powermix::server {

namespace {

using Clock = std::chrono::steady_clock;

// The loop's round: how soon a stop or a request over its time is seen.
constexpr int RoundMs = 100;

std::string AddressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address && address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    } else if (address && address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
    }
    return text;
}

// Whether the client closed its side: what it waits for need not be worked out.
bool ClientGone(int fd) {
    pollfd watched{fd, POLLRDHUP, 0};
    return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

int ListeningSocket(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        throw std::runtime_error("cannot listen on " + host + ": no such address");
    }
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // A classroom logs in at once: the system holds that many connections for us.
        if (fd >= 0 && (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 1024) != 0)) {
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) +
                                 " (in use, or not this machine's)");
    }
    return fd;
}

// The core's own refusals, in the API's form; they name nothing of the request.
void Refuse(Response& response, int status, const char* message) {
    response.status = status;
    response.set_content(std::string("{\"error\":\"") + message + "\"}", "application/json");
}

}  // namespace

// One request from its head to its answer.
struct Exchange {
    enum class Stage { Reading, Working, Worked, Answered };
    Stage stage = Stage::Reading;
    std::uint64_t id = 0;
    Clock::time_point start = Clock::now();
    Request request;
    Response response;
};

class HttpCore::Loop {
  public:
    Loop(HttpLimits limits, Screen screen, Handler handler)
        : m_limits(limits),
          m_screen(std::move(screen)),
          m_handler(std::move(handler)),
          m_pool(limits.threads, limits.waitingRequests) {}
    ~Loop() {
        if (m_daemon) {
            MHD_stop_daemon(m_daemon);
        }
    }

    int Listen(const std::string& host, int port);
    void Run();
    void Stop() { m_stopAsked = true; }

  private:
    // What the loop knows of an open connection, for its time limit.
    struct Connection {
        int fd = -1;
        Clock::time_point since = Clock::now();  ///< its request's start, or its last answer's
        bool working = false;                    ///< a request of it is in the pool
        bool cut = false;
    };
    // A request whose route waits before it goes on, its connection suspended meanwhile.
    struct Waiting {
        Clock::time_point until;
        MHD_Connection* connection = nullptr;
        Exchange* exchange = nullptr;
        int fd = -1;
    };

    static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* url,
                                const char* method, const char*, const char* data,
                                std::size_t* size, void** state);
    static void OnCompleted(void* self, MHD_Connection* connection, void** state,
                            MHD_RequestTerminationCode);
    static void OnConnection(void* self, MHD_Connection* connection, void**,
                             MHD_ConnectionNotificationCode code);

    MHD_Result Begin(MHD_Connection* connection, const char* url, const char* method, void** state);
    MHD_Result Take(Exchange& exchange, const char* data, std::size_t* size);
    MHD_Result Work(MHD_Connection* connection, Exchange& exchange);
    MHD_Result Answer(MHD_Connection* connection, Exchange& exchange);
    void Dispatch(MHD_Connection* connection, Exchange& exchange, int fd,
                  std::function<void(Response&)> work);
    void WakeWaiting();
    void CutSlowConnections();
    void Finish();

    HttpLimits m_limits;
    Screen m_screen;
    Handler m_handler;
    WorkPool m_pool;
    MHD_Daemon* m_daemon = nullptr;
    std::map<MHD_Connection*, Connection> m_connections;
    std::size_t m_bodyBytes = 0;  ///< held by bodies being received
    std::uint64_t m_lastId = 0;
    std::atomic<bool> m_stopAsked{false};
    std::atomic<bool> m_stopping{false};
    Clock::time_point m_stopDeadline;  ///< set before m_stopping, read after it
    std::atomic<int> m_inPool{0};
    int m_unanswered = 0;            ///< requests read whole whose answer is not queued yet
    std::vector<Waiting> m_waiting;  ///< put by the pool's threads, woken by the loop
    std::mutex m_waitingMutex;
};

int HttpCore::Loop::Listen(const std::string& host, int port) {
    const int fd = ListeningSocket(host, port);
    // The library logs nothing of its own: a flood of refused clients would flood the log.
    const unsigned flags = MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME;
    m_daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &Loop::OnRequest, this, MHD_OPTION_LISTEN_SOCKET, fd,
        MHD_OPTION_CONNECTION_LIMIT, m_limits.connections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        m_limits.connectionsPerAddress, MHD_OPTION_CONNECTION_TIMEOUT, m_limits.idleSeconds,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, m_limits.connectionMemory, MHD_OPTION_NOTIFY_COMPLETED,
        &Loop::OnCompleted, this, MHD_OPTION_NOTIFY_CONNECTION, &Loop::OnConnection, this,
        MHD_OPTION_END);
    if (!m_daemon) {
        ::close(fd);
        throw std::runtime_error("the HTTP library could not start on " + host);
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    return bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                       : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

void HttpCore::Loop::Run() {
    while (!m_stopAsked) {
        MHD_run_wait(m_daemon, RoundMs);
        WakeWaiting();
        CutSlowConnections();
    }
    Finish();
}

// No more connections; the requests read already are answered (those not begun by the
// deadline with 503), then every connection is closed.
void HttpCore::Loop::Finish() {
    const int listening = MHD_quiesce_daemon(m_daemon);
    if (listening >= 0) {
        ::close(listening);
    }
    m_stopDeadline = Clock::now() + m_limits.stopGrace;
    m_stopping = true;
    while (m_unanswered > 0) {
        MHD_run_wait(m_daemon, RoundMs);
        WakeWaiting();
        CutSlowConnections();
    }
    // The last answers go out while their clients read them.
    const auto flushEnd = Clock::now() + std::chrono::milliseconds(500);
    while (Clock::now() < flushEnd && !m_connections.empty()) {
        MHD_run_wait(m_daemon, 20);
    }
    MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
}

// A connection that has taken too long for its request's head and body, or for reading its
// answer, is shut: the library sees its end at once and closes it.
void HttpCore::Loop::CutSlowConnections() {
    const auto now = Clock::now();
    for (auto& [connection, state] : m_connections) {
        if (!state.working && !state.cut && now - state.since > m_limits.requestTime) {
            ::shutdown(state.fd, SHUT_RDWR);
            state.cut = true;
        }
    }
}

void HttpCore::Loop::OnConnection(void* self, MHD_Connection* connection, void**,
                                  MHD_ConnectionNotificationCode code) {
    auto& loop = *static_cast<Loop*>(self);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        loop.m_connections[connection].fd = info ? info->connect_fd : -1;
    } else {
        loop.m_connections.erase(connection);
    }
}

void HttpCore::Loop::OnCompleted(void* self, MHD_Connection* connection, void** state,
                                 MHD_RequestTerminationCode) {
    auto& loop = *static_cast<Loop*>(self);
    auto* exchange = static_cast<Exchange*>(*state);
    if (exchange) {
        if (exchange->stage == Exchange::Stage::Reading) {
            loop.m_bodyBytes -= exchange->request.body.size();
        }
        delete exchange;
        *state = nullptr;
    }
    if (const auto found = loop.m_connections.find(connection); found != loop.m_connections.end()) {
        found->second.since = Clock::now();
        found->second.working = false;
    }
}

MHD_Result HttpCore::Loop::OnRequest(void* self, MHD_Connection* connection, const char* url,
                                     const char* method, const char*, const char* data,
                                     std::size_t* size, void** state) {
    auto& loop = *static_cast<Loop*>(self);
    if (!*state) {
        return loop.Begin(connection, url, method, state);
    }
    auto& exchange = *static_cast<Exchange*>(*state);
    if (*size > 0) {
        return loop.Take(exchange, data, size);
    }
    if (exchange.stage == Exchange::Stage::Reading) {
        return loop.Work(connection, exchange);
    }
    // Called again after the pool's work resumed the connection.
    return loop.Answer(connection, exchange);
}

// The head is read: the request is taken apart and screened before a byte of its body.
MHD_Result HttpCore::Loop::Begin(MHD_Connection* connection, const char* url, const char* method,
                                 void** state) {
    auto* exchange = new Exchange;
    *state = exchange;
    exchange->id = ++m_lastId;
    Request& request = exchange->request;
    request.method = method;
    request.path = url;
    const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    request.remote_addr = AddressText(info ? info->client_addr : nullptr);
    MHD_get_connection_values(
        connection, MHD_HEADER_KIND,
        [](void* headers, MHD_ValueKind, const char* name, const char* value) {
            static_cast<Request*>(headers)->headers.emplace_back(name, value ? value : "");
            return MHD_YES;
        },
        &request);
    MHD_get_connection_values(
        connection, MHD_GET_ARGUMENT_KIND,
        [](void* params, MHD_ValueKind, const char* name, const char* value) {
            static_cast<Request*>(params)->params.emplace(name, value ? value : "");
            return MHD_YES;
        },
        &request);
    Response& response = exchange->response;
    const auto refuse = [&](int status, const char* message) {
        response.set_header("Connection", "close");
        Refuse(response, status, message);
    };
    if (request.headers.size() > m_limits.headerCount) {
        refuse(431, "the request has too many header lines");
    } else if (m_stopping) {
        refuse(503, "the server is stopping; try again in a minute");
    } else if (m_bodyBytes > m_limits.allBodiesBytes) {
        refuse(503, "the server is busy; try again in a minute");
    } else if (!m_screen(request, response)) {
        return MHD_YES;  // its body, if any, comes next
    }
    return Answer(connection, *exchange);
}

// A piece of the body: kept while the body is within the limit. The library cannot answer
// in the middle of a body, so a body that grows past the limit closes its connection.
MHD_Result HttpCore::Loop::Take(Exchange& exchange, const char* data, std::size_t* size) {
    std::string& body = exchange.request.body;
    if (body.size() + *size > m_limits.bodyBytes) {
        WriteLogLine("#" + std::to_string(exchange.id) + ' ' +
                     EscapedForLog(exchange.request.remote_addr) + ' ' +
                     EscapedForLog(exchange.request.method) + ' ' +
                     EscapedForLog(exchange.request.path) + " 413 body over the limit, closed");
        return MHD_NO;
    }
    body.append(data, *size);
    m_bodyBytes += *size;
    *size = 0;
    return MHD_YES;
}

// The request is read whole: its connection waits while a thread of the pool answers it.
MHD_Result HttpCore::Loop::Work(MHD_Connection* connection, Exchange& exchange) {
    m_bodyBytes -= exchange.request.body.size();
    exchange.stage = Exchange::Stage::Working;
    ++m_unanswered;
    auto& state = m_connections[connection];
    state.working = true;
    const int fd = state.fd;
    MHD_suspend_connection(connection);
    Dispatch(connection, exchange, fd,
             [this, &exchange](Response& response) { m_handler(exchange.request, response); });
    return MHD_YES;
}

// Runs `work` for a suspended connection's request on a thread of the pool, and resumes the
// connection when the answer is made; a route that asks to wait first leaves it suspended.
void HttpCore::Loop::Dispatch(MHD_Connection* connection, Exchange& exchange, int fd,
                              std::function<void(Response&)> work) {
    ++m_inPool;
    const bool queued = m_pool.Post([this, connection, &exchange, fd, work = std::move(work)] {
        Response& response = exchange.response;
        if (ClientGone(fd)) {
            response.status = 499;  // nobody reads it; the log says so
        } else if (m_stopping && Clock::now() > m_stopDeadline) {
            Refuse(response, 503, "the server is stopping; try again in a minute");
        } else {
            work(response);
        }
        --m_inPool;
        if (response.afterWait) {
            std::lock_guard lock(m_waitingMutex);
            m_waiting.push_back({Clock::now() + response.waitFor, connection, &exchange, fd});
            return;
        }
        exchange.stage = Exchange::Stage::Worked;
        MHD_resume_connection(connection);
    });
    if (!queued) {
        --m_inPool;
        exchange.response.afterWait = nullptr;
        Refuse(exchange.response, 503, "the server is busy; try again in a minute");
        exchange.stage = Exchange::Stage::Worked;
        MHD_resume_connection(connection);
    }
}

// The requests whose wait is over go on, each on a thread of the pool.
void HttpCore::Loop::WakeWaiting() {
    std::vector<Waiting> due;
    {
        std::lock_guard lock(m_waitingMutex);
        const auto now = Clock::now();
        const auto over = std::partition(m_waiting.begin(), m_waiting.end(),
                                         [&](const Waiting& w) { return w.until > now; });
        due.assign(over, m_waiting.end());
        m_waiting.erase(over, m_waiting.end());
    }
    for (const Waiting& w : due) {
        Dispatch(w.connection, *w.exchange, w.fd,
                 std::exchange(w.exchange->response.afterWait, nullptr));
    }
}

// The answer is queued and the request's log line written.
MHD_Result HttpCore::Loop::Answer(MHD_Connection* connection, Exchange& exchange) {
    if (exchange.stage == Exchange::Stage::Worked) {
        --m_unanswered;
    }
    exchange.stage = Exchange::Stage::Answered;
    if (const auto found = m_connections.find(connection); found != m_connections.end()) {
        found->second.working = false;
        found->second.since = Clock::now();
    }
    const Request& request = exchange.request;
    const Response& response = exchange.response;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - exchange.start);
    WriteLogLine("#" + std::to_string(exchange.id) + ' ' + EscapedForLog(request.remote_addr) +
                 ' ' + EscapedForLog(request.method) + ' ' + EscapedForLog(request.path) + ' ' +
                 std::to_string(response.status) + ' ' + std::to_string(ms.count()) + " ms");
    if (response.status == 499) {
        return MHD_NO;
    }
    MHD_Response* answer = MHD_create_response_from_buffer(
        response.body.size(), const_cast<char*>(response.body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response.contentType.empty()) {
        MHD_add_response_header(answer, "Content-Type", response.contentType.c_str());
    }
    for (const auto& [name, value] : response.headers) {
        MHD_add_response_header(answer, name.c_str(), value.c_str());
    }
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(response.status), answer);
    MHD_destroy_response(answer);
    return queued;
}

HttpCore::HttpCore(HttpLimits limits, Screen screen, Handler handler)
    : m_loop(std::make_unique<Loop>(limits, std::move(screen), std::move(handler))) {}

HttpCore::~HttpCore() = default;

int HttpCore::Listen(const std::string& host, int port) {
    return m_loop->Listen(host, port);
}

void HttpCore::Run() {
    m_loop->Run();
}

void HttpCore::Stop() {
    m_loop->Stop();
}

}  // namespace powermix::server
