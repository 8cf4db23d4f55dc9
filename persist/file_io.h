// Reading a file within a bound, checking that a text is one, and splitting a text into its
// lines. Saves go through ReplaceFile.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "messages.h"
#include "replace_file.h"

namespace powermix {

/// The most bytes that a text or INI file may have, on reading and on saving alike: a larger
/// one is refused unread, and no save makes a file that its loader would refuse.
inline constexpr std::size_t TextFileLimit = std::size_t{4} << 20;

/// The file's bytes, at most `limit + 1` of them, so that a caller sees that a file is larger
/// than `limit` without reading it whole. Throws LoadError: CannotOpen when it cannot be
/// opened or read, Refused (NotRegularFile) for a pipe, a socket or a device, which is never
/// opened for reading.
std::string ReadFileBytes(const std::string& path, std::size_t limit = TextFileLimit);

/// Reads a text or INI file and refuses what is no text the program reads: a file larger than
/// TextFileLimit, an empty one, UTF-16 text and binary data (a NUL byte). Throws LoadError.
std::string ReadTextFile(const std::string& path);

/// The same checks of bytes already read. Throws LoadError (Refused) naming `path`.
void CheckText(std::string_view bytes, const std::string& path);

/// The message that a file is larger than TextFileLimit allows (`what` TooLargeFile,
/// OldFileTooLarge or SavedFileTooLarge).
Message TooLargeMessage(MessageText what);

/// The file's lines: "\r\n", "\n" and a lone "\r" each end a line; one at the very end starts
/// no further line, so an empty text has no lines.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace powermix
