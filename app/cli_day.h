// Setting up and running one day for powermix-cli, through the same DayRun as the window.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "explain.h"
#include "state.h"

namespace powermix::cli {

/// A command-line value that cannot be used; the text names it.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct RunOptions {
    std::optional<std::string> configFile;  ///< else "ppt.ini" beside the program, else built in
    std::string month = "aug";
    std::optional<int> day;
    std::optional<std::string> date;  ///< YYYY-MM-DD
    bool random = false;
    std::optional<unsigned> seed;
    std::vector<std::string> units;   ///< KIND=N
    std::vector<std::string> power;   ///< KIND=GW
    std::vector<std::string> manual;  ///< KIND
    std::optional<std::vector<std::string>> up;
    std::optional<std::vector<std::string>> down;
    int hours = 24;
    bool explain = false;  ///< record why each hour went as it did
};

/// The entries of the two priority lists as the window shows them, top first.
struct DayLists {
    std::vector<std::string> up;
    std::vector<std::string> down;
};

/// Which configuration a day was set up with.
struct ConfigurationInUse {
    std::string fileName;  ///< the file read; empty for the built-in configuration
    bool builtIn = true;   ///< the plants and AvDemand are the built-in ones
};

/// A freshly started program: the plants configured, AvDemand read, the profiles loaded and
/// the day chosen by --month, --day or --date (else August row 0) put in place as Start would.
/// Throws UsageError for a bad option and ConfigError for a bad configuration.
ConfigurationInUse PrepareState(SimState& state, ProfileTables& tables, const RunOptions& options);

/// The two lists as --up and --down give them (else every flexible kind in kind order), as
/// the window's lists would show them. Throws UsageError for a kind that cannot stand there.
DayLists ChosenLists(const SimState& state, const RunOptions& options);

/// PrepareState, then the units, outputs and automatic control of the options set as the
/// window's dialogs would set them: the state as Start finds it. Answers the lists.
DayLists SetUpDay(SimState& state, ProfileTables& tables, const RunOptions& options);

/// Configures the plants, applies the options as the window's dialogs would, and runs the day.
/// Answers the lists the day ran with, which a save reads. Throws as PrepareState does.
/// With options.explain, `explanations` receives the hours recorded.
DayLists RunDay(SimState& state, const RunOptions& options,
                std::vector<HourExplain>* explanations = nullptr);

}  // namespace powermix::cli
