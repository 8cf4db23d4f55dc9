// The server's log on standard error: each line written whole, in one write, so that lines
// from several threads never run into each other, and no text from a client can start a line.
#pragma once

#include <string>
#include <string_view>

namespace powermix::server {

/// `text` with every byte that is not printable ASCII (a line break, a control character, a
/// byte of a UTF-8 sequence) and "%" itself written as %XX, as a URL would.
std::string EscapedForLog(std::string_view text);

/// Writes `line` and a line break in one write to standard error.
void WriteLogLine(std::string line);

}  // namespace powermix::server
