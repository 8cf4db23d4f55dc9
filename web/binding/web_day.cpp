// The web page's session: the same steps as the desktop window's handlers, without a window.
#include "web_day.h"

#include <fstream>

#include "file_errors.h"
#include "jury_file.h"
#include "load_sequence.h"
#include "mix_rules.h"
#include "model_data.h"
#include "numbers.h"
#include "priority_list.h"
#include "program_start.h"
#include "regulation.h"
#include "results_file.h"

namespace powermix::web {

namespace {

// The page has no folder beside a program: a loaded file is written here under its own name,
// so that the loaders read it by the same rules as a file on disk.
constexpr const char* LoadFolder = "/tmp/";

}  // namespace

PriorityList PriorityOf(const std::vector<int>& kinds) {
    PriorityList list;
    list.fill(-1);
    for (std::size_t j = 0; j < kinds.size() && j < list.size(); ++j) {
        list[j] = kinds[j];
    }
    return list;
}

WebDay::WebDay(int languageIndex, unsigned seed)
    : m_random(seed), m_run(m_state, m_tables, m_random) {
    m_run.SetExplaining(true);
    ResetState(m_state);
    m_state.ProgramDir = "/";
    m_state.ContestantId = std::string(GuestId);
    SetLanguage(languageIndex);
    ConfigureProgram(m_state, m_tables, OpenConfiguration("", data::DefaultConfig));
    ChooseToday(m_state, m_tables, Month::August, 0);
}

void WebDay::SetLanguage(int languageIndex) {
    const auto& tables = BuiltinTables();
    const int index = languageIndex == 1 ? 1 : 0;
    m_strings.Load(tables[std::size_t(index)].text);
    m_state.LanguageIndex = index;
    for (int k = 0; k < KindCount; ++k) {
        m_localNames[std::size_t(k)] = m_strings.LocalKindName(k);
    }
}

void WebDay::SetContestantId(const std::string& typed) {
    m_state.ContestantId = typed.empty() ? std::string(GuestId) : typed;
}

UnitsResult WebDay::SetUnits(int kind, const std::string& typed) {
    const std::optional<int> n = ParseInt(typed);
    if (!n) {
        return UnitsResult::NotANumber;
    }
    switch (JudgeUnits(m_state, kind, *n)) {
        case UnitsVerdict::Legal:
            break;
        case UnitsVerdict::Negative:
            return UnitsResult::NotANumber;
        case UnitsVerdict::AboveMaximum:
        case UnitsVerdict::OverCapacity:
            return UnitsResult::TooMany;
    }
    ApplyUnits(m_state, kind, *n);
    RefreshModel(m_state);
    return UnitsResult::Applied;
}

void WebDay::SetAutoControl(int kind, bool on) {
    m_state.Plants[std::size_t(kind)].AutoControl = on;
}

bool WebDay::StepUpDown(int kind, int direction) {
    Plant& p = m_state.Plants[std::size_t(kind)];
    if (!ControlsOf(p).upDown) {
        return false;
    }
    const int position = UpDownRangeOf(m_state, p).position + (direction > 0 ? 1 : -1);
    if (!UpDownStepAllowed(m_state, p, position)) {
        return false;
    }
    const double output = position / 10.0;
    ShowShortest(p, output);
    p.ActPower = output;
    return true;
}

void WebDay::TypeOutput(int kind, const std::string& text) {
    Plant& p = m_state.Plants[std::size_t(kind)];
    if (!ControlsOf(p).typed) {
        return;
    }
    SetTypedOutput(p, text);
    if (std::optional<double> typed = ParseReal(TrimControl(text))) {
        p.ActPower = LimitTypedOutput(m_state, p, *typed);
        ShowPower(m_state, p);
    }
}

void WebDay::ChooseDay(int row) {
    if (row >= 0 && row < ProfileDays) {
        m_state.DayIndex = row;
    }
}

bool WebDay::Start(const std::vector<int>& up, const std::vector<int>& down, Month month,
                   bool randomDay) {
    if (m_run.CanContinue()) {
        Continue();
        return false;
    }
    StartSettings settings;
    settings.up = PriorityOf(up);
    settings.down = PriorityOf(down);
    settings.month = month;
    settings.randomDay = randomDay;
    return m_run.Start(settings);
}

int WebDay::Tick(bool oneHourMode) {
    m_run.DispatchStep();
    switch (m_run.FinishHour(oneHourMode)) {
        case HourOutcome::Running:
            return 0;
        case HourOutcome::Paused:
            return 1;
        case HourOutcome::DayOver:
            break;
    }
    m_run.Stop();
    return 2;
}

void WebDay::Stop() {
    m_run.Stop();
}

void WebDay::Continue() {
    m_run.Continue();
}

SavedDay WebDay::Capture(const std::vector<int>& up, const std::vector<int>& down,
                         const std::vector<bool>& upperRows, const std::vector<bool>& lowerRows) {
    // A save reads the lists as they stand.
    m_state.PriorityUp = PriorityOf(up);
    m_state.PriorityDown = PriorityOf(down);
    return CaptureSavedDay(m_state, upperRows, lowerRows);
}

std::string WebDay::ResultsBytes(const std::vector<int>& up, const std::vector<int>& down,
                                 const std::vector<bool>& upperRows,
                                 const std::vector<bool>& lowerRows) {
    return ResultsFileBytes(Capture(up, down, upperRows, lowerRows));
}

std::string WebDay::JuryText(const std::vector<int>& up, const std::vector<int>& down,
                             const std::vector<bool>& upperRows,
                             const std::vector<bool>& lowerRows) {
    // A download is always a new file: nothing to update.
    return UpdateJuryStateText("", Capture(up, down, upperRows, lowerRows));
}

LoadedFile WebDay::Load(const std::string& name, const std::string& bytes) {
    // Only the name's last part counts: it decides the format, never a folder.
    const std::string base = name.substr(name.find_last_of("/\\") + 1);
    const std::string path = LoadFolder + (base.empty() ? std::string("file") : base);
    CheckedLoad load;
    try {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), std::streamsize(bytes.size()));
            // Closed first: the last bytes reach the file only then, and may fail to.
            out.close();
            if (!out) {
                throw LoadError(LoadProblem::CannotOpen, name, "cannot be kept");
            }
        }
        // The user chose or dropped `name`; the page's own folder means nothing to them.
        load = CheckSavedFile(path, name, m_state,
                              [] { return OpenConfiguration("", data::DefaultConfig); });
    } catch (...) {
        std::remove(path.c_str());
        throw;
    }
    std::remove(path.c_str());
    // The loaded day was not run here: its hours have no explanation.
    m_run.ForgetExplanations();
    const std::optional<int> language = load.loaded.day.LanguagePosition;
    if (language && *language >= 0 && *language < 2) {
        SetLanguage(*language);
    }
    ApplyCheckedLoad(load, m_state, m_tables);
    // An interrupted results text file keeps what it applied, without the refresh.
    if (!load.loaded.interruptedAt) {
        RefreshModel(m_state);
    }
    return load.loaded;
}

}  // namespace powermix::web
