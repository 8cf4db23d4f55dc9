// The HTTP server as a competition's start needs it.
#include "http_server.h"

#include <sys/socket.h>

namespace powermix::server {

HttpServer::HttpServer() {
    new_task_queue = [] { return new httplib::ThreadPool(HttpThreads); };
    // An answer's head and body go out at once, not 40 ms apart while the system waits for the
    // browser's acknowledgement of the head.
    set_tcp_nodelay(true);
    set_keep_alive_timeout(KeepAliveSeconds);
}

bool HttpServer::Bind(const std::string& host, int port) {
    return bind_to_port(host, port) && WidenBacklog();
}

int HttpServer::BindToAnyPort(const std::string& host) {
    const int port = bind_to_any_port(host);
    return port > 0 && WidenBacklog() ? port : -1;
}

// The library listens with a queue of five; listening again on the bound socket lengthens it.
bool HttpServer::WidenBacklog() {
    return ::listen(svr_sock_, ListenBacklog) == 0;
}

}  // namespace powermix::server
