// The contestant's results folder: ProgramDir + ID, made at start-up for an ID that is a whole
// number and one plain name.
#pragma once

#include <string>

namespace powermix {

/// A name that is safe as one folder or file name: not empty, not "." or "..", no path
/// separator and no control character.
bool IsPlainName(const std::string& name);

/// Whether the ID gets a results folder: a whole number (as the integer conversion reads it)
/// that is also a plain name.
bool HasResultsFolder(const std::string& id);

enum class FolderOutcome { NoFolder, Created, Exists, Failed };

/// Creates `programDir + id` for an ID that has a results folder.
FolderOutcome PrepareFolderFor(const std::string& programDir, const std::string& id);

}  // namespace powermix
