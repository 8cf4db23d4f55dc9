// Saving a day from powermix-cli: the results file and the jury state file, as the window's
// save writes them.
#pragma once

#include <optional>
#include <string>

#include "cli_day.h"
#include "state.h"

namespace powermix::cli {

struct SaveOptions {
    std::optional<std::string> resultsFile;  ///< --save-results, a name ending in ".nrg"
    std::optional<std::string> juryFile;     ///< --save-jury, any name but ".nrg" or ".txt"
};

/// Refuses (UsageError) a name that `show` would not read back as the kind of file it holds.
void CheckSaveNames(const SaveOptions& options);

/// Rebuilds PriorityUp and PriorityDown from the lists as the save does, then writes the files
/// asked for with every chart row checked. Throws SaveError naming a file that cannot be written.
void SaveDay(SimState& state, const DayLists& lists, const SaveOptions& options);

}  // namespace powermix::cli
