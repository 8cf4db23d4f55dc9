// Failed logins counted per ID and address, per address and per ID in windows of a minute.
#include "login_limiter.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <utility>

namespace powermix::server {

namespace {

// Windows are forgotten once there are this many, so a flood of made-up IDs cannot grow
// the map without end.
constexpr std::size_t ForgetAbove = 100000;

std::string PairKey(LoginOf who, const std::string& id, const std::string& address) {
    return who == LoginOf::Jury ? "jury\n" + address : "pair\n" + id + '\n' + address;
}

}  // namespace

std::string AddressKey(const std::string& address) {
    std::array<unsigned char, 16> bytes{};
    if (inet_pton(AF_INET6, address.c_str(), bytes.data()) != 1) {
        return address;
    }
    static constexpr std::array<unsigned char, 12> MappedIpv4{0, 0, 0, 0, 0,    0,
                                                              0, 0, 0, 0, 0xff, 0xff};
    if (std::equal(MappedIpv4.begin(), MappedIpv4.end(), bytes.begin())) {
        return address;
    }
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    std::array<char, INET6_ADDRSTRLEN> text{};
    inet_ntop(AF_INET6, bytes.data(), text.data(), text.size());
    return std::string(text.data()) + "/64";
}

LoginLimiter::Attempt::Attempt(Attempt&& other) noexcept
    : m_limiter(std::exchange(other.m_limiter, nullptr)),
      m_counted(std::move(other.m_counted)),
      m_delay(other.m_delay),
      m_exceptionsAtStart(other.m_exceptionsAtStart) {}

LoginLimiter::Attempt::~Attempt() {
    if (std::uncaught_exceptions() > m_exceptionsAtStart) {
        Succeeded();
    }
}

void LoginLimiter::Attempt::Succeeded() {
    if (m_limiter) {
        m_limiter->TakeBack(m_counted);
        m_counted.clear();
    }
}

LoginLimiter::Attempt LoginLimiter::Begin(LoginOf who, const std::string& id,
                                          const std::string& address, UnixTime now) {
    const std::string from = AddressKey(address);
    const std::string pair = PairKey(who, id, from);
    const std::string perAddress = "address\n" + from;
    const std::string perId = who == LoginOf::Jury ? "jury" : "id\n" + id;
    std::lock_guard lock(m_mutex);
    Attempt attempt;
    if (FailuresOf(pair, now) >= m_limits.perIdAndAddress ||
        (who == LoginOf::Contestant && FailuresOf(perAddress, now) >= m_limits.perAddress)) {
        return attempt;
    }
    if (m_windows.size() > ForgetAbove) {
        Forget(now);
    }
    if (FailuresOf(perId, now) >= m_limits.slowAbove) {
        attempt.m_delay = m_limits.slowDelay;
    }
    attempt.m_limiter = this;
    for (const std::string& key : {pair, perId}) {
        attempt.m_counted.push_back({key, Count(key, now)});
    }
    if (who == LoginOf::Contestant) {
        attempt.m_counted.push_back({perAddress, Count(perAddress, now)});
    }
    return attempt;
}

int LoginLimiter::FailuresOf(const std::string& key, UnixTime now) const {
    const auto found = m_windows.find(key);
    return found == m_windows.end() || now - found->second.start >= m_limits.windowSeconds
               ? 0
               : found->second.failures;
}

// Answers the start of the window the failure was counted in.
UnixTime LoginLimiter::Count(const std::string& key, UnixTime now) {
    Window& window = m_windows[key];
    if (now - window.start >= m_limits.windowSeconds) {
        window = {now, 0};
    }
    ++window.failures;
    return window.start;
}

void LoginLimiter::TakeBack(const std::vector<Attempt::Counted>& counted) {
    std::lock_guard lock(m_mutex);
    for (const auto& [key, windowStart] : counted) {
        // A window begun since holds no count of this attempt.
        if (const auto found = m_windows.find(key); found != m_windows.end() &&
                                                    found->second.start == windowStart &&
                                                    found->second.failures > 0) {
            --found->second.failures;
        }
    }
}

void LoginLimiter::Forget(UnixTime now) {
    std::erase_if(m_windows, [&](const auto& entry) {
        return now - entry.second.start >= m_limits.windowSeconds;
    });
}

}  // namespace powermix::server
