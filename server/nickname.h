// The names people type for a round: a student's nickname, a teacher's name, a round's name.
// Each is cleaned of the spaces around it and refused when it holds anything that could hide
// or reorder what others see (control, bidirectional and invisible characters).
#pragma once

#include <optional>
#include <string>

namespace powermix::server {

/// The most characters a nickname has.
constexpr int NicknameLength = 20;

/// The nickname with its spaces trimmed and inner runs made one: 1 to NicknameLength letters
/// (of any alphabet, accents included), digits, spaces, "-", "_" and "."; nothing for any
/// other text or bytes that are no UTF-8.
std::optional<std::string> CleanNickname(const std::string& typed);

/// A name of 1 to `maxCharacters` characters after trimming, of any printable characters but
/// the control, bidirectional and invisible ones; nothing otherwise.
std::optional<std::string> CleanName(const std::string& typed, int maxCharacters);

/// The form in which two nicknames of a round are compared: case ignored, and letters that
/// look alike (Latin, Greek and Cyrillic capitals, 0 and o, 1, l and I) taken for one, so no
/// one can take another's name in disguise.
std::string NicknameKey(const std::string& nickname);

}  // namespace powermix::server
