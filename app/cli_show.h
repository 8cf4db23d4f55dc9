// powermix-cli show: a saved file loaded into a freshly started program, as the window loads it.
#pragma once

#include <string>

#include "cli_day.h"
#include "state.h"

namespace powermix::cli {

/// Prepares the state as `run` does (configuration, profiles, the day of --month/--day/--date),
/// then loads the file all or nothing and refreshes as the window does after a complete load.
/// The reader is chosen by the name: ".nrg" a results file, ".txt" a results text file, any
/// other name a jury state file. Throws UsageError for a file that does not exist and
/// LoadError naming the file for one that cannot be read, is refused, or whose loading a
/// results text line with too few values would interrupt.
void ShowFile(SimState& state, const std::string& path, const RunOptions& options);

}  // namespace powermix::cli
