// The plain text of the program's files before any grammar reads it: the byte-order mark that
// editors on Windows put first, and the lines, whichever line breaks the text has.
#pragma once

#include <string_view>
#include <vector>

namespace powermix {

/// The UTF-8 byte-order mark that editors on Windows put at the start of a text.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

/// The text without a UTF-8 byte-order mark at its start.
std::string_view WithoutByteOrderMark(std::string_view text);

/// The lines of a text: "\r\n", "\n" and a lone "\r" each end a line; a break at the very end
/// starts no further line, so an empty text has no lines.
std::vector<std::string_view> TextLines(std::string_view text);

}  // namespace powermix
