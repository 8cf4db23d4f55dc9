// The state side of the run control: Start, one hour, Stop and Continue.
// The window and powermix-cli both drive a day through this class, so both get the same day.
#pragma once

#include <functional>
#include <random>
#include <vector>

#include "dispatch.h"
#include "explain.h"
#include "state.h"

namespace powermix {

/// What a day starts with besides the plants: the lists' order and the day's choice.
struct StartSettings {
    PriorityList up{};    ///< from the list for too little energy
    PriorityList down{};  ///< from the list for too much energy
    Month month = Month::August;
    bool randomDay = true;  ///< draw a working day; else keep DayIndex
};

/// What the end of an hour left: the day goes on, pauses (one-hour mode) or is over.
enum class HourOutcome { Running, Paused, DayOver };

class DayRun {
  public:
    /// `refreshAll` is the refresh that ends every change of the state; it must round every
    /// plant's output to its shown value (RefreshModel does just that and is the default).
    DayRun(SimState& state, const ProfileTables& tables, std::mt19937& random,
           std::function<void()> refreshAll = {});

    /// Start a new day (or continue when paused with SimMinute > 0; returns false then).
    bool Start(const StartSettings& settings);
    /// Dispatches hour SimMinute div 60 and sets every HourStartPower; the caller may draw
    /// (the clock still stands at the hour) before FinishHour.
    void DispatchStep();
    /// Advances the clock to the end of the hour and refreshes; after the 24th hour it returns
    /// DayOver without refreshing, and the caller stops the day (the window first stops its
    /// timer). The clock never passes the end of the day: at its end it stays there.
    HourOutcome FinishHour(bool oneHourMode);
    /// One whole hour: DispatchStep then FinishHour, and Stop after the 24th hour.
    HourOutcome Hour(bool oneHourMode = false);
    void Stop();
    void Continue();
    /// Holds a running day where it stands (the window's timer stops) until Continue; what a
    /// load then puts into the state decides whether it can go on.
    void Pause();
    /// Gives up a paused day where it stands: the next Start begins a new day.
    void Abandon() { m_state.RunPaused = false; }
    /// After a load: a day whose clock stands at its end is over, as after its 24th hour (not
    /// started, not paused); any other day keeps its run state.
    void FollowLoadedClock();

    /// Paused or stopped with its clock inside the day: Start continues it.
    bool CanContinue() const;
    bool DayOver() const;

    /// From the next Start on, every hour records why it went as it did (off by default:
    /// a day without it costs nothing more).
    void SetExplaining(bool on) { m_explaining = on; }
    /// The hours recorded since the last Start, hour 0 first.
    const std::vector<HourExplain>& Explanations() const { return m_explanations; }
    /// Drops the records: the state now holds a day that was not run here (a loaded file).
    void ForgetExplanations() { m_explanations.clear(); }

  private:
    void Refresh();
    void RefreshAll();
    void TakeDayInputs();
    /// TakeDayInputs, but the hours only when the day or the demand differ from the last.
    void TakeDayInputsUnlessKnown();

    SimState& m_state;
    const ProfileTables& m_tables;
    std::mt19937& m_random;
    std::function<void()> m_refreshAll;
    bool m_refreshModelOnly = false;  ///< the refresh is RefreshModel: called directly
    DayInputs m_inputs;               ///< worked out when the day starts or goes on
    /// The day and demand m_inputs were worked out for: an hour run after a load that changed
    /// them without a Start or Continue works them out again.
    struct InputsKey {
        int day = -1;
        Month month = Month::August;
        double avDemand = 0;
        bool operator==(const InputsKey&) const = default;
    } m_inputsKey;
    UnitsInputs m_units;  ///< worked out with m_inputs, and again when the units change
    bool m_explaining = false;
    std::vector<HourExplain> m_explanations;
    /// Every plant's output right after the last refresh of the run: a later difference was
    /// made by hand.
    std::array<double, KindCount> m_refreshed{};
};

/// The model part of a refresh: InstalledCapacity and every plant's shown output.
void RefreshModel(SimState& state);

/// " %2.2u:%2.2u" of the clock.
std::string ClockText(int simMinute);

}  // namespace powermix
