// Where the program reads its settings and writes its files. A copy in a folder of its own
// keeps everything beside itself, as a competition's copy always has; an installed program
// cannot write there, so it writes into the user's data folder and reads "ppt.ini" from the
// first of the program's folder, the user's configuration folder and the system's. The window
// and powermix-cli both decide here, each handing in the folders of its platform.
#pragma once

#include <string>
#include <string_view>

namespace powermix {

inline constexpr std::string_view SettingsFileName = "ppt.ini";
inline constexpr std::string_view PictureFileName = "picture.bmp";

/// The folders a program may use; each ends with a path separator or is empty (not known).
struct ProgramFolders {
    std::string programDir;       ///< the folder of the program's file
    std::string userDataDir;      ///< the user's data folder of the program
    std::string userConfigDir;    ///< the user's configuration folder of the program
    std::string systemConfigDir;  ///< the system's configuration folder of the program
};

/// What the program reads and writes, decided once at start.
struct ProgramFiles {
    bool BesideProgram = true;  ///< false: an installed program writing into the user's folder
    std::string ResultsDir;     ///< holds the results folders; the dialogs start here
    std::string PictureFile;    ///< the labelled picture written at start-up
    std::string SettingsFile;   ///< the "ppt.ini" in effect; when missing, the built-in text
    /// The "ppt.ini" whose access settings (the jury's code, who may search the best mixes)
    /// count: beside the program or the system's, never one in the user's own folder, which a
    /// contestant could write to give themselves the jury's rights.
    std::string AccessSettingsFile;
};

/// `dir` with a trailing separator ("/" added unless it ends with "/" or "\"); empty stays empty.
std::string WithSeparator(std::string dir);

/// Everything beside the program; the picture in the current folder.
ProgramFiles FilesBeside(const std::string& programDir);

/// Whether the program keeps its files beside itself: its folder can be written to and is not
/// the "bin" of an installed tree (one with "../share/doc/powermix" beside it), so that not
/// even root litters a system folder with files the package manager does not know.
bool IsOwnFolder(const std::string& programDir);

/// The first "ppt.ini" that exists in the program's folder, the user's configuration folder
/// or the system's; "ppt.ini" beside the program when there is none.
std::string FindSettingsFile(const ProgramFolders& folders);

/// The program's files: beside the program in a folder of its own (IsOwnFolder), else in the
/// user's data folder; the settings from FindSettingsFile either way.
ProgramFiles LocateProgramFiles(const ProgramFolders& folders);

}  // namespace powermix
