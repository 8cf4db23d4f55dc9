// Failed logins counted per ID and per address: after too many in a minute, a login is
// refused before its code is even checked.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "storage.h"

namespace powermix::server {

class LoginLimiter {
  public:
    explicit LoginLimiter(int failuresPerMinute = 10) : m_limit(failuresPerMinute) {}

    /// Whether a login under these keys may be tried at `now`.
    bool Allows(const std::string& id, const std::string& address, UnixTime now);
    /// Counts a failed login against both keys.
    void CountFailure(const std::string& id, const std::string& address, UnixTime now);

  private:
    struct Window {
        UnixTime start = 0;
        int failures = 0;
    };
    int FailuresOf(const std::string& key, UnixTime now) const;
    void Forget(UnixTime now);

    int m_limit;
    std::map<std::string, Window> m_windows;
    std::mutex m_mutex;
};

}  // namespace powermix::server
