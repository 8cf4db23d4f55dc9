// powermix-server's command line: its commands and options parsed, the command run, and each
// failure told in one line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace powermix::server {

/// Runs the command line `arguments` (without the program's name). Answers the exit status:
/// 0 done, 1 a failure of the database or a file, 2 a bad argument; each failure one line on
/// `err` naming what is wrong.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace powermix::server
