// powermix-cli jury: evaluate, verify and rank a competition's saved results.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace powermix::cli {

struct JuryOptions {
    std::vector<std::string> paths;
    std::string by = "deviation,co2,cost";
    std::optional<std::string> json;
    std::optional<std::string> csv;
    std::optional<std::string> html;
    std::string lang = "hu";
    std::optional<std::string> config;
    int threads = 0;
};

/// Adds the options of the jury command to `command`.
void AddJuryOptions(CLI::App& command, JuryOptions& options);

/// Writes text to standard output; false when it could not (a full disk, a closed pipe).
using StdoutWriter = std::function<bool(const std::string& text)>;

/// Runs the evaluation and writes what the options ask for, all of it or none: every output
/// file is checked before anything is written (a folder, a read-only file, one file named by
/// two options are refused), what goes to standard output is written before the files are put
/// in place, and when it cannot be written no file is. Throws std::exception with a message
/// for the user (a path that yields nothing, a bad option, an output not written).
void RunJury(const JuryOptions& options, const StdoutWriter& writeStdout);

}  // namespace powermix::cli
