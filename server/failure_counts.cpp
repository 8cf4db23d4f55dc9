// Failed logins counted in this process's memory.
#include "failure_counts.h"

namespace powermix::server {

namespace {

// Windows are forgotten once there are this many, so a flood of made-up IDs cannot grow
// the map without end.
constexpr std::size_t ForgetAbove = 100000;

}  // namespace

FailureCounts::Counted MemoryFailureCounts::Count(const std::string& key, UnixTime now,
                                                  UnixTime windowSeconds) {
    std::lock_guard lock(m_mutex);
    if (m_windows.size() > ForgetAbove) {
        std::erase_if(m_windows,
                      [&](const auto& entry) { return now - entry.second.start >= windowSeconds; });
    }
    Window& window = m_windows[key];
    if (now - window.start >= windowSeconds) {
        window = {now, 0};
    }
    ++window.failures;
    return {key, window.start, window.failures};
}

void MemoryFailureCounts::TakeBack(const Counted& counted) noexcept {
    std::lock_guard lock(m_mutex);
    // A window begun since holds no count of this attempt.
    if (const auto found = m_windows.find(counted.key);
        found != m_windows.end() && found->second.start == counted.windowStart &&
        found->second.failures > 0) {
        --found->second.failures;
    }
}

}  // namespace powermix::server
