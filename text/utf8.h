// Texts from outside (file names, a file's bytes, IDs) made fit for outputs that must be UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace powermix {

/// The text with every byte that does not belong to a well-formed UTF-8 character (a stray
/// byte, a sequence cut short, an overlong form, a surrogate, beyond U+10FFFF) replaced by
/// U+FFFD, as the JSON outputs replace them; valid text comes back unchanged.
std::string ValidUtf8(std::string_view text);

}  // namespace powermix
