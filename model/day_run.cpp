// Start, one hour, Stop and Continue of a simulated day, as the run control performs them.
#include "day_run.h"

#include <cstdio>

#include "dispatch.h"
#include "mix_rules.h"
#include "regulation.h"

namespace powermix {

void RefreshModel(SimState& state) {
    // Σ units × max_power in plant order, as SumInstalledCapacity adds them (every hour
    // refreshes, so without the copy of the units).
    double installed = 0;
    for (int k = 0; k < StorageIndex; ++k) {
        installed += state.Plants[k].NoOfUnits * state.Plants[k].max_power;
    }
    state.InstalledCapacity = installed;
    for (Plant& plant : state.Plants) {
        ClampAndTakeShownOutput(plant);
    }
}

std::string ClockText(int simMinute) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %2.2u:%2.2u", static_cast<unsigned>(simMinute / 60),
                  static_cast<unsigned>(simMinute % 60));
    return buffer;
}

DayRun::DayRun(SimState& state, const ProfileTables& tables, std::mt19937& random,
               std::function<void()> refreshAll)
    : m_state(state), m_tables(tables), m_random(random), m_refreshAll(std::move(refreshAll)) {
    m_refreshModelOnly = !m_refreshAll;
}

void DayRun::RefreshAll() {
    if (m_refreshModelOnly) {
        RefreshModel(m_state);
    } else {
        m_refreshAll();
    }
}

void DayRun::TakeDayInputs() {
    m_inputs = DayInputsOf(m_state, m_tables, m_state.TodaySolar, m_state.TodayDemand);
    m_inputsKey = {m_state.DayIndex, m_state.DayMonth, m_state.AvDemand};
    m_units = UnitsInputsOf(m_state);
}

void DayRun::TakeDayInputsUnlessKnown() {
    if (m_inputsKey == InputsKey{m_state.DayIndex, m_state.DayMonth, m_state.AvDemand}) {
        // The hours are those of the last day; the plants' names may have changed since.
        m_inputs.roles = RolesOf(m_state);
        m_units = UnitsInputsOf(m_state);
    } else {
        TakeDayInputs();
    }
}

void DayRun::Refresh() {
    RefreshAll();
    if (!m_explaining) {
        return;
    }
    for (int k = 0; k < KindCount; ++k) {
        m_refreshed[k] = m_state.Plants[k].ActPower;
    }
}

bool DayRun::CanContinue() const {
    return m_state.RunPaused && m_state.SimMinute > 0 && !DayOver();
}

bool DayRun::DayOver() const {
    return m_state.SimMinute >= MinutesPerDay;
}

bool DayRun::Start(const StartSettings& settings) {
    if (CanContinue()) {
        Continue();
        return false;
    }
    m_state.HourlyPlantOutput = {};
    m_state.SimMinute = 0;
    m_state.RunTotals = {};
    m_state.PriorityUp = settings.up;
    m_state.PriorityDown = settings.down;
    Plant& storage = m_state.Plants[StorageIndex];
    storage.ActCapacity = StartingStore(storage);
    RefreshAll();
    for (Plant& plant : m_state.Plants) {
        plant.HourStartPower = plant.ActPower;
    }
    m_state.RunStarted = true;
    m_state.RunPaused = false;
    const ProfileTable& solar = SolarTable(m_tables, settings.month);
    if (settings.randomDay) {
        m_state.DayIndex = RandomWorkday(solar, m_random);
    }
    m_state.DayMonth = settings.month;
    m_state.TodaySolar = solar[m_state.DayIndex];
    m_state.TodayDemand = DemandTable(m_tables, settings.month)[m_state.DayIndex];
    // The best-mix search and the season start many days on the same day or demand.
    TakeDayInputsUnlessKnown();
    m_explanations.clear();
    m_explanations.reserve(HoursPerDay);
    Refresh();
    return true;
}

void DayRun::DispatchStep() {
    if (DayOver()) {
        return;
    }
    HourExplain* explain = nullptr;
    if (m_explaining) {
        explain = &m_explanations.emplace_back();
        for (int k = 0; k < KindCount; ++k) {
            explain->setByHand[k] = m_state.Plants[k].ActPower != m_refreshed[k];
        }
    }
    if (!(m_inputsKey == InputsKey{m_state.DayIndex, m_state.DayMonth, m_state.AvDemand})) {
        TakeDayInputs();
    } else if (!SameUnits(m_units, m_state)) {
        m_units = UnitsInputsOf(m_state);
    }
    DispatchHour(m_state, m_inputs, m_units, m_state.SimMinute / 60, m_state.TodaySolar, explain);
    for (Plant& plant : m_state.Plants) {
        plant.HourStartPower = plant.ActPower;
    }
}

HourOutcome DayRun::FinishHour(bool oneHourMode) {
    if (DayOver()) {
        return HourOutcome::DayOver;
    }
    // The end of the hour just dispatched: a clock loaded between two hours comes back to
    // whole hours, and the 24th hour ends at the end of the day, never after it.
    m_state.SimMinute = (m_state.SimMinute / 60 + 1) * 60;
    if (m_state.SimMinute < MinutesPerDay) {
        Refresh();
        if (oneHourMode) {
            m_state.RunPaused = true;
            return HourOutcome::Paused;
        }
        return HourOutcome::Running;
    }
    return HourOutcome::DayOver;
}

HourOutcome DayRun::Hour(bool oneHourMode) {
    DispatchStep();
    HourOutcome outcome = FinishHour(oneHourMode);
    if (outcome == HourOutcome::DayOver) {
        Stop();
    }
    return outcome;
}

void DayRun::Stop() {
    m_state.RunStarted = false;
    // A day stopped before its end can be continued.
    m_state.RunPaused = m_state.SimMinute <= MinutesPerDay - 1;
    RefreshAll();
}

void DayRun::Continue() {
    // A load while the day stood may have brought another day, demand or plants.
    TakeDayInputs();
    RefreshAll();
}

void DayRun::Pause() {
    m_state.RunPaused = true;
}

void DayRun::FollowLoadedClock() {
    if (DayOver()) {
        m_state.RunStarted = false;
        m_state.RunPaused = false;
    }
}

}  // namespace powermix
