// Reading a file within a bound, checking that a text is one, splitting a text into its lines,
// and replacing a file in one step.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace powermix {

/// The most bytes that a text or INI file may have; a larger one is refused unread.
inline constexpr std::size_t TextFileLimit = std::size_t{4} << 20;

/// The file's bytes, at most `limit + 1` of them, so that a caller sees that a file is larger
/// than `limit` without reading it whole; nothing when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::string& path,
                                         std::size_t limit = TextFileLimit);

/// Reads a text or INI file and refuses what is no text the program reads: a file larger than
/// TextFileLimit, an empty one, UTF-16 text and binary data (a NUL byte). Throws LoadError.
std::string ReadTextFile(const std::string& path);

/// The same checks of bytes already read. Throws LoadError (Refused) naming `path`.
void CheckText(std::string_view bytes, const std::string& path);

/// Writes `bytes` to a new file in the folder of `path` and renames it over `path`, so that
/// a save that is interrupted leaves either the old file or the new one, never half of one.
/// A symbolic link is written through to its target; the old file's permissions are kept.
/// The temporary file has a fixed name beside the target, so a stale one that a killed save
/// left behind is removed by the next save. Throws SaveError naming `path`; the temporary
/// file is then removed.
void ReplaceFile(const std::string& path, std::string_view bytes);

/// The name of the temporary file of a save to `target`.
std::string TemporaryNameOf(const std::string& target);

/// The file's lines: "\r\n", "\n" and a lone "\r" each end a line; one at the very end starts
/// no further line, so an empty text has no lines.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace powermix
