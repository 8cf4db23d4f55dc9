// One simulator session of the web page: the state, the day tables and the run control, with
// the handlers of the page's controls. The page keeps no model rule of its own: every change
// of the state goes through here and through the same DayRun as the desktop program.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "day_run.h"
#include "saved_file.h"
#include "state.h"
#include "string_table.h"

namespace powermix::web {

/// What a change of a plant's number of units came to, as the plant data dialog tells it.
enum class UnitsResult { Applied, NotANumber, TooMany };

class WebDay {
  public:
    /// A freshly started program in the language `languageIndex` (0 Hungarian, 1 English),
    /// with the built-in configuration and the day tables loaded, August row 0 chosen.
    WebDay(int languageIndex, unsigned seed);

    SimState& state() { return m_state; }
    const SimState& state() const { return m_state; }
    const ProfileTables& tables() const { return m_tables; }
    const StringTable& strings() const { return m_strings; }
    const std::array<std::string, KindCount>& localNames() const { return m_localNames; }

    /// The text of string-table number `n` in the language in effect.
    std::string Text(int n) const { return m_strings.LangString(n); }
    void SetLanguage(int languageIndex);
    void SetContestantId(const std::string& typed);

    /// The plant data dialog's check and application of a number of units.
    UnitsResult SetUnits(int kind, const std::string& typed);
    void SetAutoControl(int kind, bool on);
    /// One step (+1 or −1) of a plant's up-down control; false when the step rule refuses it.
    bool StepUpDown(int kind, int direction);
    /// A value typed into the output entry (taken when the entry is left or Enter pressed).
    void TypeOutput(int kind, const std::string& text);

    /// The date dialog's choice: row 0..309 of the month's tables.
    void ChooseDay(int row);
    /// Gives up a paused day: the next Start begins a new one (a day chosen in the season).
    void Abandon() { m_run.Abandon(); }
    /// The lists' order (kind indices, top first) as a Start reads it.
    bool Start(const std::vector<int>& up, const std::vector<int>& down, Month month,
               bool randomDay);
    /// One tick of the hour timer: 0 the day runs on, 1 paused, 2 the day is over (stopped).
    int Tick(bool oneHourMode);
    void Stop();
    void Continue();
    bool CanContinue() const { return m_run.CanContinue(); }
    /// Why each hour run in this page went as it did (a load forgets them).
    const std::vector<HourExplain>& Explanations() const { return m_run.Explanations(); }

    /// The results file's bytes and the jury file's text of the day as it stands, with the
    /// lists' order and the chart rows checked as given.
    std::string ResultsBytes(const std::vector<int>& up, const std::vector<int>& down,
                             const std::vector<bool>& upperRows,
                             const std::vector<bool>& lowerRows);
    std::string JuryText(const std::vector<int>& up, const std::vector<int>& down,
                         const std::vector<bool>& upperRows, const std::vector<bool>& lowerRows);

    /// Loads a saved file by its name's rules; throws LoadError and changes nothing then.
    LoadedFile Load(const std::string& name, const std::string& bytes);

  private:
    SavedDay Capture(const std::vector<int>& up, const std::vector<int>& down,
                     const std::vector<bool>& upperRows, const std::vector<bool>& lowerRows);

    SimState m_state;
    ProfileTables m_tables;
    StringTable m_strings;
    std::array<std::string, KindCount> m_localNames;
    std::mt19937 m_random;
    DayRun m_run;
};

/// The kind indices of a list as the entries would read back: the rest of the ten slots −1.
PriorityList PriorityOf(const std::vector<int>& kinds);

}  // namespace powermix::web
