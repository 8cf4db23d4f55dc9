// Running one mix's day.
#include "mix_day.h"

#include "figures.h"
#include "mix_rules.h"

namespace powermix::search {

// Works on a copy, so `configured` stays as it was. Each plant's `maxNumber` is kept, because
// MixSpace reads its ranges from this same base.
SimState SearchBase(const SimState& configured) {
    SimState base = configured;
    base.OnShowPower = nullptr;  // the search runs off the window's thread and shows nothing
    base.RunStarted = false;
    base.RunPaused = false;
    base.SimMinute = 0;
    for (Plant& plant : base.Plants) {
        plant.NoOfUnits = 0;
        plant.ActPower = 0;
        plant.HourStartPower = 0;
        plant.ActCapacity = 0;
        plant.AutoControl = true;
        plant.Shown = ShownOutput{};
    }
    base.InstalledCapacity = 0;
    return base;
}

// `m_run` works on `m_state` itself, which is why Evaluate can read the day's totals from
// `m_state.RunTotals`.
MixDay::MixDay(const SimState& base, const ProfileTables& tables, const StartSettings& settings)
    : m_state(base), m_settings(settings), m_run(m_state, tables, m_random) {
    m_settings.randomDay = false;
}

std::optional<MixFigures> MixDay::Evaluate(const Mix& mix) {
    // One state serves mix after mix, so the units are built anew before each Start.
    StartMixAfresh(m_state, mix);
    m_run.Start(m_settings);
    for (int h = 0; h < HoursPerDay; ++h) {
        m_run.Hour();
    }
    const std::optional<double> deviation = RelativeDeviationOf(m_state.RunTotals);
    const std::optional<double> co2 = Co2PerEnergyOf(m_state.RunTotals);
    const std::optional<double> cost = UnitCostOf(m_state.RunTotals);
    // One missing figure drops the whole mix: a front can only compare mixes that have all three.
    if (!deviation || !co2 || !cost) {
        return std::nullopt;
    }
    return MixFigures{*deviation, *co2, *cost};
}

}  // namespace powermix::search
