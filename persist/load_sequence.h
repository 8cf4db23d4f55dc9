// Loading a saved file, the same for every front end: everything is read and checked before
// anything changes, so that a refused file leaves the day exactly as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "plant.h"
#include "saved_file.h"

namespace powermix {

struct ProfileTables;

/// A saved file that passed every check; nothing has changed yet.
struct CheckedLoad {
    LoadedFile loaded;
    /// The name the user knows the file by; any later message names it.
    std::string shownName;
    /// A results text file naming a language sets every plant up anew from this configuration.
    std::optional<Configuration> config;
};

/// Reads the file at `path` and checks every value against the state that applying it would
/// leave: `state` as it stands or, for a results text file naming a language, `state` with
/// every plant set up anew from `configuration()` (called only then; its ConfigError passes
/// through). `foundDay` is the day the jury's list found for a file that names none. Any
/// refusal, a lack of memory too, throws LoadError naming `shownName`. `kind` reads the file
/// in that format whatever its name (as the jury read it); by default its name decides.
CheckedLoad CheckSavedFile(const std::string& path, const std::string& shownName,
                           const SimState& state,
                           const std::function<Configuration()>& configuration,
                           const std::optional<SavedDayChoice>& foundDay = std::nullopt,
                           std::optional<SavedFileKind> kind = std::nullopt);

/// Puts a checked file into the state (the front end has switched to the file's language
/// first): every plant set up anew from `load.config` when there is one, the day applied and,
/// unless the file broke off, the running cost booked again (BookMissingRunningCost).
void ApplyCheckedLoad(const CheckedLoad& load, SimState& state, const ProfileTables& tables);

}  // namespace powermix
