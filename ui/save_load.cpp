// The File menu: saving the contestant's results or the jury's state file with the window's
// picture, and loading any of the three saved files back.
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSaveFile>

#include "chart_panel.h"
#include "jury_dialog.h"
#include "jury_file.h"
#include "language_dialog.h"
#include "main_window.h"
#include "priority_list.h"
#include "priority_lists.h"
#include "program_settings.h"
#include "prompter.h"
#include "results_file.h"
#include "results_folder.h"
#include "results_text.h"
#include "saved_file.h"
#include "string_table.h"

namespace powermix {

namespace {

// The dialogs' filters keep the program's own Hungarian texts in every language.
const char* const SaveFilter =
    "Eredm\xc3\xa9ny f\xc3\xa1jlok  (*.nrg);;Konfigur\xc3\xa1"
    "ci\xc3\xb3s f\xc3\xa1jlok "
    "(*.ini);;Minden f\xc3\xa1jl (*)";
// The literals are split after "\xa1" because a hex escape takes in every hex digit that follows
// it, and the next letter, "c", is one. Joining the pieces would break the character.
const char* const OpenFilter =
    "Eredm\xc3\xa9ny f\xc3\xa1jlok  (*.nrg *.txt);;Konfigur\xc3\xa1"
    "ci\xc3\xb3s f\xc3\xa1jlok "
    "(*.ini);;Minden f\xc3\xa1jl (*)";

// Element i is the checked state of row i, the form in which CaptureDay hands the plot's rows over
// and SetRowStates takes them back.
std::vector<bool> RowStates(const TSpPlot& plot) {
    std::vector<bool> rows;
    for (int row = 0; row < plot.RowCount(); ++row) {
        rows.push_back(plot.RowChecked(row));
    }
    return rows;
}

// Stops at the shorter of the two, so rows without a saved state keep their present one; an empty
// vector changes nothing.
void SetRowStates(TSpPlot& plot, const std::vector<bool>& rows) {
    for (int row = 0; row < static_cast<int>(rows.size()) && row < plot.RowCount(); ++row) {
        plot.SetRowChecked(row, rows[row]);
    }
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The kind of file depends on the contestant's ID: a jury code saves the jury's state, any other
// ID the results. When the setting needed to decide this cannot be read, the user is told and
// nothing is saved.
void TForm1::SaveConfig1Click() {
    bool jury = false;
    try {
        jury = IsJuryCode(m_state.ContestantId, m_state.ProgramDir);
    } catch (const SettingError& e) {
        m_prompter.Inform(this, Text(25), Q(e.what()));
        return;
    }
    if (jury) {
        SaveJuryState();
    } else {
        SaveResults();
    }
}

// Starts in the folder of the last chosen name, or in the program's folder when none was chosen
// yet. The folder is remembered as soon as a name is chosen, whether or not the save then
// succeeds; cancelling leaves it as it was.
std::optional<QString> TForm1::AskSaveName() {
    FileDialogOptions options;
    options.directory = m_saveFolder.isEmpty() ? Q(m_state.ProgramDir) : m_saveFolder;
    options.filter = QString::fromUtf8(SaveFilter);
    options.defaultSuffix = "ini";
    options.confirmOverwrite = true;
    std::optional<QString> chosen = m_prompter.SaveFileName(this, options);
    if (chosen) {
        m_saveFolder = QFileInfo(*chosen).absolutePath();
    }
    return chosen;
}

// The list boxes hold the order the user sees. Both save methods call this before CaptureDay,
// which takes the day from `m_state` and would otherwise get the orders stored there earlier.
void TForm1::ReadListsIntoPriorities() {
    m_state.PriorityUp = ReadPriorityOrder(ListEntries(*ListBox1));
    m_state.PriorityDown = ReadPriorityOrder(ListEntries(*ListBox2));
}

SavedDay TForm1::CaptureDay() const {
    return CaptureSavedDay(m_state, RowStates(*UpperPlot), RowStates(*LowerPlot));
}

// The guest picks a file name; any other ID names its own folder and file. Each early return comes
// before the first write, so cancelling, an unusable ID or a "No" leaves the files on disk as they
// were.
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
        // ID "abc" gives the base "abc/abc" under the program's folder, and so the files "abc.nrg"
        // and "abc.bmp" in the folder "abc".
        base = m_state.ProgramDir + id + "/" + id;
    } else {
        // An ID that is not one plain name never becomes part of a path.
        m_prompter.Inform(this, Text(25), Q("The ID \"" + id + "\" cannot name a file."));
        return;
    }
    const std::string path = base + ".nrg";
    // Asked about the final name with its ".nrg": a contestant with an own folder has seen no
    // dialog, and the guest's dialog knew only the name without this ending.
    if (QFileInfo::exists(Q(path)) && !m_prompter.AskYesNo(this, Text(23), Text(22))) {
        return;
    }
    ReadListsIntoPriorities();
    try {
        WriteResultsFile(path, CaptureDay());
    } catch (const std::exception& e) {
        m_prompter.Inform(this, Text(25), Q(e.what()));
        return;
    }
    // Reached only after the results are written, so a failed save adds no picture. The 4 is the
    // length of ".nrg": "x.nrg" gives "x.bmp".
    SaveWindowPicture(path.substr(0, path.size() - 4) + ".bmp");
}

// Works like SaveResults, but the name is asked for every time, and the picture again follows only
// a successful write.
void TForm1::SaveJuryState() {
    std::optional<QString> chosen = AskSaveName();
    if (!chosen) {
        return;
    }
    const std::string path = chosen->toStdString() + ".ini";
    ReadListsIntoPriorities();
    try {
        WriteJuryStateFile(path, CaptureDay());
    } catch (const std::exception& e) {
        m_prompter.Inform(this, Text(25), Q(e.what()));
        return;
    }
    SaveWindowPicture(path.substr(0, path.size() - 4) + ".bmp");
}

void TForm1::SaveWindowPicture(const std::string& path) {
    // Written whole or not at all: the old picture stays until the new one is complete.
    QSaveFile file(Q(path));
    // Only the central widget is drawn, so the picture has no menu bar or window frame.
    const QImage picture = centralWidget()->grab().toImage();
    // The order matters: commit() puts the new file in place and is reached only when the whole
    // picture was written. The format must be named, since a device has no file ending to tell it
    // from.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "BMP") || !file.commit()) {
        m_prompter.Inform(this, Text(25), Q(path + ": the picture cannot be written"));
    }
}

// Cancelling still refreshes the window and redraws both plots from the present state.
void TForm1::LoadConfig1Click() {
    FileDialogOptions options;
    options.directory = Q(m_state.ProgramDir);
    options.filter = QString::fromUtf8(OpenFilter);
    options.defaultSuffix = "ini";
    std::optional<QString> chosen = m_prompter.OpenFileName(this, options);
    if (chosen) {
        LoadChosenFile(chosen->toStdString());
        return;
    }
    RefreshAll();
    UpperPlot->Redraw();
    LowerPlot->Redraw();
}

// Also the target of the jury dialog's FileChosen signal. The two orders are wiped first, and the
// window is refreshed only when LoadSavedState reports a complete load.
void TForm1::LoadChosenFile(const std::string& path) {
    m_state.PriorityUp.fill(-1);
    m_state.PriorityDown.fill(-1);
    if (!LoadSavedState(path)) {
        return;
    }
    RefreshAll();
    UpperPlot->Redraw();
    LowerPlot->Redraw();
}

void TForm1::EvaluateResults1Click() {
    FileDialogOptions options;
    options.caption = Text(744);
    options.directory = Q(m_state.ProgramDir);
    const std::optional<QString> folder = m_prompter.FolderName(this, options);
    if (!folder) {
        return;
    }
    // The dialog is made on first use and then kept. The connection belongs inside this branch:
    // made at each call, it would load a chosen file several times over.
    if (!m_juryDialog) {
        m_juryDialog = new TJuryDialog(m_strings, m_state.LanguageIndex, m_prompter, this);
        connect(m_juryDialog, &TJuryDialog::FileChosen, this,
                [this](const QString& path) { LoadChosenFile(path.toStdString()); });
    }
    // The contestants' configuration: "ppt.ini" beside the program when there is one.
    const std::string config = m_state.ProgramDir + "ppt.ini";
    m_juryDialog->Evaluate(*folder, FileExists(config) ? std::optional(config) : std::nullopt);
    m_juryDialog->show();
    m_juryDialog->raise();
}

// The file is read and checked in a local `loaded` first, so one that cannot be read or is refused
// changes nothing here. The order then is language, state, controls. False means that the caller
// must not refresh.
bool TForm1::LoadSavedState(const std::string& path) {
    LoadedFile loaded;
    try {
        loaded = LoadSavedFile(path, PlantNames(m_state));
        if (std::optional<std::string> problem = FindSavedDayProblem(loaded.day)) {
            // Caught by the handler just below, so a day that was read but found wrong is reported
            // in the same way as an unreadable file.
            throw LoadError(LoadProblem::Refused, path, *problem);
        }
    } catch (const LoadError& e) {
        ShowLoadError(e);
        return false;
    }
    const SavedDay& day = loaded.day;
    // A failed switch ends the load before any of the saved day is applied.
    if (day.LanguagePosition && !SwitchLanguage(*day.LanguagePosition)) {
        return false;
    }
    if (loaded.linesRead > 0) {
        CheckBox1->setChecked(false);
    }
    ApplySavedDay(day, m_state, *m_tables);
    // January selects the first button, any other month the second; a file without a day leaves
    // both alone.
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
    // Whatever was read before the interruption has already been applied by now; the user is told,
    // and the load still counts as incomplete.
    if (loaded.interruptedAt) {
        m_prompter.Inform(this, Q(std::string(InterruptedCaption)),
                          Q(std::string(InterruptedText)));
        return false;
    }
    return true;
}

// A position without a built-in table keeps the present strings. The activation runs either way,
// with `FirstActivation` set again, and its result decides whether the load goes on.
bool TForm1::SwitchLanguage(int position) {
    if (const BuiltinTable* table = m_languageDialog->TableOfItem(position)) {
        m_strings.Load(table->text);
    }
    FirstActivation = true;
    return FormActivate(nullptr);
}

// Text for a file that cannot be opened comes from the string table, while the other two cases add
// what the error itself says.
void TForm1::ShowLoadError(const LoadError& error) {
    switch (error.Problem()) {
        case LoadProblem::CannotOpen:
            m_prompter.Inform(this, Text(25), Text(24));
            break;
        case LoadProblem::NotValidData:
            m_prompter.Inform(this, Q(std::string(NotValidDataCaption)),
                              Q(std::string(NotValidDataText) + error.Detail()));
            break;
        case LoadProblem::Refused:
            m_prompter.Inform(this, Text(25), Q(error.what()));
            break;
    }
}

}  // namespace powermix
