// What the API is set to by the serve command's options.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "login_limiter.h"
#include "model_data.h"

namespace powermix::server {

/// The largest request body taken: a results file is a few kilobytes.
constexpr std::size_t BodyLimit = 64 * 1024;

struct ApiSettings {
    bool behindTls = false;  ///< cookies are marked Secure and only https origins are taken
    /// Peers whose X-Real-IP (or X-Forwarded-For) names the client's address.
    std::vector<std::string> trustedProxies;
    /// The names the server is reached by, as a request's Host gives them; another gets 421.
    std::vector<std::string> publicNames{"localhost", "127.0.0.1"};
    int sessionHours = 12;
    int languageIndex = 0;  ///< the texts of the records when a request names none
    std::optional<std::string> webDir;
    LoginLimits loginLimits = {};
    /// Where failed logins are counted; nothing: in this process.
    std::shared_ptr<FailureCounts> failureCounts;
    /// The plants' configuration a round's day's best mixes are searched with.
    std::string bestMixConfig{data::DefaultConfig};
};

}  // namespace powermix::server
