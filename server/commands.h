// powermix-server's commands: init, add-contestants, add-teacher and serve, each given the command
// line's options. Each answers the exit status: 0 done; a failure of the database or a file is
// thrown (StorageError, std::runtime_error) and a bad argument as UsageError.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace powermix::server {

/// A bad argument, found before anything is changed: the message names it.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The options of all the commands, as the command line gives them.
struct CommandOptions {
    std::string database;
    std::string juryCodeSha256;
    bool randomJuryCode = false;
    std::string name;
    std::string deadline;
    std::string date;
    std::string month;
    std::string bestMixAllowed;
    std::vector<std::string> ids;
    std::string sheet;
    int hashMiB = 0;  ///< 0: as the codes registered already, else DefaultHashMiB
    std::string listen = "127.0.0.1:8080";
    std::string web;
    std::string lang = "hu";
    bool behindTls = false;
    std::vector<std::string> trustedProxies;
    std::vector<std::string> publicNames;
    std::string teacher;
    int keepRoundsDays = 30;  ///< as DefaultKeepRoundsDays
};

/// Makes a competition in a new database; prints a jury code it makes, once.
int Init(const CommandOptions& o, std::ostream& out);
/// Registers contestants; prints their codes as CSV, once.
int AddContestants(const CommandOptions& o, std::ostream& out);
/// Registers a teacher; prints their code, once.
int AddTeacher(const CommandOptions& o, std::ostream& out);
/// Serves the page and the API until SIGINT or SIGTERM.
int Serve(const CommandOptions& o, std::ostream& err);

}  // namespace powermix::server
