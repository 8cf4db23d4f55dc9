// The decision between a copy in a folder of its own and an installed program.
#include "program_files.h"

#include <filesystem>
#include <system_error>

#include "file_path.h"
#include "regular_file.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace powermix {

namespace {

bool IsWritableFolder(const std::string& dir) {
    std::error_code error;
    // The overload with an error code returns false on failure instead of throwing, so a folder
    // that is missing or cannot be examined counts as not writable.
    if (!std::filesystem::is_directory(FilePath(dir), error)) {
        return false;
    }
#ifdef _WIN32
    constexpr int WriteAccess = 2;
    return _waccess(FilePath(dir).c_str(), WriteAccess) == 0;
#else
    // The system's own answer: it knows read-only mounts, ownership and root's rights.
    return ::access(dir.c_str(), W_OK) == 0;
#endif
}

bool IsInstalledTree(const std::string& programDir) {
    std::error_code error;
    // The relative part is appended directly, so programDir must end with a separator: "/usr/bin/"
    // gives "/usr/bin/../share/doc/powermix".
    return std::filesystem::is_directory(FilePath(programDir + "../share/doc/powermix"), error);
}

}  // namespace

std::string WithSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') {
        dir += '/';
    }
    return dir;
}

ProgramFiles FilesBeside(const std::string& programDir) {
    ProgramFiles files;
    files.BesideProgram = true;
    files.ResultsDir = programDir;
    files.PictureFile = std::string(PictureFileName);
    files.SettingsFile = programDir + std::string(SettingsFileName);
    files.AccessSettingsFile = files.SettingsFile;
    return files;
}

bool IsOwnFolder(const std::string& programDir) {
    return IsWritableFolder(programDir) && !IsInstalledTree(programDir);
}

std::string FindSettingsFile(const ProgramFolders& folders) {
    const std::string name(SettingsFileName);
    for (const std::string& dir :
         {folders.programDir, folders.userConfigDir, folders.systemConfigDir}) {
        // An unknown folder is skipped; joined with the name, it would look for "ppt.ini" in the
        // current folder.
        if (!dir.empty() && FileExists(WithSeparator(dir) + name)) {
            return WithSeparator(dir) + name;
        }
    }
    // This path may name no file, so callers cannot take the result as proof that settings exist.
    return folders.programDir + name;
}

ProgramFiles LocateProgramFiles(const ProgramFolders& folders) {
    ProgramFiles files = FilesBeside(folders.programDir);
    files.SettingsFile = FindSettingsFile(folders);
    // With both user folders blank, the same search covers just the program's and the system's
    // folders. When the sole "ppt.ini" is in the user's configuration folder, SettingsFile names
    // it while this one falls back to the path beside the program.
    files.AccessSettingsFile =
        FindSettingsFile(ProgramFolders{folders.programDir, "", "", folders.systemConfigDir});
    // With no data folder known, the files stay beside the program even if that folder cannot be
    // written to.
    if (IsOwnFolder(folders.programDir) || folders.userDataDir.empty()) {
        return files;
    }
    files.BesideProgram = false;
    files.ResultsDir = WithSeparator(folders.userDataDir);
    files.PictureFile = files.ResultsDir + std::string(PictureFileName);
    return files;
}

}  // namespace powermix
