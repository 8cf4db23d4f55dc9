// Running the powermix-cli binary as its own process: its exit code, stdout and stderr.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace powermix {

// Starts the program through a shell and gathers its result in one struct. RunCli quotes the
// program and its arguments into one command line, takes stdout through a pipe and sends stderr to
// a temporary file, which it reads after the program has ended and then removes.
struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& arg) {
    return "'" + arg + "'";
}

inline CliResult RunCli(const std::vector<std::string>& args) {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter separates the
    // calls within one.
    auto errFile =
        std::filesystem::temp_directory_path() /
        ("powermix_cli_err_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::string command = ShellQuote(POWERMIX_CLI);
    for (const std::string& arg : args) {
        command += " " + ShellQuote(arg);
    }
    command += " 2>" + ShellQuote(errFile.string());
    CliResult result;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.out.append(buffer.data(), n);
    }
    int status = pclose(pipe);
    // A command that did not end by exiting gives -1, outside the exit codes 0 to 255.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    std::filesystem::remove(errFile);
    return result;
}

}  // namespace powermix
