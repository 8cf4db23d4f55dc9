// What powermix-cli needs from the operating system beyond standard C++.
#pragma once

#include <string>
#include <vector>

#include "program_files.h"

namespace powermix::cli {

/// The folder of the running program, with a trailing separator, in UTF-8.
std::string ProgramDirectory();

/// The program's folder and the user's and the system's folders of the program, the same
/// folders the window program gets from its toolkit: on Linux $XDG_DATA_HOME (else
/// ~/.local/share) and $XDG_CONFIG_HOME (else ~/.config), each with "powermix", and
/// /etc/powermix; on Windows %APPDATA%\powermix and %LOCALAPPDATA%\powermix.
ProgramFolders CliProgramFolders();

/// The command-line arguments in UTF-8, the program's name first. Windows hands a program
/// its arguments in the local code page, so there they are taken from the wide command line.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

/// Makes stdout and stderr carry exactly the bytes the program writes. On Windows they are
/// switched to binary mode (no "\r" added before "\n") and a console shows them as UTF-8
/// until the program ends; elsewhere nothing needs doing.
void PrepareStandardStreams();

}  // namespace powermix::cli
