// The short code a class types to join a round: read off a projector and typed on a phone,
// so it has no characters that look alike and forgives case, spaces and dashes.
#pragma once

#include <optional>
#include <string>

namespace powermix::server {

/// Letters and digits that no one takes for another (no 0 O, 1 I L, 2 Z, 5 S, 8 B).
constexpr const char* JoinCodeAlphabet = "ACDEFGHJKMNPQRTUVWXY34679";
constexpr int JoinCodeLength = 6;

/// A code of JoinCodeLength characters of the alphabet, from the system's randomness.
std::string RandomJoinCode();

/// The code as typed ("abc 234", "ACD-347"), in capitals without spaces and dashes; nothing
/// when it is not one the server could have made.
std::optional<std::string> TypedJoinCode(const std::string& typed);

}  // namespace powermix::server
