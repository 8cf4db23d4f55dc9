// The window program's answers on the command line: --help and --version. Every other
// argument is left alone (the window program reads none; Qt takes its own).
#pragma once

#include <optional>
#include <ostream>

namespace powermix {

/// Writes the help or the version to `out` when an argument asks for it and returns the exit
/// code; nothing when the program is to start its window.
std::optional<int> AnswerInfoArguments(int argc, const char* const* argv, std::ostream& out);

}  // namespace powermix
