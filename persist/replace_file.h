// Replacing a file in one step, the way every save writes: never into a pipe, never over a
// read-only file, never leaving half a file or another save's file in its place.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace powermix {

/// The file a save to `path` replaces: a symbolic link is followed to its target. Throws
/// SaveError naming `path` when a save may not replace it: a link that leads round in a loop,
/// a pipe, a socket or a device, a read-only file.
std::filesystem::path SaveTarget(const std::string& path);

/// Writes `bytes` to a new file in the folder of SaveTarget(path) and renames it over that,
/// so that a save that is interrupted leaves either the old file or the new one, never half
/// of one. The new file has the old one's permissions, owner and group where the user may set
/// them, and is never readable by more users than the old one, not even while it is written.
/// Each save writes a temporary file of its own name, so two saves to one file at once each
/// either land whole or fail; temporary files that killed saves left behind are removed.
/// Throws SaveError naming `path`; the temporary file is then removed.
void ReplaceFile(const std::string& path, std::string_view bytes);

/// A fresh name of the kind a save to `target` writes its temporary file under.
std::string TemporaryNameOf(const std::string& target);

}  // namespace powermix
