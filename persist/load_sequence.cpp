// Check everything, then apply: the one load sequence of the window and the page.
#include "load_sequence.h"

#include <new>

#include "file_errors.h"
#include "messages.h"

namespace powermix {

namespace {

void ConfigureEveryPlant(SimState& state, const Configuration& config) {
    for (int k = 0; k < KindCount; ++k) {
        ConfigurePlant(state.Plants[std::size_t(k)], k, KindColours[std::size_t(k)], config);
    }
}

CheckedLoad ReadAndCheck(const std::string& path, const SimState& state,
                         const std::function<Configuration()>& configuration,
                         const std::optional<SavedDayChoice>& foundDay,
                         std::optional<SavedFileKind> kind) {
    CheckedLoad load;
    load.loaded = LoadSavedFile(path, kind.value_or(KindOfSavedFile(path)), PlantNames(state));
    SavedDay& day = load.loaded.day;
    if (foundDay && !day.Day) {
        day.Day = *foundDay;
    }
    if (std::optional<Message> problem = FindSavedDayProblem(day)) {
        throw LoadError(LoadProblem::Refused, path, *problem);
    }
    std::optional<Message> problem;
    if (day.LanguagePosition) {
        load.config = configuration();
        SimState trial = state;
        trial.OnShowPower = nullptr;
        ConfigureEveryPlant(trial, *load.config);
        problem = FindStateProblem(day, trial);
    } else {
        problem = FindStateProblem(day, state);
    }
    if (problem) {
        throw LoadError(LoadProblem::Refused, path, *problem);
    }
    return load;
}

}  // namespace

CheckedLoad CheckSavedFile(const std::string& path, const std::string& shownName,
                           const SimState& state,
                           const std::function<Configuration()>& configuration,
                           const std::optional<SavedDayChoice>& foundDay,
                           std::optional<SavedFileKind> kind) {
    // No load may end the program: every failure, a lack of memory too, is a refusal.
    try {
        CheckedLoad load = ReadAndCheck(path, state, configuration, foundDay, kind);
        load.shownName = shownName;
        return load;
    } catch (const LoadError& e) {
        throw e.For(shownName);
    } catch (const ConfigError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw LoadError(LoadProblem::Refused, shownName, Message{OutOfMemory, {}});
    } catch (const std::exception&) {
        throw LoadError(LoadProblem::Refused, shownName, Message{FileUnreadable, {}});
    }
}

void ApplyCheckedLoad(const CheckedLoad& load, SimState& state, const ProfileTables& tables) {
    if (load.config) {
        ConfigureEveryPlant(state, *load.config);
    }
    try {
        ApplySavedDay(load.loaded.day, state, tables);
    } catch (const LoadError& e) {
        // Checked against this very state: only a fault gets here.
        throw e.For(load.shownName);
    }
    // A results text file that broke off keeps what it applied, without the booking.
    if (!load.loaded.interruptedAt) {
        BookMissingRunningCost(load.loaded.day, state);
    }
}

}  // namespace powermix
