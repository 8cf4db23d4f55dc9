// A day set up from a configuration and the built-in tables, with no window.
#include "program_start.h"

#include "priority_list.h"

namespace powermix {

void ConfigureProgram(SimState& state, ProfileTables& tables, const Configuration& config) {
    state.AvDemand = ReadAvDemand(config);
    // Runs ahead of the loop, so a throw here leaves plants and tables untouched, though AvDemand
    // is already set.
    CheckConfiguration(config);
    for (int k = 0; k < KindCount; ++k) {
        ConfigurePlant(state.Plants[k], k, KindColours[k], config);
    }
    LoadProfiles(tables, BuiltinProfileTexts());
}

void ChooseToday(SimState& state, const ProfileTables& tables, Month month, int row) {
    state.DayMonth = month;
    state.DayIndex = row;
    // The row is used as an index without a check, so the caller must keep it within 0..309.
    state.TodaySolar = SolarTable(tables, month)[row];
    state.TodayDemand = DemandTable(tables, month)[row];
    RefreshModel(state);
}

StartSettings DefaultListSettings(const SimState& state, Month month) {
    PriorityList list;
    list.fill(-1);
    const std::vector<int> kinds = FlexibleKinds(state);
    // Flexible kinds 1 and 4 give 1, 4 and eight slots of -1; kinds beyond the ten slots would be
    // dropped.
    for (std::size_t j = 0; j < kinds.size() && j < list.size(); ++j) {
        list[j] = kinds[j];
    }
    StartSettings settings;
    settings.up = list;
    settings.down = list;
    settings.month = month;
    settings.randomDay = false;
    return settings;
}

}  // namespace powermix
