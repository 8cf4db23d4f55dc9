// Loading a saved file from the command line. Unlike the window, which keeps what the lines
// before an interrupting line of a results text file set, `show` refuses such a file: a state
// that is only partly loaded would pass for a complete one in a jury's script.
#include "cli_show.h"

#include <filesystem>

#include "day_run.h"
#include "file_errors.h"
#include "file_path.h"
#include "results_text.h"
#include "saved_file.h"

namespace powermix::cli {

namespace {

void CheckIsFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(FilePath(path), error);
    if (!std::filesystem::exists(status)) {
        throw UsageError("show: file \"" + path + "\" does not exist");
    }
    if (std::filesystem::is_directory(status)) {
        throw UsageError("show: \"" + path + "\" is a folder, not a file");
    }
}

}  // namespace

void ShowFile(SimState& state, const std::string& path, const RunOptions& options) {
    // A jury file that does not exist would read as one without sections; here a missing
    // file is a mistyped name.
    CheckIsFile(path);
    ProfileTables tables;
    PrepareState(state, tables, options);
    const LoadedFile loaded = LoadSavedFile(path, PlantNames(state));
    if (loaded.interruptedAt) {
        throw LoadError(LoadProblem::Refused, path,
                        Message{TooFewValues, {std::to_string(*loaded.interruptedAt)}});
    }
    try {
        ApplySavedDay(loaded.day, state, tables);
    } catch (const LoadError& e) {
        throw e.For(path);
    }
    BookMissingRunningCost(loaded.day, state);
    RefreshModel(state);
}

}  // namespace powermix::cli
