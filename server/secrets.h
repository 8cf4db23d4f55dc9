// Codes, session tokens and their hashes, all from libsodium.
#pragma once

#include <string>

namespace powermix::server {

/// Starts libsodium; throws std::runtime_error when the system gives it no randomness.
void InitSecrets();

/// A code of `length` letters and digits for a contestant to type, from the system's
/// randomness without bias.
std::string RandomCode(int length = 12);

/// A session token: 256 random bits as 64 hexadecimal digits.
std::string RandomToken();

/// The Argon2id hash of a code as libsodium stores it (salt and limits included). The limits
/// are libsodium's interactive ones: a login costs some milliseconds and 64 MiB.
std::string HashCode(const std::string& code);
/// Whether `code` gives `hash`; false for a hash that is not one.
bool CodeMatches(const std::string& hash, const std::string& code);

/// SHA-256 of `text` in lowercase hexadecimal.
std::string Sha256Hex(const std::string& text);

/// Compares two texts in a time that does not depend on where they differ.
bool SameSecret(const std::string& a, const std::string& b);

}  // namespace powermix::server
