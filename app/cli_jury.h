// powermix-cli jury: evaluate, verify and rank a competition's saved results.
#pragma once

#include <CLI/CLI.hpp>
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

/// Runs the evaluation, writes the output files the options ask for (all of them or none)
/// and answers what goes to standard output. Throws std::exception with a message for the
/// user (a path that yields nothing, a bad option, a file not written).
std::string RunJury(const JuryOptions& options);

}  // namespace powermix::cli
