// Failed logins counted per ID and address, per address and per ID in windows of a minute.
#include "login_limiter.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <utility>

namespace powermix::server {

namespace {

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

LoginLimiter::LoginLimiter(LoginLimits limits, std::shared_ptr<FailureCounts> counts)
    : m_limits(limits),
      m_counts(counts ? std::move(counts) : std::make_shared<MemoryFailureCounts>()) {}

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

// Each failure is counted first and the count it makes decides: of guesses sent at once,
// only those counted within the limit are let through, whichever server counted them.
LoginLimiter::Attempt LoginLimiter::Begin(LoginOf who, const std::string& id,
                                          const std::string& address, UnixTime now) {
    const std::string from = AddressKey(address);
    Attempt attempt;
    attempt.m_limiter = this;
    const auto count = [&](const std::string& key) {
        attempt.m_counted.push_back(m_counts->Count(key, now, m_limits.windowSeconds));
        return attempt.m_counted.back().failures;
    };
    bool refused = count(PairKey(who, id, from)) > m_limits.perIdAndAddress;
    if (who == LoginOf::Contestant) {
        refused = count("address\n" + from) > m_limits.perAddress || refused;
    }
    if (refused) {
        // A refused login checks no code: it is no failure.
        attempt.Succeeded();
        attempt.m_limiter = nullptr;
        return attempt;
    }
    if (count(who == LoginOf::Jury ? "jury" : "id\n" + id) > m_limits.slowAbove) {
        attempt.m_delay = m_limits.slowDelay;
    }
    return attempt;
}

void LoginLimiter::TakeBack(const std::vector<FailureCounts::Counted>& counted) {
    for (const FailureCounts::Counted& one : counted) {
        m_counts->TakeBack(one);
    }
}

}  // namespace powermix::server
