// One mix's day, computed by the same DayRun as `run` and the window, on a state of its own.
#pragma once

#include <optional>
#include <random>

#include "day_figure.h"
#include "day_run.h"
#include "mix_space.h"

namespace powermix::search {

/// The three figures of a day, as run --json names them.
struct MixFigures {
    double relative_deviation = 0;  ///< %
    double co2_per_energy = 0;      ///< t/GWh
    double unit_cost = 0;           ///< $/MWh
};

constexpr double ValueOf(const MixFigures& figures, DayFigure figure) {
    switch (figure) {
        case DayFigure::Deviation:
            return figures.relative_deviation;
        case DayFigure::Co2:
            return figures.co2_per_energy;
        case DayFigure::Cost:
            break;
    }
    return figures.unit_cost;
}

/// What every day of the search starts from: the configured plants with no units built, the
/// day, the lists and AvDemand. Outputs, stores and hand settings are those of a freshly
/// started program and every plant is on automatic control.
SimState SearchBase(const SimState& configured);

class MixDay {
  public:
    /// `base` comes from SearchBase; `settings` holds the lists and the month (the day is
    /// base.DayIndex).
    MixDay(const SimState& base, const ProfileTables& tables, const StartSettings& settings);

    /// Builds the mix as the plant dialog would, runs the whole day and answers its figures;
    /// nothing when a figure has no value (nothing produced).
    std::optional<MixFigures> Evaluate(const Mix& mix);

    /// The state the last day left (for tests and for showing a chosen mix).
    const SimState& State() const { return m_state; }

  private:
    SimState m_state;
    std::mt19937 m_random{0};  // never drawn from: the day is fixed
    StartSettings m_settings;
    DayRun m_run;
};

}  // namespace powermix::search
