// Reading a whole file, splitting a text into its lines, and replacing a file in one step.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace powermix {

/// The file's bytes; nothing when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::string& path);

/// Writes `bytes` to a new file in the folder of `path` and renames it over `path`, so that
/// a save that is interrupted leaves either the old file or the new one, never half of one.
/// Throws SaveError naming `path`; the temporary file is then removed.
void ReplaceFile(const std::string& path, std::string_view bytes);

/// The file's lines: a line break ("\n" or "\r\n") ends a line; one at the very end starts
/// no further line, so an empty text has no lines.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace powermix
