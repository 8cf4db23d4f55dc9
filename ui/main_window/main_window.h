// The main window: plant panels, summary panels, the day and run controls, the priority lists
// and the two charts; it starts, advances and stops the simulated day.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "day_profiles.h"
#include "day_run.h"
#include "file_errors.h"
#include "load_sequence.h"
#include "qt_translation.h"
#include "saved_day.h"
#include "saved_file.h"
#include "state.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace powermix {

class Prompter;
class StringTable;
class TDateSelectDlg;
class TLanguageDlg;
class TPasswordDlg;
class TPowerP;
class TPPTDataDlg;
class TStatDialog;
class TAboutBox;
class TJuryDialog;
class TBestMixDlg;
class TSeasonDlg;
class TSpPlot;
class ExplainPanel;
class DayExport;

namespace view {
struct SummaryFigures;
}

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    /// Creates the main window and the windows it uses, in this order: the language dialog
    /// (unless the program made it first, `languageDialog`, which must outlive the window),
    /// the plant data dialog, the statistics dialog, the ID dialog, the date dialog and the
    /// About box.
    TForm1(SimState& state, StringTable& strings, Prompter& prompter,
           TLanguageDlg* languageDialog = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    /// Qt's own texts and the Yes and No buttons follow the language of the string table.
    void FollowLanguage();
    /// A configuration value that is no number, found while the window was created, in the
    /// chosen language.
    std::optional<std::string> ConfigurationError() const;

    /// The one-time work of the first activation (and, without a sender, its repeat by a
    /// load). Returns false when the program is to end (ID not given, folder refused, a
    /// configuration that cannot be read).
    bool FormActivate(QObject* sender);
    void SetWindowTexts();
    void SetUpCharts();
    /// May the window close? Asks first.
    bool FormCloseQuery();
    /// Ends the program without asking (the ID was not given, the folder refused), with a
    /// non-zero exit code after a configuration the program cannot take.
    void Quit();

    // Run control.
    void Button1Click();
    void Timer2Timer();
    void Button2Click();
    void Button4Click();
    void Button8Click();
    void XFormClick(QWidget* sender);

    // The menu.
    void Statisztika1Click();
    /// Opens the best-mix dialog for the chosen day and the window's lists and starts it.
    void BestMixes1Click();
    /// The best-mix item: the jury always has it; a contestant whose ID is a whole number (a
    /// competition) only with [General] BestMixAllowed=1 in ppt.ini; anyone else (practice)
    /// unless the setting is other than 1.
    void UpdateBestMixItem();
    /// Sets a mix's units on the plants as the plant dialog would (only before a run).
    void ApplyMixUnits(const std::array<int, KindCount>& units);
    /// Opens the season dialog for the window's set-up, lists and month, computed at once.
    void Season1Click();
    /// Sets the season's set-up and lists back on the plants and the lists, the day (month,
    /// row) as the date dialog would, without the random choice, and starts it as Start does,
    /// so the day is the one the season listed. False, and nothing changed, while a day runs.
    bool RunSeasonDay(const SimState& setup, const StartSettings& lists, Month month, int row);
    void Nvjegy1Click();
    void SaveConfig1Click();
    void SaveResults();
    void SaveJuryState();
    void LoadConfig1Click();
    void ExportCsv1Click();
    void SaveCharts1Click();
    /// Jury mode only: a folder of results evaluated, verified and ranked.
    void EvaluateResults1Click();
    /// Loads a saved file as the load item does, then refreshes and redraws. A running day
    /// is paused first; it goes on when nothing was loaded, and a loaded day can be continued
    /// only from a clock before the end of the day. `day`: the day the file was run on, as the
    /// jury's evaluation found it, for a file that does not name its day; it is set and shown
    /// as a results text file's day is. `kind`: the reader to take, whatever the name (the
    /// jury reads "7.NRG" as a results file); nothing: the one the name calls for.
    void LoadChosenFile(const std::string& path,
                        const std::optional<SavedDayChoice>& day = std::nullopt,
                        std::optional<SavedFileKind> kind = std::nullopt);
    /// Whether the ID is the jury's access code. Throws SettingError when the setting of the
    /// code cannot be used.
    bool JuryMode() const;
    TJuryDialog* JuryDialog() const { return m_juryDialog; }

    // Priority lists.
    void Button3Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

    /// The refresh that every change of the state ends with.
    void RefreshAll();

    // Parts that tests and the other windows reach.
    SimState& State() { return m_state; }
    const ProfileTables& Tables() const { return *m_tables; }
    TPowerP* PlantPanel(int k) const { return Plants[k]; }
    TPPTDataDlg* PlantDataDialog() const { return m_plantDialog; }
    TDateSelectDlg* DateDialog() const { return m_dateDialog; }
    TStatDialog* StatDialog() const { return m_statDialog; }
    TAboutBox* AboutBox() const { return m_aboutBox; }
    /// The last best-mix dialog opened (it lives until the next one), or none.
    TBestMixDlg* BestMixDialog() const { return m_bestMixDialog.get(); }
    /// The last season dialog opened (it lives until the next one), or none.
    TSeasonDlg* SeasonDialog() const { return m_seasonDialog.get(); }
    TPasswordDlg* IdDialog() const { return m_idDialog; }
    std::mt19937& Random() { return m_random; }
    bool TimerRunning() const;
    /// The local names of the kinds in the chosen language (strings 101..107).
    const std::array<std::string, KindCount>& LocalKindNames() const { return m_localKindNames; }
    const std::array<QImage, KindCount>& KindPictures() const { return m_kindPictures; }

    bool FirstActivation = true;
    TSpPlot* UpperPlot = nullptr;
    TSpPlot* LowerPlot = nullptr;
    std::array<TPowerP*, KindCount> Plants{};
    std::array<QFrame*, KindCount - 1> CapacityBars{};
    ExplainPanel* Explain = nullptr;
    const DayRun& Run() const { return *m_run; }
    /// The panels and charts: inside a scroll area, which scrolls them where the screen is smaller.
    QWidget* ClientArea() const { return m_clientArea; }
    DayExport& Export() { return *m_export; }

    // Controls, by the names they have on the form.
    QAction* File1 = nullptr;
    QAction* LoadConfig1 = nullptr;
    QAction* SaveConfig1 = nullptr;
    QAction* ExportCsv1 = nullptr;
    QAction* SaveCharts1 = nullptr;
    QAction* EvaluateResults1 = nullptr;  ///< seen in jury mode only
    QAction* Statisztika1 = nullptr;
    QAction* BestMixes1 = nullptr;
    QAction* Season1 = nullptr;
    QAction* Nvjegy1 = nullptr;
    QAction* Vge1 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel5 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label22 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit22 = nullptr;
    QLineEdit* Edit24 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QFrame* Shape3 = nullptr;
    QFrame* Shape5 = nullptr;
    QFrame* Shape6 = nullptr;
    QTimer* Timer2 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void CreateMenu();
    void CreateTotalsPanel(QWidget* area);
    void CreateDayPanel(QWidget* area);
    void CreateRunPanel(QWidget* area);
    void CreatePriorityPanel(QWidget* area);
    void CreateCapacityPanel(QWidget* area);
    void CreatePlantPanels(QWidget* area);
    void CreateDialogs(TLanguageDlg* languageDialog);
    void CreateInsight();
    /// The window as large as its content but within the screen it opens on.
    void FitToScreen();
    /// The plant configuration ("ppt.ini" or the built-in one) with all seven sections read;
    /// nothing after the box that names what cannot be read.
    std::optional<Configuration> ReadPlantConfiguration();
    /// The same, throwing ConfigError.
    Configuration CheckedConfiguration() const;
    /// The first activation's one-time work after the language is chosen, up to the ID.
    void SetUp(const Configuration& config);
    void ConfigurePlants(const Configuration& config);
    void LabelKindPictures();
    bool AskContestantId();
    bool PrepareResultsFolder();
    void ShowSummary();
    void ShowStorageBar(const view::SummaryFigures& shown);
    void ShowDayLabels(const DayProfile& day);
    StartSettings ReadStartSettings() const;
    std::optional<QString> AskSaveName();
    void ReadListsIntoPriorities();
    SavedDay CaptureDay() const;
    void SaveWindowPicture(const std::string& path);
    /// Runs a write; a failure becomes the error box. False when nothing was written.
    bool SaveFile(const std::string& path, const std::function<void()>& write);
    enum class LoadOutcome { Refused, Interrupted, Applied };
    LoadOutcome LoadSavedState(const std::string& path, const std::optional<SavedDayChoice>& day,
                               std::optional<SavedFileKind> kind);
    /// What the state would be after the set-up that a results text file's language repeats:
    /// the plants configured afresh.
    /// The file read and checked; nothing when it is refused (the user has been told why).
    std::optional<CheckedLoad> CheckLoad(const std::string& path,
                                         const std::optional<SavedDayChoice>& foundDay,
                                         std::optional<SavedFileKind> kind);
    /// The controls that show what a loaded day holds: its month, its lists, its chart rows.
    void ShowLoadedDay(const SavedDay& day);
    void SwitchLanguage(int position, const Configuration& config);
    /// Stops the timer of a running day and pauses the day; false when no day was running.
    bool PauseForLoad();
    void LoadWhilePaused(const std::string& path, bool paused,
                         const std::optional<SavedDayChoice>& day = std::nullopt,
                         std::optional<SavedFileKind> kind = std::nullopt);
    /// Start, Stop and the run status as the run state now stands (the timer is off).
    void ShowRunControls();
    void ShowLoadError(const LoadError& error);
    QString Text(int number) const;

    SimState& m_state;
    StringTable& m_strings;
    Prompter& m_prompter;
    std::unique_ptr<ProfileTables> m_tables;
    std::mt19937 m_random;
    std::unique_ptr<DayRun> m_run;
    std::unique_ptr<DayExport> m_export;
    std::array<std::string, KindCount> m_localKindNames;
    std::array<QImage, KindCount> m_kindPictures;
    std::optional<ConfigError> m_configError;
    int m_exitCode = 0;
    QtTranslation m_qtTranslation;
    bool m_closeConfirmed = false;
    QString m_saveFolder;  ///< where the save dialog starts after the first save

    QWidget* m_clientArea = nullptr;
    bool m_fitted = false;
    QSize m_fittedSize;  ///< the size FitToScreen gave; another is the user's own
    TLanguageDlg* m_languageDialog = nullptr;
    TPPTDataDlg* m_plantDialog = nullptr;
    TStatDialog* m_statDialog = nullptr;
    TPasswordDlg* m_idDialog = nullptr;
    TDateSelectDlg* m_dateDialog = nullptr;
    TAboutBox* m_aboutBox = nullptr;
    TJuryDialog* m_juryDialog = nullptr;
    /// The last search's dialog, kept until the next search opens a new one.
    std::unique_ptr<TBestMixDlg> m_bestMixDialog;
    std::unique_ptr<TSeasonDlg> m_seasonDialog;
    QButtonGroup* m_monthGroup = nullptr;
    QButtonGroup* m_modeGroup = nullptr;
};

}  // namespace powermix
