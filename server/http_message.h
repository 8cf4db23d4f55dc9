// A request as the routes see it, read whole and checked by the HTTP core, and the answer they
// give. The member names are those the routes have always called.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace powermix::server {

struct Request {
    std::string method;
    std::string path;  ///< without the query, percent-decoded
    std::vector<std::pair<std::string, std::string>> headers;  ///< in the order they came
    std::map<std::string, std::string> params;                 ///< of the query, decoded
    std::string body;
    std::string remote_addr;  ///< the peer's address as text, "127.0.0.1" or "::1"

    /// The first header of that name, in any letter case; "" when there is none.
    std::string get_header_value(const std::string& name) const;
    bool has_header(const std::string& name) const;
    std::string get_param_value(const std::string& name) const;
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;
    /// Set by a route that must wait before it goes on (a login being slowed down): the
    /// connection is held, by no thread, for `waitFor`, then `afterWait` answers it on a thread
    /// of the pool.
    std::chrono::milliseconds waitFor{0};
    std::function<void(Response&)> afterWait;

    void set_content(std::string content, const std::string& type);
    void set_header(const std::string& name, const std::string& value);
};

}  // namespace powermix::server
