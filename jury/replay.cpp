// The replay: the same DayRun as the window and powermix-cli run.
#include "replay.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <new>

#include "day_run.h"
#include "jury_file.h"

namespace powermix::jury {

namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool Same(double stored, double replayed, Format format) {
    if (format == Format::Results) {
        return SameBits(stored, replayed);
    }
    if (format == Format::Jury) {
        return stored == replayed;  // both went through the jury file's texts
    }
    const Tolerance tol = ToleranceOf(format);
    if (!std::isfinite(stored) || !std::isfinite(replayed)) {
        return stored == replayed;
    }
    return std::fabs(stored - replayed) <=
           std::max(tol.absolute, tol.relative * std::fabs(replayed));
}

// A fresh program with the file's units: outputs 0 brought within their ranges by the
// refresh, the store filled half by Start.
void RunFreshDay(SimState& state, const ProfileTables& tables, const SavedDay& file, int clock,
                 const FoundDay& day) {
    for (const SavedPlant& saved : file.Plants) {
        state.Plants[saved.index].NoOfUnits = saved.NoOfUnits;
    }
    RefreshModel(state);
    std::mt19937 unused;
    DayRun run(state, tables, unused);
    StartSettings settings;
    PriorityList cleared;
    cleared.fill(-1);
    settings.up = file.PriorityUp.value_or(cleared);
    settings.down = file.PriorityDown.value_or(cleared);
    settings.month = day.month;
    settings.randomDay = false;
    state.DayIndex = day.row;
    run.Start(settings);
    for (int hour = 0; hour < clock / 60; ++hour) {
        run.Hour();
    }
    if (!run.DayOver()) {
        run.Stop();
    }
}

// The replayed day as the file's format holds it.
SavedDay AsFiled(const SimState& state, Format format) {
    SavedDay day = CaptureSavedDay(state, {}, {});
    if (format == Format::Jury) {
        return ParseJuryState(UpdateJuryStateText("", day), PlantNames(state), "");
    }
    if (format == Format::Text) {
        day.RunTotals.assign(state.RunTotals.begin(), state.RunTotals.begin() + 15);
    }
    return day;
}

}  // namespace

std::optional<DayTotals> Replay(const SimState& base, const ProfileTables& tables,
                                const SavedDay& file, Format format, int clock,
                                const FoundDay& day) {
    SimState state = base;
    RunFreshDay(state, tables, file, clock, day);
    SavedDay replayed;
    try {
        replayed = AsFiled(state, format);
    } catch (const std::bad_alloc&) {
        throw;  // the evaluation's fault, never a verdict on the file
    } catch (const std::exception&) {
        return std::nullopt;  // a day the file's format cannot hold is no day the file holds
    }
    for (std::size_t slot = 0; slot < file.RunTotals.size(); ++slot) {
        if (slot >= replayed.RunTotals.size() ||
            !Same(file.RunTotals[slot], replayed.RunTotals[slot], format)) {
            return std::nullopt;
        }
    }
    for (int row = 0; row < HourlyRows; ++row) {
        if (!file.Hourly[row]) {
            continue;
        }
        for (int h = 0; h < HoursPerDay; ++h) {
            if (!Same((*file.Hourly[row])[h], (*replayed.Hourly[row])[h], format)) {
                return std::nullopt;
            }
        }
    }
    return state.RunTotals;
}

}  // namespace powermix::jury
