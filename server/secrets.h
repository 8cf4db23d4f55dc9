// Codes, session tokens and their hashes, all from libsodium.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace powermix::server {

/// Starts libsodium; throws std::runtime_error when the system gives it no randomness.
void InitSecrets();

/// A code of `length` letters and digits for a contestant to type, from the system's
/// randomness without bias.
std::string RandomCode(int length = 12);
/// The length of a jury code that init makes.
constexpr int JuryCodeLength = 16;

/// A session token: 256 random bits as 64 hexadecimal digits.
std::string RandomToken();

/// The memory of a code's hash unless the organiser chooses: with libsodium's interactive two
/// passes a login costs a core about 30 ms, so two cores check 1,000 logins a minute with room
/// to spare.
constexpr int DefaultHashMiB = 19;

/// What a code's Argon2id hash costs: passes over an amount of memory. Less memory makes each
/// login cheaper for a large competition on a small machine; random codes of 12 letters and
/// digits stay out of reach of guessing either way.
struct HashLimits {
    unsigned long long passes = 0;
    std::size_t memoryBytes = 0;
    bool operator==(const HashLimits&) const = default;
};
/// libsodium's interactive number of passes over `memoryMiB` of memory.
HashLimits InteractiveLimits(int memoryMiB = DefaultHashMiB);
/// The limits a stored hash was made with; nothing for a text that is no Argon2id hash.
std::optional<HashLimits> LimitsOf(const std::string& hash);

/// The Argon2id hash of a code as libsodium stores it, salt and limits included.
std::string HashCode(const std::string& code, HashLimits limits);
std::string HashCode(const std::string& code, int memoryMiB = DefaultHashMiB);
/// Whether `code` gives `hash`; false for a hash that is not one.
bool CodeMatches(const std::string& hash, const std::string& code);

/// SHA-256 of `text` in lowercase hexadecimal.
std::string Sha256Hex(const std::string& text);

/// Compares two texts in a time that does not depend on where they differ.
bool SameSecret(const std::string& a, const std::string& b);

}  // namespace powermix::server
