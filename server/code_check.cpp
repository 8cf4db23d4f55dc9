// A contestant's login, as costly for an unknown ID as for a registered one.
#include "code_check.h"

#include "secrets.h"

namespace powermix::server {

bool CodeCheck::Matches(const std::string& id, const std::string& code) {
    const std::optional<std::string> hash = m_storage.CodeHash(id);
    const std::string against = hash ? *hash : StandInHash();
    const bool matches = m_gate.Run([&] { return CodeMatches(against, code); });
    return hash && matches;
}

bool CodeCheck::JuryMatches(const std::string& storedHash, const std::string& code) {
    if (LimitsOf(storedHash)) {
        return m_gate.Run([&] { return CodeMatches(storedHash, code); });
    }
    return SameSecret(Sha256Hex(code), storedHash);
}

std::string CodeCheck::StandInHash() {
    std::lock_guard lock(m_mutex);
    if (!m_standIn.empty()) {
        return m_standIn;
    }
    // add-contestants gives every code of a competition the same limits.
    const std::optional<HashLimits> limits = LimitsOf(m_storage.AnyCodeHash().value_or(""));
    // Before the first code is registered every ID is unknown: nothing to tell apart.
    std::string standIn =
        m_gate.Run([&] { return HashCode(RandomCode(), limits.value_or(InteractiveLimits())); });
    if (limits) {
        m_standIn = standIn;
    }
    return standIn;
}

}  // namespace powermix::server
