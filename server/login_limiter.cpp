// Failed logins counted per ID and per address in windows of a minute.
#include "login_limiter.h"

namespace powermix::server {

namespace {

constexpr UnixTime WindowSeconds = 60;
// Windows are forgotten once there are this many, so a flood of made-up IDs cannot grow
// the map without end.
constexpr std::size_t ForgetAbove = 10000;

}  // namespace

int LoginLimiter::FailuresOf(const std::string& key, UnixTime now) const {
    const auto found = m_windows.find(key);
    return found == m_windows.end() || now - found->second.start >= WindowSeconds
               ? 0
               : found->second.failures;
}

bool LoginLimiter::Allows(const std::string& id, const std::string& address, UnixTime now) {
    std::lock_guard lock(m_mutex);
    return FailuresOf("id:" + id, now) < m_limit && FailuresOf("address:" + address, now) < m_limit;
}

void LoginLimiter::CountFailure(const std::string& id, const std::string& address, UnixTime now) {
    std::lock_guard lock(m_mutex);
    if (m_windows.size() > ForgetAbove) {
        Forget(now);
    }
    for (const std::string& key : {"id:" + id, "address:" + address}) {
        Window& window = m_windows[key];
        if (now - window.start >= WindowSeconds) {
            window = {now, 0};
        }
        ++window.failures;
    }
}

void LoginLimiter::Forget(UnixTime now) {
    std::erase_if(m_windows,
                  [&](const auto& entry) { return now - entry.second.start >= WindowSeconds; });
}

}  // namespace powermix::server
