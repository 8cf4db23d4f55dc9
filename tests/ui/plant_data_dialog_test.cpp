// The plant data dialog: which numbers of units it accepts and what it does with them, what
// it shows for a plant, and when the contestant may change the number.
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "colours.h"
#include "fake_prompter.h"
#include "model_data.h"
#include "plant_data_dialog.h"
#include "qt_app.h"
#include "string_table.h"

// Failures print the text rather than its bytes.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace powermix {
namespace {

// Index into BuiltinTables(). The fixture loads this entry's text, and the titles, labels and
// error text expected below are the ones it yields.
constexpr int English = 1;

// One flat colour per kind, so a single pixel of the reduced picture is enough to tell whose
// picture the dialog asked for.
QImage PictureOf(int kind) {
    QImage picture(420, 420, QImage::Format_RGB32);
    picture.fill(FromBgr(KindColours[std::size_t(kind)]));
    return picture;
}

// The seven plants of the built-in configuration, the English texts, and a dialog whose
// refreshes are counted.
class PlantDataDialogTest : public ::testing::Test {
  protected:
    // The dialog works on this fixture's own state, so a test may write a plant directly, let the
    // dialog show it, and read back what the dialog changed. Plants and texts are ready before the
    // dialog is built.
    PlantDataDialogTest() {
        ResetState(state);
        // The path names no file, so the values come from data::DefaultConfig. The gigawatts,
        // costs and unit limits expected below rest on them.
        const Configuration config = OpenConfiguration("/nonexistent/ppt.ini", data::DefaultConfig);
        for (int k = 0; k < KindCount; ++k) {
            ConfigurePlant(state.Plants[k], k, KindColours[k], config);
        }
        table.Load(BuiltinTables()[English].text);
        // Records the kind for each request to show an output, which lets a test check both that
        // the request came and that it came once.
        state.OnShowPower = [this](const Plant& plant) { shown.push_back(plant.kind_index); };
        PlantDataLinks links;
        links.text = [this](int number) { return table.LangString(number); };
        links.timerRunning = [this] { return timerRunning; };
        links.refreshAll = [this] { ++refreshes; };
        links.picture = PictureOf;
        // The links are complete before this line because the constructor throws
        // std::invalid_argument when one is missing. They are moved in, so `links` is not to be
        // used afterwards.
        dialog = std::make_unique<TPPTDataDlg>(state, prompter, std::move(links));
    }

    // Finds a control by its object name at any depth, so renaming a control breaks the tests that
    // use it. The check is EXPECT because ASSERT only compiles in functions returning void. Most
    // lookups want an entry, hence the default type.
    template <typename T = QLineEdit>
    T* Child(const char* name) {
        T* child = dialog->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Text(const char* name) { return Child(name)->text(); }

    // Opens the dialog for the kind as a click on its panel does, types the number and presses
    // Hide; true when the dialog closed.
    bool SetUnits(int kind, const QString& typed) {
        // The order matters: the index picks the plant, ShowPlant then fills the units entry from
        // the state, and the typed text has to come after that or it would be overwritten.
        dialog->PlantIndex = kind;
        dialog->show();
        dialog->ShowPlant();
        Child("Edit9")->setText(typed);
        QTest::mouseClick(Child<QPushButton>("OKBtn"), Qt::LeftButton);
        // An accepted number hides the dialog and a refused one leaves it open, so visibility
        // alone gives the verdict.
        return dialog->isHidden();
    }

    // Declared first because members are built in order and the application must exist before the
    // dialog, a widget, is created.
    QApplication& app = EnsureQtApp();
    SimState state;
    StringTable table;
    FakePrompter prompter;
    // Read through the timerRunning link, so a test can change it after the dialog has been built.
    bool timerRunning = false;
    int refreshes = 0;
    std::vector<int> shown;
    // Declared last and so destroyed first, while the state, the prompter and the table its links
    // use still exist.
    std::unique_ptr<TPPTDataDlg> dialog;
};

// The rows build on each other, since a refused row leaves the plants as the row before left them.
// Per unit the gigawatts are coal 0.6, gas 0.5, nuclear 1, hydro 0.6, wind 0.3 and solar 0.2.
// Fifteen wind units would give 16.8 + 4.5 = 21.3 and are refused, while ten give 19.8. The limit
// itself is allowed: 18.0 + 10 × 0.2 = 20.0.
TEST_F(PlantDataDialogTest, UnitsAreAcceptedUpToTheKindsMaximumAndTwentyGigawatts) {
    struct Row {
        int kind;
        const char* typed;
        bool accepted;
        int unitsAfter;
        double installedAfter;
    };
    const Row rows[] = {
        {Coal, "10", true, 10, 6.0},    {Gas, "10", true, 10, 11.0},
        {Nuclear, "4", true, 4, 15.0},  {Hydro, "3", true, 3, 16.8},
        {Wind, "15", false, 0, 16.8},  // 21.3 GW
        {Wind, "10", true, 10, 19.8},   {Hydro, "0", true, 0, 18.0},
        {Solar, "10", true, 10, 20.0},   // exactly the limit
        {Solar, "11", false, 10, 20.0},  // 20.2 GW
        {Coal, "11", false, 10, 20.0},   // above maxNumber
        {Coal, "0", true, 0, 14.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(KindNames[row.kind]) + " " + row.typed);
        // The prompter and the refresh counter run on over the rows, so each row is judged by its
        // difference from here.
        const std::size_t boxesBefore = prompter.shown.size();
        const int refreshesBefore = refreshes;
        EXPECT_EQ(SetUnits(row.kind, row.typed), row.accepted);
        EXPECT_EQ(state.Plants[row.kind].NoOfUnits, row.unitsAfter);
        // Sums of fractions such as 0.6 and 0.3 are not exact in a double, hence the tolerance.
        EXPECT_NEAR(SumInstalledCapacity(state), row.installedAfter, 1e-9);
        EXPECT_EQ(refreshes - refreshesBefore, row.accepted ? 1 : 0);
        if (row.accepted) {
            EXPECT_EQ(prompter.shown.size(), boxesBefore);
        } else {
            // ASSERT, because back() on an empty vector is undefined.
            ASSERT_EQ(prompter.shown.size(), boxesBefore + 1);
            EXPECT_EQ(prompter.shown.back().kind, "inform");
            EXPECT_EQ(prompter.shown.back().caption, "*** ERROR ***");
            EXPECT_EQ(prompter.shown.back().text, "Not so many units available!");
            EXPECT_EQ(Child("Edit9")->selectedText(), row.typed) << "selected for a new try";
        }
    }
}

TEST_F(PlantDataDialogTest, StorageIsNotCountedAndStartsHalfFull) {
    // Exactly 20 GW without the storage plant.
    const std::pair<int, int> built[] = {
        {Coal, 10}, {Gas, 10}, {Nuclear, 4}, {Wind, 10}, {Solar, 10}};
    // Written straight into the state: 6 + 5 + 4 + 3 + 2 = 20 GW. With the limit used up, four
    // storage units can only be accepted if storage is left out of the sum.
    for (auto [kind, units] : built) {
        state.Plants[kind].NoOfUnits = units;
    }
    Plant& storage = state.Plants[Reserve];
    storage.ActCapacity = 3.0;
    EXPECT_TRUE(SetUnits(Reserve, "4"));
    EXPECT_EQ(storage.NoOfUnits, 4);
    // A unit stores 6 GWh, so four start with 4 × 6 / 2 = 12. The 3.0 set above is replaced, not
    // added to.
    EXPECT_EQ(storage.ActCapacity, 12.0);
    EXPECT_TRUE(SetUnits(Reserve, "1"));
    EXPECT_EQ(storage.ActCapacity, 3.0);
    // Five is above the storage maximum of 4. The refusal must leave both the units and the stored
    // energy alone.
    EXPECT_FALSE(SetUnits(Reserve, "5"));
    EXPECT_EQ(storage.NoOfUnits, 1);
    EXPECT_EQ(storage.ActCapacity, 3.0);
}

TEST_F(PlantDataDialogTest, NegativeOrNonIntegerNumbersAreRefusedWithoutAMessage) {
    state.Plants[Gas].NoOfUnits = 3;
    // "2.5" and "1e1" are numbers but not written as integers, and they are refused just as "abc"
    // and the empty entry are. Unlike too large a number, none of them brings up a message box.
    for (const char* typed : {"-1", "abc", "2.5", "", "1e1"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(SetUnits(Gas, typed));
        EXPECT_EQ(state.Plants[Gas].NoOfUnits, 3);
        EXPECT_EQ(Text("Edit9"), typed);
        EXPECT_EQ(Child("Edit9")->selectedText(), typed);
    }
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(refreshes, 0);

    // Leaving the entry for another control takes it back for a refused number only.
    QLineEdit* edit = Child("Edit9");
    QCoreApplication::processEvents();  // the dialog's activation, which refills it
    // Sends the focus event directly, so the result does not hang on which window the desktop has
    // active. Deselecting first means that a selection found afterwards was made by the dialog,
    // and the events are processed before it is read.
    const auto leave = [&](const char* typed) {
        edit->setText(typed);
        edit->deselect();
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &focusOut);
        QCoreApplication::processEvents();
        return edit->selectedText();
    };
    EXPECT_EQ(leave("-4"), "-4");
    EXPECT_EQ(leave("4"), "");
    EXPECT_EQ(state.Plants[Gas].NoOfUnits, 3) << "leaving the entry applies nothing";
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PlantDataDialogTest, ActivationFillsTheDialogAndSelectsTheUnits) {
    state.Plants[Solar].NoOfUnits = 12;
    dialog->PlantIndex = Solar;
    // Called directly, without showing the window, so the test does not wait for the desktop to
    // activate it. The units end up selected, ready to be typed over.
    dialog->FormActivate();
    EXPECT_EQ(Text("Edit2"), "Solar");
    EXPECT_EQ(Child("Edit9")->selectedText(), "12");
}

TEST_F(PlantDataDialogTest, SetAppliesAndStaysOpenAndClosingChecksOnceOkWasUsed) {
    dialog->PlantIndex = Gas;
    dialog->show();
    dialog->ShowPlant();
    // Before Hide or Set has been used, a close request does not look at the number.
    Child("Edit9")->setText("x");
    // "x" would be refused as a number, yet the dialog closes, which shows that the entry was not
    // checked.
    EXPECT_TRUE(dialog->close());
    dialog->show();

    Child("Edit9")->setText("6");
    QTest::mouseClick(Child<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(state.Plants[Gas].NoOfUnits, 6);
    EXPECT_TRUE(dialog->isVisible());
    // One refresh for the accepted number, one that Set always makes.
    EXPECT_EQ(refreshes, 2);

    Child("Edit9")->setText("11");
    QTest::mouseClick(Child<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(state.Plants[Gas].NoOfUnits, 6);
    EXPECT_EQ(prompter.shown.size(), 1u);
    // The refused 11 adds only the refresh that Set makes regardless: 2 + 1 = 3.
    EXPECT_EQ(refreshes, 3);

    // Set has been used by now and the entry still holds the refused 11, so this close request is
    // checked and turned down.
    EXPECT_FALSE(dialog->close()) << "the refused number keeps the dialog open";
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(Child("Edit9"), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible()) << "Escape does not close it";

    // Enter in the units entry presses Hide.
    Child("Edit9")->setText("7");
    QTest::keyClick(Child("Edit9"), Qt::Key_Return);
    EXPECT_EQ(state.Plants[Gas].NoOfUnits, 7);
    EXPECT_TRUE(dialog->isHidden());
}

TEST_F(PlantDataDialogTest, ShowPlantFillsEveryEntryInItsFormat) {
    Plant& coal = state.Plants[Coal];
    coal.NoOfUnits = 5;
    coal.ActPower = 2.0;
    dialog->PlantIndex = Coal;
    dialog->ShowPlant();

    struct Expected {
        const char* edit;
        const char* text;
    };
    // Power and energy are padded to ten characters with three decimals, CO2 and cost to ten with
    // two, and the units are a bare integer. The leading blanks are part of the expected text.
    // Coal's CO2 is 2 × 0.9 = 1.8 kt, shown in tonnes as 1800.00, and its cost is (1.8 + 2.4) ×
    // 1000 / 24 = 175.
    const Expected coalRows[] = {
        {"Edit2", "Coal"},        {"Edit3", "     0.600"},  {"Edit15", "     0.300"},
        {"Edit4", "     0.300"},  {"Edit5", "     0.600"},  {"Edit6", "     1.200"},
        {"Edit7", "     0.900"},  {"Edit8", "     0.000"},  {"Edit9", "5"},
        {"Edit10", "     2.000"}, {"Edit11", "   1800.00"},  // 2 GWh × 0.9 kt/GWh
        {"Edit12", "    175.00"},  // (5 × 0.6 × 0.6 + 2 × 1.2) × 1000 / 24
        {"Edit13", "     0.000"},
    };
    for (const Expected& e : coalRows) {
        EXPECT_EQ(Text(e.edit), e.text) << e.edit;
    }
    EXPECT_EQ(Child("Edit9")->toolTip(), "Maximal value :10");
    // The vector holds exactly one entry, so one ShowPlant call asks for the output once.
    EXPECT_EQ(shown, std::vector<int>{Coal}) << "the panel is told to show the output";

    // A pumping storage plant: the CO2 is counted on the size of the output.
    Plant& storage = state.Plants[Reserve];
    // Setting the units here bypasses the dialog, so the store is not reset to half full and
    // 12.345 stays to be shown.
    storage.NoOfUnits = 4;
    storage.ActPower = -1.5;
    storage.ActCapacity = 12.345;
    storage.AutoControl = false;
    dialog->PlantIndex = Reserve;
    dialog->ShowPlant();
    const Expected storageRows[] = {
        {"Edit2", "Reserve"},     {"Edit15", "    -0.500"}, {"Edit8", "     6.000"},
        {"Edit10", "    -1.500"}, {"Edit11", "     30.00"},  // 1.5 GWh × 0.02 kt/GWh
        {"Edit12", "    108.33"},                            // 4 × 0.5 × 1.3 × 1000 / 24
        {"Edit13", "    12.345"},
    };
    for (const Expected& e : storageRows) {
        EXPECT_EQ(Text(e.edit), e.text) << e.edit;
    }
    EXPECT_FALSE(Child<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_EQ(Child("Edit9")->toolTip(), "Maximal value :4");
    EXPECT_EQ(Child<QFrame>("Shape1")->palette().color(QPalette::Window),
              FromBgr(KindColours[Reserve]));
    const QImage image = Child<QLabel>("Image1")->pixmap().toImage();
    // The 420 × 420 source is reduced to the size of the label. ASSERT guards the pixel read
    // below, which needs an image of this size.
    ASSERT_EQ(image.size(), QSize(180, 187));
    EXPECT_EQ(QColor(image.pixel(90, 150)), FromBgr(KindColours[Reserve]));
}

TEST_F(PlantDataDialogTest, TextsComeFromTheStringTable) {
    dialog->ShowPlant();
    EXPECT_EQ(dialog->windowTitle(), "Power Plant Data");
    struct Expected {
        const char* control;
        const char* text;
    };
    const Expected labels[] = {
        {"Label2", "Name"},
        {"Label3", "Max. Power (GW)"},
        {"Label18", "Min. Power"},
        {"Label4", "Flexibility (GW)"},
        {"Label8", "Storage capacity (GWh)"},
        {"Label9", "No. OF UNITS"},
        {"Label10", "Produced energy (GWh)"},
        {"Label13", "Total operational cost (k$/h)"},
        {"Label15", "CO2 release (t/h)"},
        {"Label16", "Stored energy (GWh)"},
        {"Label19", "Automatic control"},
    };
    for (const Expected& e : labels) {
        EXPECT_EQ(Child<QLabel>(e.control)->text(), e.text) << e.control;
    }
    EXPECT_EQ(Child<QPushButton>("Button1")->text(), "Set");
    EXPECT_EQ(Child<QPushButton>("OKBtn")->text(), "Hide");
    EXPECT_EQ(Child<QCheckBox>("CheckBox1")->text(), "Allowed");
}

TEST_F(PlantDataDialogTest, UnitsCanBeSetOnlyWhileTheHourTimerIsOff) {
    // The index is set once, and ShowPlant is called again after each change of the flag because
    // that call is what brings the controls up to date.
    dialog->PlantIndex = Nuclear;
    timerRunning = true;
    dialog->ShowPlant();
    EXPECT_FALSE(Child<QPushButton>("Button1")->isEnabled());
    EXPECT_FALSE(Child("Edit9")->isEnabled());
    timerRunning = false;
    dialog->ShowPlant();
    EXPECT_TRUE(Child<QPushButton>("Button1")->isEnabled());
    EXPECT_TRUE(Child("Edit9")->isEnabled());
}

TEST_F(PlantDataDialogTest, TheCheckBoxSwitchesAutomaticControlOfTheShownKind) {
    dialog->PlantIndex = Hydro;
    dialog->show();
    dialog->ShowPlant();
    auto* box = Child<QCheckBox>("CheckBox1");
    ASSERT_TRUE(box->isChecked());
    // A check box reacts only on its indicator and text, not on its whole rectangle, so the click
    // goes near the left edge.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_FALSE(state.Plants[Hydro].AutoControl);
    // Coal shows that only the kind in the dialog was switched.
    EXPECT_TRUE(state.Plants[Coal].AutoControl);
    // Filling the dialog shows the flag; it does not write it.
    state.Plants[Hydro].AutoControl = true;
    dialog->ShowPlant();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(state.Plants[Hydro].AutoControl);
}

TEST_F(PlantDataDialogTest, ControlsStandAtTheirPlaces) {
    EXPECT_EQ(dialog->size(), QSize(530, 487));
    struct Case {
        const char* name;
        QRect place;
    };
    const Case cases[] = {
        {"Panel2", {8, 5, 321, 238}},    {"Panel4", {8, 246, 321, 80}},
        {"Panel1", {8, 332, 321, 147}},  {"Panel3", {340, 233, 185, 245}},
        {"Image1", {340, 38, 180, 187}}, {"Shape1", {464, 45, 50, 50}},
        {"OKBtn", {445, 8, 75, 25}},     {"Edit9", {230, 14, 75, 24}},
        {"Button1", {28, 42, 75, 25}},   {"CheckBox1", {42, 77, 117, 17}},
    };
    // Geometry is relative to a control's own parent, so places in different panels cannot be
    // compared directly.
    for (const Case& c : cases) {
        EXPECT_EQ(Child<QWidget>(c.name)->geometry(), c.place) << c.name;
    }
    // The rows are 25 pixels apart except the last, which is 26 below the one before (177 to 203).
    const std::pair<const char*, int> rowTops[] = {
        {"Edit2", 27},  {"Edit3", 52},  {"Edit15", 77}, {"Edit4", 102},
        {"Edit5", 127}, {"Edit6", 152}, {"Edit7", 177}, {"Edit8", 203},
    };
    for (auto [name, top] : rowTops) {
        EXPECT_EQ(Child<QWidget>(name)->pos(), QPoint(230, top)) << name;
    }
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    // Staying on top without being modal keeps the main window usable while the dialog is open.
    EXPECT_FALSE(dialog->isModal());
}

TEST(PlantDataDialogLinksTest, EveryLinkMustBeGiven) {
    EnsureQtApp();
    SimState state;
    FakePrompter prompter;
    // Only refreshAll is left empty. The other three are given, so the exception must be due to
    // that one.
    PlantDataLinks links;
    links.text = [](int) { return std::string(); };
    links.timerRunning = [] { return false; };
    links.picture = [](int) { return QImage(); };
    EXPECT_THROW({ TPPTDataDlg dialog(state, prompter, links); }, std::invalid_argument);
}

}  // namespace
}  // namespace powermix
