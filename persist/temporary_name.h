// The names of the temporary files that saves write before renaming them over their target.
#pragma once

#include <filesystem>

namespace powermix {

/// A name beside `target` that no save has used in this run: ".NAME.powermix-save.XXXXXXXXXXXX"
/// with twelve hexadecimal digits. Its extension is none that a loader or the jury takes, so a
/// file that a killed save left behind is never read as data.
std::filesystem::path FreshTemporaryPath(const std::filesystem::path& target);

/// Whether `candidate` (a name in the target's folder) is a temporary file of a save to
/// `target`: of the form above, or the ".NAME.powermix-save" that earlier versions used.
bool IsTemporaryOf(const std::filesystem::path& target, const std::filesystem::path& candidate);

}  // namespace powermix
