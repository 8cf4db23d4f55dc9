// The main window's creation, its first activation with the one-time set-up, its texts and
// the question before it closes.
#include "main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <chrono>

#include "about_box.h"
#include "best_mix_dialog.h"
#include "chart_panel.h"
#include "colours.h"
#include "date_dialog.h"
#include "day_export.h"
#include "explain_panel.h"
#include "id_dialog.h"
#include "language_dialog.h"
#include "messages.h"
#include "model_data.h"
#include "numbers.h"
#include "pictures.h"
#include "plant_data_dialog.h"
#include "plant_panel.h"
#include "priority_list.h"
#include "priority_lists.h"
#include "program_settings.h"
#include "prompter.h"
#include "report_texts.h"
#include "results_folder.h"
#include "season_dialog.h"
#include "stat_dialog.h"
#include "string_table.h"
#include "text_keys.h"
#include "texts.h"

namespace powermix {

namespace {

// Creates the main window around a SimState it shares with the day run, the dialogs and the plant
// panels. The constructor builds the controls, the run and the dialogs; the first FormActivate
// then reads the configuration, fills the window through SetUp and asks for the contestant's ID
// and results folder. A false from FormActivate means the start failed or was declined. The ID
// decides whether the jury's menu item shows and whether a results folder is made. Closing passes
// through closeEvent, where m_closeConfirmed keeps the question from coming up again.
constexpr std::array<int, KindCount> UpperChartKinds = {Nuclear, Coal, Hydro,  Wind,
                                                        Solar,   Gas,  Reserve};

}  // namespace

// FormCreate has to come first, because the run, the callbacks and the dialogs use the controls.
// The plants are configured later, by the first FormActivate.
TForm1::TForm1(SimState& state, StringTable& strings, Prompter& prompter,
               TLanguageDlg* languageDialog, QWidget* parent)
    : QMainWindow(parent),
      m_state(state),
      m_strings(strings),
      m_prompter(prompter),
      m_tables(std::make_unique<ProfileTables>()) {
    FormCreate();
    m_run = std::make_unique<DayRun>(m_state, *m_tables, m_random, [this] { RefreshAll(); });
    CreateInsight();
    // The panel is found by the plant's position in m_state.Plants: the third element gives index
    // 2 and so Plants[2]. The callback therefore works only for plants inside that array, not for
    // copies.
    m_state.OnShowPower = [this](const Plant& plant) {
        Plants[&plant - m_state.Plants.data()]->ShowPower();
    };
    // A configuration that cannot be read does not stop the construction. The error is kept for
    // ConfigurationError, and AvDemand keeps the value it had.
    try {
        Configuration config = OpenConfiguration(m_state.Files.SettingsFile, data::DefaultConfig);
        m_state.AvDemand = ReadAvDemand(config);
    } catch (const ConfigError& e) {
        m_configError.emplace(e);
    }
    CreateDialogs(languageDialog);
}

// The state belongs to the caller and can outlive the window, so the callback that holds this
// window is removed.
TForm1::~TForm1() {
    m_state.OnShowPower = nullptr;
}

// Uses the language dialog it is given, or makes one owned by the window when there is none.
void TForm1::CreateDialogs(TLanguageDlg* languageDialog) {
    m_languageDialog =
        languageDialog != nullptr ? languageDialog : new TLanguageDlg(m_strings, m_state, this);
    // The plant dialog reaches the window through these callbacks alone. They capture the window,
    // which owns the dialog, and are evaluated at each call, so they give the current language and
    // timer state.
    PlantDataLinks links;
    links.text = [this](int number) { return m_strings.LangString(number); };
    links.timerRunning = [this] { return TimerRunning(); };
    links.refreshAll = [this] { RefreshAll(); };
    links.picture = [this](int k) { return Plants[k]->Picture(); };
    m_plantDialog = new TPPTDataDlg(m_state, m_prompter, links, this);
    m_statDialog = new TStatDialog(m_strings, m_state, this);
    m_idDialog = new TPasswordDlg(m_strings, this);
    // The month is read from the radio button whenever the dialog asks for it, not fixed here.
    m_dateDialog = new TDateSelectDlg(
        m_strings, m_state, *m_tables,
        [this] { return RadioButton1->isChecked() ? Month::January : Month::August; }, this);
    m_aboutBox = new TAboutBox(m_strings, m_state.Files, m_prompter, this);
    connect(Statisztika1, &QAction::triggered, this, &TForm1::Statisztika1Click);
    connect(BestMixes1, &QAction::triggered, this, &TForm1::BestMixes1Click);
    connect(Season1, &QAction::triggered, this, &TForm1::Season1Click);
    connect(Nvjegy1, &QAction::triggered, this, &TForm1::Nvjegy1Click);
    for (TPowerP* panel : Plants) {
        // The panel posts its change; the dialog is filled afresh when it arrives.
        connect(panel, &TPowerP::PlantChanged, this, [this] { m_plantDialog->ShowPlant(); });
    }
}

// Builds the text at each call from the stored error, so it comes in the language set at that
// moment.
std::optional<std::string> TForm1::ConfigurationError() const {
    if (!m_configError) {
        return std::nullopt;
    }
    return ConfigErrorText(m_strings, *m_configError);
}

// When Follow succeeds the prompter gets empty button texts; otherwise Yes and No come from the
// program's own string table.
void TForm1::FollowLanguage() {
    if (m_qtTranslation.Follow(m_strings)) {
        m_prompter.SetYesNoTexts({}, {});
    } else {
        m_prompter.SetYesNoTexts(Text(SYes), Text(SNo));
    }
}

bool TForm1::TimerRunning() const {
    return Timer2->isActive();
}

QString TForm1::Text(int number) const {
    return QString::fromStdString(m_strings.LangString(number));
}

// Does its work once; later calls return true at once. With a null sender it sets the window up
// but asks nothing.
bool TForm1::FormActivate(QObject* sender) {
    if (!FirstActivation) {
        return true;
    }
    // Cleared before the work, not after it: the messages and dialogs below can make the window
    // active again, and that must not start a second set-up.
    FirstActivation = false;
    const std::optional<Configuration> config = ReadPlantConfiguration();
    if (!config) {
        // Quit hands this code to the application, so a start without a usable configuration ends
        // with 1.
        m_exitCode = 1;
        return false;
    }
    SetUp(*config);
    if (sender == nullptr) {
        return true;
    }
    // The folder is named after the ID, so it is prepared only once an ID was given. Cancelling
    // the ID dialog skips the folder and returns false.
    return AskContestantId() && PrepareResultsFolder();
}

// The order matters: the kind names must be there before ConfigurePlants builds the priority
// entries and SetUpCharts names its series, and the pictures must be labelled before the panels
// receive them.
void TForm1::SetUp(const Configuration& config) {
    LoadProfiles(*m_tables, BuiltinProfileTexts());
    SetWindowTexts();
    Label4->setText(Text(SWeekdays + 3));
    for (int k = 0; k < KindCount; ++k) {
        m_localKindNames[k] = m_strings.LocalKindName(k);
    }
    LabelKindPictures();
    ConfigurePlants(config);
    // Every output entry in the same form from the start, not only the one the hidden plant
    // dialog happens to show.
    for (Plant& plant : m_state.Plants) {
        ShowPower(m_state, plant);
    }
    SetUpCharts();
    RefreshAll();
    // Seeded from the clock, so the random numbers differ from one start to the next.
    m_random.seed(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    UpperPlot->Redraw();
    LowerPlot->Redraw();
}

// Draws each kind's caption into its picture in the current language. It can be repeated, since
// the caption strip is cleared before each drawing.
void TForm1::LabelKindPictures() {
    for (int k = 0; k < KindCount; ++k) {
        // A reference, so the drawing stays in m_kindPictures, from where ConfigurePlants hands it
        // to the panels.
        QImage& picture = m_kindPictures[k];
        if (picture.isNull()) {
            // Decoded here, after the language was chosen, and kept: a repeat only draws the
            // caption again.
            picture = DecodeKindPicture(k);
        }
        // A picture that could not be decoded is left out; the others still get their captions.
        if (picture.isNull()) {
            continue;
        }
        // The pixel at (10, 10) gives the picture's own background colour. It lies above the
        // caption strip, so a caption drawn earlier does not change it.
        const QColor background = picture.pixelColor(10, 10);
        QPainter painter(&picture);
        QFont font("Arial");
        font.setPixelSize(48);  // 36 points on the picture's 96 dots per inch
        font.setBold(true);
        painter.setFont(font);
        // Both corners are included, so this clears 390 by 80 pixels and wipes the caption of an
        // earlier language.
        painter.fillRect(QRect(QPoint(10, 320), QPoint(399, 399)), background);
        painter.setPen(k == Reserve ? FromBgr(0xFF0000) : QColor(Qt::white));
        const QString caption = Text(PanelCaptionText(k));
        const int width = painter.fontMetrics().horizontalAdvance(caption);
        // Centres the caption: 180 pixels wide on a picture of 400 it starts at 110. drawText
        // expects the baseline, so the ascent is added to put the top of the text at 330.
        painter.drawText(
            QPoint((picture.width() - width) / 2, 330 + painter.fontMetrics().ascent()), caption);
        // The painter has to let go of the image before it is saved.
        painter.end();
        // Each picture overwrites the previous one, so the storage picture remains.
        picture.save(QString::fromStdString(m_state.Files.PictureFile), "BMP");
    }
}

// Lets ConfigError pass to the caller, which so gets either a configuration that was checked as a
// whole or none.
Configuration TForm1::CheckedConfiguration() const {
    Configuration config = OpenConfiguration(m_state.Files.SettingsFile, data::DefaultConfig);
    // All seven sections are read before the first plant changes.
    CheckConfiguration(config);
    return config;
}

// Turns a configuration error into a message and an empty result. The file is opened anew here,
// independent of the read in the constructor.
std::optional<Configuration> TForm1::ReadPlantConfiguration() {
    try {
        return CheckedConfiguration();
    } catch (const ConfigError& e) {
        m_prompter.Inform(this, Text(SErrorCaption),
                          QString::fromStdString(ConfigErrorText(m_strings, e)));
    }
    return std::nullopt;
}

void TForm1::ConfigurePlants(const Configuration& config) {
    // Both lists are emptied first, or configuring again would enter the plants twice.
    ListBox1->clear();
    ListBox2->clear();
    for (int k = 0; k < KindCount; ++k) {
        Plants[k]->ConfigurePlant(
            KindColours[k], [this](QWidget* sender) { XFormClick(sender); }, m_kindPictures[k],
            config);
        Plants[k]->SetLabelTexts(Text(SUnitsLabel), Text(SOutputLabel));
    }
    // A second loop, because the entries are made from plants that the first one has configured.
    for (int k = 0; k < KindCount; ++k) {
        // Only plants with a flexibility above 0 enter the priority lists. Both lists start with
        // the same entries, in the order of the kinds.
        if (m_state.Plants[k].flexibility > 0) {
            const QString entry =
                QString::fromStdString(PriorityEntry(m_state.Plants[k], m_localKindNames));
            AddEntry(*ListBox1, entry);
            AddEntry(*ListBox2, entry);
        }
    }
}

// Returns false only when the dialog is cancelled; an access setting that cannot be used is
// reported and the start goes on.
bool TForm1::AskContestantId() {
    m_idDialog->Password->clear();
    if (m_idDialog->exec() != QDialog::Accepted) {
        return false;
    }
    const std::string id = m_idDialog->Password->text().toStdString();
    // An empty ID becomes GuestId. Any other is taken as typed, with its blanks, unless its
    // trimmed form turns out to be the jury's code below.
    m_state.ContestantId = id.empty() ? std::string(GuestId) : id;
    // The jury's access code is never shown: the caption hides it, however it was typed.
    bool jury = false;
    // Kept apart from the jury flag, because after a setting error the ID is hidden although the
    // jury's menu item is not shown.
    bool hidden = false;
    try {
        // The code typed with blanks around it is the code: the jury works under its one
        // form, so the menu, the save and every name follow from the ID alone.
        const std::string trimmed(TrimControl(id));
        if (IsJuryCode(trimmed, m_state.Files.AccessSettingsFile)) {
            m_state.ContestantId = trimmed;
        }
        // Asked again through JuryMode, which looks at the stored ID, so the flag agrees with what
        // later calls will find.
        jury = JuryMode();
        hidden = jury;
    } catch (const SettingError& e) {
        // Without a usable setting the ID might be the code itself: it is not shown either.
        hidden = true;
        m_prompter.Inform(this, Text(SErrorCaption), QString::fromStdString(e.what()));
    }
    EvaluateResults1->setVisible(jury);  // contestants do not see the jury's workbench
    // The three stars are fixed, so the caption does not give away the length of the code either.
    setWindowTitle(Text(SCompetitionCode) +
                   (hidden ? QString("***") : QString::fromStdString(m_state.ContestantId)));
    UpdateBestMixItem();
    activateWindow();
    return true;
}

// Works the answer out from the current ID at each call instead of keeping it. It can throw
// SettingError, which a caller has to handle, as AskContestantId and PrepareResultsFolder do.
bool TForm1::JuryMode() const {
    return IsJuryCode(m_state.ContestantId, m_state.Files.AccessSettingsFile);
}

// Returns false in one case only: the folder exists already and the user declines to go on with
// it.
bool TForm1::PrepareResultsFolder() {
    // The jury has no results folder, also when its code is a whole number: the code never
    // becomes part of a path.
    try {
        if (JuryMode()) {
            return true;
        }
    } catch (const SettingError&) {
        // A setting that cannot be used was reported with the ID; the ID may be the code.
        return true;
    }
    switch (PrepareFolderFor(m_state.Files.ResultsDir, m_state.ContestantId)) {
        case FolderOutcome::NoFolder:
        case FolderOutcome::Created:
            return true;
        case FolderOutcome::Exists:
            return m_prompter.AskYesNo(this, Text(SWarningCaption), Text(SFolderExists));
        case FolderOutcome::Failed:
            // A folder that could not be made is a warning, not a reason to stop the start.
            m_prompter.Inform(this, Text(SWarningCaption), Text(SFolderNotMade));
            return true;
    }
    // Reached only by a value outside the four outcomes; the start then goes on as well.
    return true;
}

// Sets the texts from the string table in its current language. The plain title set here is
// replaced by AskContestantId once the ID is known.
void TForm1::SetWindowTexts() {
    const std::pair<QAction*, int> actions[] = {{File1, SFileMenu},
                                                {LoadConfig1, SLoadMenu},
                                                {SaveConfig1, SSaveMenu},
                                                {Statisztika1, SStatisticsMenu},
                                                {Nvjegy1, SAboutCaption},
                                                {Vge1, SExitMenu},
                                                {EvaluateResults1, jury::EvaluateItemText},
                                                {BestMixes1, view::SBestMixMenu},
                                                {Season1, view::SeasonMenuText}};
    for (auto [action, number] : actions) {
        action->setText(Text(number));
    }
    setWindowTitle(Text(SWindowTitle));
    ExportCsv1->setText(Text(SExportCsvMenu));
    SaveCharts1->setText(Text(SExportChartsMenu));
    Explain->Retranslate();
    // One label shares a text with the statistics, found at a fixed offset of 13 from the caption,
    // so the order of those texts must not change.
    const std::pair<QLabel*, int> labels[] = {
        {Label8, SCo2Production},   {Label9, SElectricityPrice},        {Label2, SAvailablePower},
        {Label3, SStorageCapacity}, {Label10, SStatisticsCaption + 13}, {Label1, SPrioritiesFor},
        {Label5, SAutocontrol},     {Label6, SNotEnoughPower},          {Label7, STooMuchPower}};
    for (auto [label, number] : labels) {
        label->setText(Text(number));
    }
    Button8->setText(Text(SWinterSummerDay));
    RadioButton3->setText(Text(SOneDay));
    RadioButton4->setText(Text(SOneHour));
    Edit5->setText(Text(SStopped));
    CheckBox1->setText(Text(SRandomDay));
}

// Gives the two charts their series names, colours and units and ties each series to a row of
// data. It needs the kind names that SetUp has stored.
void TForm1::SetUpCharts() {
    QStringList names;
    QStringList units;
    std::array<std::uint32_t, TSpPlot::ColourSlots> colours{};
    for (int i = 0; i < KindCount; ++i) {
        // The upper chart has its own order of kinds, so series i takes its name and colour from
        // the plant at UpperChartKinds[i], not from plant i.
        const Plant& plant = m_state.Plants[UpperChartKinds[i]];
        names << QString::fromStdString(LocalKindName(plant, m_localKindNames));
        units << "MW";
        colours[i] = plant.KindColour;
    }
    UpperPlot->SetSeries(KindCount, names, colours, units);
    for (int i = 0; i < KindCount; ++i) {
        // Goes through the same array as the names and colours; with a different order a series
        // would show another kind's data under its name.
        UpperPlot->DataRows[i] = UpperChartKinds[i];
    }
    names = {Text(SProduction), Text(SDemand), Text(SStorage)};
    units = {"MW", "MW", "MW"};
    // Clears the seven colours of the upper chart, so the slots after the third hold 0 and not
    // leftovers.
    colours = {};
    colours[0] = 0xFF00FF;
    colours[1] = 0x00FFFF;
    colours[2] = 0xFFFFFF;
    LowerPlot->SetSeries(3, names, colours, units);
    LowerPlot->DataRows[0] = HourlyStorage;
    LowerPlot->DataRows[1] = HourlyDemand;
    LowerPlot->DataRows[2] = HourlyProduction;
}

void TForm1::Statisztika1Click() {
    m_statDialog->exec();
}

void TForm1::Nvjegy1Click() {
    m_aboutBox->exec();
}

// True means the window may close: the user has answered yes to the question.
bool TForm1::FormCloseQuery() {
    return m_prompter.AskYesNo(this, Text(SConfirmationCaption), Text(SEverythingSaved));
}

// Sets the flag before close(), so closeEvent accepts without asking. The exit code is 0 or the
// one set by a failed start, as far as m_exitCode was changed.
void TForm1::Quit() {
    m_closeConfirmed = true;
    close();
    QCoreApplication::exit(m_exitCode);
}

// Once accepted, the flag stays set, so a second close event does not ask again. The timer is
// stopped so that it does not fire into a closed window; a refused close leaves it as it was.
void TForm1::closeEvent(QCloseEvent* event) {
    if (m_closeConfirmed || FormCloseQuery()) {
        m_closeConfirmed = true;
        Timer2->stop();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace powermix
