// powermix-cli run: the plants built and set as in the window, then a day through DayRun.
#include "cli_day.h"

#include <algorithm>
#include <chrono>

#include "cli_platform.h"
#include "day_run.h"
#include "mix_rules.h"
#include "model_data.h"
#include "numbers.h"
#include "priority_list.h"
#include "program_start.h"
#include "regular_file.h"
#include "regulation.h"

namespace powermix::cli {

namespace {

// Tries the configured plant names first, ignoring case and surrounding blanks, and then a kind
// number from 0 to KindCount − 1. A plant whose name is itself a number is therefore found by
// name.
int KindOf(const SimState& state, const std::string& text) {
    const std::string lowered = AsciiLower(TrimControl(text));
    for (int k = 0; k < KindCount; ++k) {
        // Plants without a name are passed over, or an empty text would match the first of them.
        if (!state.Plants[k].name.empty() && AsciiLower(state.Plants[k].name) == lowered) {
            return k;
        }
    }
    if (std::optional<int> index = ParseInt(lowered); index && *index >= 0 && *index < KindCount) {
        return *index;
    }
    throw UsageError("unknown plant kind \"" + text + "\"");
}

std::pair<int, std::string> SplitAssignment(const SimState& state, const std::string& item,
                                            const char* option) {
    // Only the first "=" splits the item: "2=5" gives kind 2 and the value "5", while any later
    // "=" stays in the value and is left for the caller's number parser to judge.
    std::size_t eq = item.find('=');
    if (eq == std::string::npos) {
        throw UsageError(std::string(option) + ": \"" + item + "\" is not KIND=VALUE");
    }
    return {KindOf(state, item.substr(0, eq)), std::string(TrimControl(item.substr(eq + 1)))};
}

// A file named with --config must exist. Without the option the settings file is looked up in the
// program's folders, with the built-in configuration handed along as the default.
Configuration LoadConfiguration(const RunOptions& options) {
    if (options.configFile) {
        if (!FileExists(*options.configFile)) {
            throw UsageError("--config: file \"" + *options.configFile + "\" does not exist");
        }
        return OpenConfiguration(*options.configFile, data::DefaultConfig);
    }
    return OpenConfiguration(FindSettingsFile(CliProgramFolders()), data::DefaultConfig);
}

// The plant dialog's check and setting, unit count by unit count.
void SetUnits(SimState& state, const RunOptions& options) {
    for (const std::string& item : options.units) {
        auto [k, text] = SplitAssignment(state, item, "--units");
        const Plant& plant = state.Plants[k];
        const std::optional<int> n = ParseInt(text);
        // Text that is not a whole number is judged like a negative count, so both get the same
        // message. This is also why `*n` can be read after the switch: every verdict but Legal
        // throws.
        const UnitsVerdict verdict = n ? JudgeUnits(state, k, *n) : UnitsVerdict::Negative;
        switch (verdict) {
            case UnitsVerdict::Legal:
                break;
            case UnitsVerdict::Negative:
                throw UsageError("--units: \"" + text + "\" is not a whole number of units ≥ 0");
            case UnitsVerdict::AboveMaximum:
                throw UsageError("--units: " + plant.name + " allows at most " +
                                 std::to_string(plant.maxNumber) + " units");
            case UnitsVerdict::OverCapacity:
                throw UsageError("--units: the installed capacity would exceed " +
                                 FormatShortest(state.CapacityLimit) + " GW");
        }
        // Each item is applied before the next is judged, so order matters near the capacity
        // limit: lowering one kind first can make room for raising another, while the reverse
        // order may be refused.
        ApplyUnits(state, k, *n);
        RefreshModel(state);
    }
}

void SetPower(SimState& state, const RunOptions& options) {
    for (const std::string& item : options.power) {
        auto [k, text] = SplitAssignment(state, item, "--power");
        Plant& plant = state.Plants[k];
        // Kinds without an up and down control take no typed output.
        if (!ControlsOf(plant).upDown) {
            throw UsageError("--power: the output of " + plant.name + " follows the weather");
        }
        std::optional<double> gw = ParseReal(text);
        if (!gw) {
            throw UsageError("--power: \"" + text + "\" is not a number");
        }
        // The typed value goes through the limit first, so the plant may end up with another
        // output than the one typed.
        plant.ActPower = LimitTypedOutput(state, plant, *gw);
        ShowPower(state, plant);
    }
}

// Without the option, every flexible kind in the order FlexibleKinds gives. With it, the user's
// list replaces that order entirely, and a list given without items stays empty.
std::vector<std::string> ListOf(const SimState& state,
                                const std::optional<std::vector<std::string>>& kinds,
                                const char* option) {
    std::vector<int> order = FlexibleKinds(state);
    if (kinds) {
        order.clear();
        for (const std::string& item : *kinds) {
            int k = KindOf(state, item);
            if (state.Plants[k].flexibility <= 0) {
                throw UsageError(std::string(option) + ": " + state.Plants[k].name +
                                 " cannot be regulated");
            }
            // Kind numbers are compared, so one plant given once by name and once by number still
            // counts as listed twice.
            if (std::find(order.begin(), order.end(), k) != order.end()) {
                throw UsageError(std::string(option) + ": " + state.Plants[k].name +
                                 " is listed twice");
            }
            order.push_back(k);
        }
    }
    // The entries are built from the fixed KindNames, not from the configured plant names; callers
    // turn them back into kind numbers with ReadPriorityOrder.
    std::array<std::string, KindCount> names;
    for (int k = 0; k < KindCount; ++k) {
        names[k] = std::string(KindNames[k]);
    }
    std::vector<std::string> entries;
    for (int k : order) {
        entries.push_back(PriorityEntry(state.Plants[k], names));
    }
    return entries;
}

int RowOfDate(const ProfileTable& solar, const std::string& text, const std::string& month) {
    // The namespace is written out to reach the lookup this function wraps and not its namesake
    // here. Row 0 is a valid answer, so the test is whether there is a row, not whether it is
    // nonzero.
    if (const std::optional<int> row = powermix::RowOfDate(solar, text)) {
        return *row;
    }
    throw UsageError("--date: " + text + " is not a day of the " + month + " tables");
}

}  // namespace

// The month and the day number are checked before a configuration is opened. A date can only be
// checked after ConfigureProgram, because it is looked up in the loaded solar table.
ConfigurationInUse PrepareState(SimState& state, ProfileTables& tables, const RunOptions& options) {
    const std::optional<Month> chosen = MonthOfCode(options.month);
    if (!chosen) {
        throw UsageError("--month: \"" + options.month + "\" is not jan or aug");
    }
    // The limit comes from ProfileDays but the message spells out 309; a change of the table
    // length has to reach both.
    if (options.day && (*options.day < 0 || *options.day >= ProfileDays)) {
        throw UsageError("--day: " + std::to_string(*options.day) + " is not 0..309");
    }
    const Month month = *chosen;

    const Configuration config = LoadConfiguration(options);
    ConfigureProgram(state, tables, config);
    // A date wins when both --date and --day are given, though the day number must still be in
    // range. With neither, row 0 is used.
    const int row = options.date
                        ? RowOfDate(SolarTable(tables, month), *options.date, options.month)
                        : options.day.value_or(0);
    ChooseToday(state, tables, month, row);
    // The name is passed on only if the file was really read. The plants count as built in without
    // a file, and also when the file left them so.
    return {config.fromFile ? config.fileName : std::string(),
            !config.fromFile || config.builtInPlants};
}

DayLists ChosenLists(const SimState& state, const RunOptions& options) {
    return {ListOf(state, options.up, "--up"), ListOf(state, options.down, "--down")};
}

DayLists SetUpDay(SimState& state, ProfileTables& tables, const RunOptions& options) {
    PrepareState(state, tables, options);
    // Units come before outputs, so that each typed output is limited against the plants with
    // their final unit counts.
    SetUnits(state, options);
    SetPower(state, options);
    for (const std::string& item : options.manual) {
        state.Plants[KindOf(state, item)].AutoControl = false;
    }
    return ChosenLists(state, options);
}

DayLists RunDay(SimState& state, const RunOptions& options,
                std::vector<HourExplain>* explanations) {
    if (options.hours < 1 || options.hours > 24) {
        throw UsageError("--hours: " + std::to_string(options.hours) + " is not 1..24");
    }
    ProfileTables tables;
    DayLists lists = SetUpDay(state, tables, options);
    StartSettings settings;
    settings.up = ReadPriorityOrder(lists.up);
    settings.down = ReadPriorityOrder(lists.down);
    settings.month = state.DayMonth;
    settings.randomDay = options.random;

    // The same --seed repeats the same random sequence. Without one, the clock's tick count, cut
    // to an unsigned, makes the runs differ.
    std::mt19937 random(options.seed.value_or(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())));
    DayRun run(state, tables, random);
    // Switched on before Start, so that recording covers the day from its first hour.
    run.SetExplaining(options.explain);
    run.Start(settings);
    for (int hour = 0; hour < options.hours; ++hour) {
        run.Hour();
    }
    // With --hours 6 the loop ends after six hours with the day still open, so it is stopped here;
    // a day that has already ended is left alone.
    if (!run.DayOver()) {
        run.Stop();
    }
    if (explanations != nullptr) {
        *explanations = run.Explanations();
    }
    return lists;
}

}  // namespace powermix::cli
