// The results folder of a contestant.
#include "results_folder.h"

#include <filesystem>

#include "file_path.h"
#include "numbers.h"

namespace powermix {

bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 32 || c == 127) {
            return false;
        }
    }
    return true;
}

bool HasResultsFolder(const std::string& id) {
    return ParseIdNumber(id).has_value() && IsPlainName(id);
}

FolderOutcome PrepareFolderFor(const std::string& programDir, const std::string& id) {
    if (!HasResultsFolder(id)) {
        return FolderOutcome::NoFolder;
    }
    const std::filesystem::path folder = FilePath(programDir) / FilePath(id);
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return FolderOutcome::Exists;
    }
    if (std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
        // A plain file (or a dangling link) of that name: no folder can be made there.
        return FolderOutcome::Failed;
    }
    return std::filesystem::create_directory(folder, error) && !error ? FolderOutcome::Created
                                                                      : FolderOutcome::Failed;
}

}  // namespace powermix
