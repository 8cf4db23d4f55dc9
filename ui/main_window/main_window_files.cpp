// The File menu: saving the contestant's results or the jury's state file with the window's
// picture, and loading any of the three saved files back.
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTimer>
#include <functional>
#include <new>

#include "chart_panel.h"
#include "explain_panel.h"
#include "jury_dialog.h"
#include "jury_file.h"
#include "language_dialog.h"
#include "main_window.h"
#include "messages.h"
#include "priority_list.h"
#include "priority_lists.h"
#include "program_settings.h"
#include "prompter.h"
#include "regular_file.h"
#include "results_file.h"
#include "results_folder.h"
#include "results_text.h"
#include "string_table.h"
#include "text_keys.h"

namespace powermix {

namespace {

// The dialogs' filters keep the program's own Hungarian texts in every language.
const char* const SaveFilter =
    "Eredm\xc3\xa9ny f\xc3\xa1jlok  (*.nrg);;Konfigur\xc3\xa1"
    "ci\xc3\xb3s f\xc3\xa1jlok "
    "(*.ini);;Minden f\xc3\xa1jl (*)";
// Unlike the save filter, the results group here also takes *.txt. The literal is cut before "ci"
// because a hex escape swallows every hex digit after it, and that "c" is one.
const char* const OpenFilter =
    "Eredm\xc3\xa9ny f\xc3\xa1jlok  (*.nrg *.txt);;Konfigur\xc3\xa1"
    "ci\xc3\xb3s f\xc3\xa1jlok "
    "(*.ini);;Minden f\xc3\xa1jl (*)";

// One flag per plot row, in row order, so that SetRowStates can put them back by index.
std::vector<bool> RowStates(const TSpPlot& plot) {
    std::vector<bool> rows;
    for (int row = 0; row < plot.RowCount(); ++row) {
        rows.push_back(plot.RowChecked(row));
    }
    return rows;
}

void SetRowStates(TSpPlot& plot, const std::vector<bool>& rows) {
    // Stops at the shorter of the two: with 3 saved flags and 5 rows, rows 3 and 4 keep their
    // state, and an empty vector changes nothing.
    for (int row = 0; row < static_cast<int>(rows.size()) && row < plot.RowCount(); ++row) {
        plot.SetRowChecked(row, rows[row]);
    }
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

void TForm1::SaveConfig1Click() {
    bool jury = false;
    try {
        // Nothing is saved when the mode can't be read: the setting's own message is shown and the
        // click ends there.
        jury = JuryMode();
    } catch (const SettingError& e) {
        m_prompter.Inform(this, Text(SErrorCaption), Q(e.what()));
        return;
    }
    if (jury) {
        SaveJuryState();
    } else {
        SaveResults();
    }
}

// Returns nothing when the dialog is cancelled. Otherwise the chosen name is a base to which the
// callers add their own extension, and its folder becomes the starting place for the next save.
std::optional<QString> TForm1::AskSaveName() {
    FileDialogOptions options;
    options.directory = m_saveFolder.isEmpty() ? Q(m_state.Files.ResultsDir) : m_saveFolder;
    options.filter = QString::fromUtf8(SaveFilter);
    options.defaultSuffix = "ini";
    options.confirmOverwrite = true;
    std::optional<QString> chosen = m_prompter.SaveFileName(this, options);
    if (chosen) {
        m_saveFolder = QFileInfo(*chosen).absolutePath();
    }
    return chosen;
}

// Moving an entry changes only the list box, so the order on screen has to be copied into the
// state before CaptureDay, which takes the priorities from there.
void TForm1::ReadListsIntoPriorities() {
    m_state.PriorityUp = ReadPriorityOrder(ListEntries(*ListBox1));
    m_state.PriorityDown = ReadPriorityOrder(ListEntries(*ListBox2));
}

SavedDay TForm1::CaptureDay() const {
    return CaptureSavedDay(m_state, RowStates(*UpperPlot), RowStates(*LowerPlot));
}

// The guest is asked for a name; a contestant's file is named by the ID. ResultsDir is joined
// without a separator, so it must end in one: "results/" and "anna" give "results/anna/anna.nrg",
// with the picture in "results/anna/anna.bmp".
void TForm1::SaveResults() {
    const std::string& id = m_state.ContestantId;
    std::string base;
    if (id == GuestId) {
        std::optional<QString> chosen = AskSaveName();
        if (!chosen) {
            return;
        }
        base = chosen->toStdString();
    } else if (IsPlainName(id)) {
        base = m_state.Files.ResultsDir + id + "/" + id;
    } else {
        // An ID that is not one plain name never becomes part of a path.
        m_prompter.Inform(this, Text(SErrorCaption),
                          WithArgument(m_strings.LangMessage(SIdNamesNoFile), Q(id)));
        return;
    }
    const std::string path = base + ".nrg";
    // Asked before the lists are read, so a "no" leaves both the file and the state's priorities
    // as they were.
    if (QFileInfo::exists(Q(path)) &&
        !m_prompter.AskYesNo(this, Text(SWarningCaption), Text(SFileExists))) {
        return;
    }
    ReadListsIntoPriorities();
    // The lambda may hold `path` by reference because SaveFile runs it before returning. The
    // picture is taken only after the data file has been written.
    if (!SaveFile(path, [this, &path] { WriteResultsFile(path, CaptureDay()); })) {
        return;
    }
    // Swaps the four characters of ".nrg" for ".bmp".
    SaveWindowPicture(path.substr(0, path.size() - 4) + ".bmp");
}

// Runs `write` and turns its failure into a message, so callers need only the result: true when
// `write` returned normally, false when the user has already been told. Exceptions other than
// SaveError and bad_alloc pass through to the caller.
bool TForm1::SaveFile(const std::string& path, const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const SaveError& e) {
        m_prompter.Inform(this, Text(SErrorCaption), Q(e.Text(m_strings)));
    } catch (const std::bad_alloc&) {
        // Wrapped in a SaveError so that running out of memory is worded from the string table
        // like the other save failures.
        m_prompter.Inform(this, Text(SErrorCaption),
                          Q(SaveError(path, Message{OutOfMemory, {}}).Text(m_strings)));
    }
    return false;
}

// The jury's counterpart of SaveResults: the name is always asked for, and a cancelled dialog ends
// the save before the priorities are touched.
void TForm1::SaveJuryState() {
    std::optional<QString> chosen = AskSaveName();
    if (!chosen) {
        return;
    }
    const std::string path = chosen->toStdString() + ".ini";
    ReadListsIntoPriorities();
    if (!SaveFile(path, [this, &path] { WriteJuryStateFile(path, CaptureDay()); })) {
        return;
    }
    SaveWindowPicture(path.substr(0, path.size() - 4) + ".bmp");
}

void TForm1::SaveWindowPicture(const std::string& path) {
    // Written whole or not at all: the old picture stays until the new one is complete.
    QSaveFile file(Q(path));
    const QImage picture = ClientArea()->grab().toImage();
    // The order matters: commit() is reached only when the picture was encoded in full. If a step
    // fails, the uncommitted file is dropped when `file` goes out of scope. The data file saved
    // before it stays in place either way.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "BMP") || !file.commit()) {
        m_prompter.Inform(this, Text(SErrorCaption),
                          Q(SaveError(path, Message{PictureNotWritten, {}}).Text(m_strings)));
    }
}

void TForm1::LoadConfig1Click() {
    // The day stands while the dialog is open: no hour runs on under a load.
    const bool paused = PauseForLoad();
    FileDialogOptions options;
    options.directory = Q(m_state.Files.ResultsDir);
    options.filter = QString::fromUtf8(OpenFilter);
    options.defaultSuffix = "ini";
    std::optional<QString> chosen = m_prompter.OpenFileName(this, options);
    if (chosen) {
        // From here LoadWhilePaused decides whether the day goes on, so `paused` is handed over
        // and the lines below serve only a cancelled dialog.
        LoadWhilePaused(chosen->toStdString(), paused);
        return;
    }
    RefreshAll();
    UpperPlot->Redraw();
    LowerPlot->Redraw();
    // Only a day that this method paused is started again; one that stood still before the click
    // stays still.
    if (paused) {
        Button4Click();
    }
}

// The way in for a file picked in the jury dialog. It has no file dialog of its own, so the day is
// paused just before the load.
void TForm1::LoadChosenFile(const std::string& path, const std::optional<SavedDayChoice>& day,
                            std::optional<SavedFileKind> kind) {
    LoadWhilePaused(path, PauseForLoad(), day, kind);
}

// Tells whether it stopped a running day. A day that was already paused or had not begun gives
// false, so a refused or cancelled load won't set it going.
bool TForm1::PauseForLoad() {
    if (!Timer2->isActive()) {
        return false;
    }
    Timer2->stop();
    m_run->Pause();
    ShowRunControls();
    return true;
}

// Expects the timer to be stopped already, with `paused` telling whether PauseForLoad did it. A
// refused load resumes such a day, an interrupted one ends after the run controls are updated, and
// an applied one also drops the old explanations and redraws everything.
void TForm1::LoadWhilePaused(const std::string& path, bool paused,
                             const std::optional<SavedDayChoice>& day,
                             std::optional<SavedFileKind> kind) {
    // The priority slots are cleared only when a load is applied: a refused load changes nothing.
    const LoadOutcome outcome = LoadSavedState(path, day, kind);
    if (outcome == LoadOutcome::Refused) {
        // Nothing changed: the day goes on as it was.
        if (paused) {
            Button4Click();
        }
        return;
    }
    // A day loaded at its end is over; any other can be continued where its clock stands.
    m_run->FollowLoadedClock();
    // Comes after the run has followed the loaded clock, because the buttons are set from the
    // state's run flags.
    ShowRunControls();
    if (outcome == LoadOutcome::Interrupted) {
        return;
    }
    // The loaded day was not run here: its hours have no explanation.
    m_run->ForgetExplanations();
    Explain->hide();
    RefreshAll();
    UpperPlot->Redraw();
    LowerPlot->Redraw();
}

// Sets the buttons from RunStarted and RunPaused alone, so it can be called after any change to
// them. The status field is rewritten only when the day is neither running nor paused.
void TForm1::ShowRunControls() {
    Button1->setText(m_state.RunPaused ? Text(SContinue) : QString("Start"));
    Button1->setEnabled(true);
    Button2->setEnabled(m_state.RunStarted);
    if (!m_state.RunStarted && !m_state.RunPaused) {
        Edit5->setText(Text(SStopped));
    }
}

void TForm1::EvaluateResults1Click() {
    FileDialogOptions options;
    options.caption = Text(SChooseResultsFolder);
    options.directory = Q(m_state.Files.ResultsDir);
    const std::optional<QString> folder = m_prompter.FolderName(this, options);
    if (!folder) {
        return;
    }
    // The dialog is made and connected once, then reused. Connecting on each evaluation would load
    // a chosen file once per connection.
    if (!m_juryDialog) {
        m_juryDialog = new TJuryDialog(m_strings, m_state.LanguageIndex, m_prompter, this);
        connect(m_juryDialog, &TJuryDialog::FileChosen, this, [this](int record) {
            const jury::Record& chosen = m_juryDialog->Records().at(std::size_t(record));
            // Stays empty when the record carries no day, so the load is then given no day from
            // the evaluation.
            std::optional<SavedDayChoice> day;
            if (chosen.day) {
                day = SavedDayChoice{chosen.day->row, chosen.day->month};
            }
            // In the format the evaluation read it in: "7.NRG" is a results file there.
            LoadChosenFile(chosen.path, day, jury::SavedKindOf(chosen.format));
        });
    }
    // The contestants' configuration: the program's own "ppt.ini" when there is one.
    const std::string& config = m_state.Files.SettingsFile;
    m_juryDialog->Evaluate(*folder, FileExists(config) ? std::optional(config) : std::nullopt);
    m_juryDialog->show();
    m_juryDialog->raise();
}

// Works in two stages: CheckLoad reads and checks the file, and only a load that passes is applied
// to the state and then shown. `day` refers into `load`, which must therefore live to the end of
// the method.
TForm1::LoadOutcome TForm1::LoadSavedState(const std::string& path,
                                           const std::optional<SavedDayChoice>& foundDay,
                                           std::optional<SavedFileKind> kind) {
    std::optional<CheckedLoad> load = CheckLoad(path, foundDay, kind);
    if (!load) {
        return LoadOutcome::Refused;
    }
    const SavedDay& day = load->loaded.day;
    // CheckSavedFile supplies a configuration only for a file that names a language, which is why
    // the position is read without a test. The set-up is done first so that the loaded day is
    // applied on top of it.
    if (load->config) {
        SwitchLanguage(*day.LanguagePosition, *load->config);
    }
    if (load->loaded.linesRead > 0 || day.Day) {
        // The day the file names is the one a Start takes, not a random one.
        CheckBox1->setChecked(false);
    }
    try {
        ApplyCheckedLoad(*load, m_state, *m_tables);
    } catch (const LoadError& e) {
        ShowLoadError(e);
        return LoadOutcome::Refused;
    }
    ShowLoadedDay(day);
    // By now the part that could be read has been applied and shown; the message comes on top of
    // it.
    if (load->loaded.interruptedAt) {
        m_prompter.Inform(this, Q(std::string(InterruptedCaption)),
                          Q(std::string(InterruptedText)));
        return LoadOutcome::Interrupted;
    }
    return LoadOutcome::Applied;
}

// An empty result means that the user has already seen the reason, so the caller just gives up the
// load.
std::optional<CheckedLoad> TForm1::CheckLoad(const std::string& path,
                                             const std::optional<SavedDayChoice>& foundDay,
                                             std::optional<SavedFileKind> kind) {
    // A results text file naming a language repeats the set-up: the configuration it will use
    // is read, and the day checked against it, before anything changes.
    try {
        // The configuration is passed as a function, so it is read only if the check calls for it.
        // A failure in it arrives here as a ConfigError.
        return CheckSavedFile(
            path, path, m_state, [this] { return CheckedConfiguration(); }, foundDay, kind);
    } catch (const LoadError& e) {
        ShowLoadError(e);
    } catch (const ConfigError& e) {
        m_prompter.Inform(this, Text(SErrorCaption), Q(ConfigErrorText(m_strings, e)));
    }
    return std::nullopt;
}

// Must run after ApplyCheckedLoad: the day labels come from TodaySolar and the list entries from
// the state's plants. Parts that the file didn't hold leave their controls alone.
void TForm1::ShowLoadedDay(const SavedDay& day) {
    if (day.Day) {
        (day.Day->month == Month::January ? RadioButton1 : RadioButton2)->setChecked(true);
        ShowDayLabels(m_state.TodaySolar);
    }
    if (day.PriorityUp) {
        RebuildList(*ListBox1, *day.PriorityUp, m_state, m_localKindNames);
    }
    if (day.PriorityDown) {
        RebuildList(*ListBox2, *day.PriorityDown, m_state, m_localKindNames);
    }
    SetRowStates(*UpperPlot, day.UpperRows);
    SetRowStates(*LowerPlot, day.LowerRows);
}

// Without a built-in table for the position the texts stay as they are, but the configuration is
// still set up. The strings are loaded before FollowLanguage so that it finds the new ones.
void TForm1::SwitchLanguage(int position, const Configuration& config) {
    if (const BuiltinTable* table = m_languageDialog->TableOfItem(position)) {
        m_strings.Load(table->text);
        FollowLanguage();
    }
    SetUp(config);
}

// Invalid data is reported with fixed texts plus the error's detail; the other two problems take
// their words from the current language.
void TForm1::ShowLoadError(const LoadError& error) {
    switch (error.Problem()) {
        case LoadProblem::CannotOpen:
            m_prompter.Inform(this, Text(SErrorCaption), Text(SCannotOpenFile));
            break;
        case LoadProblem::NotValidData:
            m_prompter.Inform(this, Q(std::string(NotValidDataCaption)),
                              Q(std::string(NotValidDataText) + error.Detail()));
            break;
        case LoadProblem::Refused:
            m_prompter.Inform(this, Text(SErrorCaption), Q(error.Text(m_strings)));
            break;
    }
}

}  // namespace powermix
