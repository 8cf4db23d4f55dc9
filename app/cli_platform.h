// What powermix-cli needs from the operating system beyond standard C++.
#pragma once

#include <string>

namespace powermix::cli {

/// The folder of the running program, with a trailing separator, in UTF-8.
std::string ProgramDirectory();

/// Makes stdout and stderr carry exactly the bytes the program writes. On Windows they are
/// switched to binary mode (no "\r" added before "\n") and a console shows them as UTF-8
/// until the program ends; elsewhere nothing needs doing.
void PrepareStandardStreams();

}  // namespace powermix::cli
