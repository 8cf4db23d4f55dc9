// The statistics dialog: its captions in both languages, every figure with its format, the
// guard of each division, and the figures it keeps while the clock stands at 0.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>

#include <gtest/gtest.h>

#include "qt_app.h"
#include "stat_dialog.h"
#include "state.h"
#include "string_table.h"

// Failures print the text rather than its bytes.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace powermix {
namespace {

// These values are the indices that Use passes to BuiltinTables, so they must follow the order of
// the built-in tables.
constexpr int Magyar = 0;
constexpr int English = 1;

using Texts = std::map<int, QString>;  // Edit number -> text

// The units and unit powers of the built-in configuration's kinds that the figures use.
void BuildPlants(SimState& state) {
    // Both arrays are indexed by plant kind, so position k in one belongs to position k in the
    // other. The 0 units at index 4 give that kind no capacity to divide by, which is why Edit28
    // is expected to read a plain 0.
    const int units[] = {10, 10, 4, 15, 0, 3, 4};
    const double power[] = {0.6, 0.5, 1, 0.3, 0.2, 0.6, 0.5};
    for (int k = 0; k < KindCount; ++k) {
        state.Plants[std::size_t(k)].NoOfUnits = units[k];
        state.Plants[std::size_t(k)].max_power = power[k];
    }
    // Set by hand, not summed here: 10 × 0.6 + 10 × 0.5 + 4 × 1 + 3 × 0.6 = 16.8. The entries at
    // index 3 and 6 do not count towards it, so a change to the other units or powers must be
    // carried over to this number.
    state.InstalledCapacity = 16.8;
}

// A whole day whose figures are easy to work out by hand.
void RunFullDay(SimState& state) {
    BuildPlants(state);
    // 1440 minutes are 24 hours, the time the load factors divide by: for the first kind 0.1 ×
    // 100000 / (24 × 10 × 0.6) = 69.4.
    state.SimMinute = 1440;
    const double energy[] = {100000, 50000, 96000, 12345.678, 2000, 10000, -1500.5};
    auto& t = state.RunTotals;
    for (int k = 0; k < KindCount; ++k) {
        t[std::size_t(k)] = energy[k];
    }
    // The sum of the seven energies above, with the negative last one taken off. The export/import
    // below is this less the demand, 268845.178 - 250000, so the three must be changed together.
    t[Production] = 268845.178;
    t[Demand] = 250000;
    t[ExportImport] = 18845.178;
    t[CO2] = 134422.589;  // 500 t/GWh
    t[InvestmentCost] = 20000;
    // Costs are scaled by 1000 against the energy: (20000 + 6884.5178) × 1000 / 268845.178 = 100.
    t[RunningCost] = 6884.5178;  // with the investment 100 $/MWh
    t[Deviation] = 30000;
}

const Texts FullDayTexts = {
    {1, " 268845.18"},
    {2, " 250000.00"},
    {3, "  18845.18"},
    {4, "    500.00"},
    {5, "    100.00"},
    {6, " 100000.00"},
    {7, "  50000.00"},
    {8, "  96000.00"},
    {9, "  12345.68"},
    {10, "   2000.00"},
    {11, "  10000.00"},
    {12, "  -1500.50"},
    {13, "  30000.00"},
    // shares of the demand
    {21, " 7.5"},
    {14, "40.0"},
    {15, "20.0"},
    {16, "38.4"},
    {17, " 4.9"},
    {18, " 0.8"},
    {19, " 4.0"},
    {20, "-0.6"},
    {22, "12.0"},
    // load factors: all, then Coal … Hydro (Solar has no units)
    {23, "66.7"},
    {24, "69.4"},
    {25, "41.7"},
    {26, "100.0"},
    {27, "11.4"},
    {28, "0"},
    {29, "23.1"},
};

class StatDialogTest : public ::testing::Test {
  protected:
    // The dialog is a member: the application must exist before the fixture is made.
    static void SetUpTestSuite() { EnsureQtApp(); }
    // Runs after the members are built, so the dialog is constructed before any language is
    // loaded, and the tests rely on FormActivate to fetch the captions.
    void SetUp() override { Use(English); }
    // Changes the table only; the dialog shows the new language once FormActivate has run again.
    void Use(int language) { strings.Load(BuiltinTables().at(std::size_t(language)).text); }
    // Box numbers start at 1 and serve directly as indices into Edits.
    Texts AllEdits() const {
        Texts texts;
        for (int n = 1; n <= 29; ++n) {
            texts[n] = dialog.Edits[std::size_t(n)]->text();
        }
        return texts;
    }
    // Checks just the boxes named in the map, so a test can list the few it cares about. A
    // mismatch does not stop the loop, and the message gives the box and the moment it was read.
    void ExpectEdits(const Texts& expected, const char* when) const {
        for (const auto& [number, text] : expected) {
            EXPECT_EQ(dialog.Edits[std::size_t(number)]->text(), text)
                << "Edit" << number << ", " << when;
        }
    }

    // The dialog works on these two objects, so the tests can change them after it is built. They
    // must stay declared before it, to be constructed earlier and destroyed later.
    StringTable strings;
    SimState state;
    TStatDialog dialog{strings, state};
};

TEST_F(StatDialogTest, BeforeTheFirstHourEveryBoxShowsZeroUnderTheChosenCaptions) {
    // Totals other than zero are needed here: with empty ones the boxes could read 0 even if the
    // clock were ignored.
    RunFullDay(state);
    state.SimMinute = 0;  // a day started but no hour run yet
    dialog.FormActivate();
    for (const auto& [number, text] : AllEdits()) {
        EXPECT_EQ(text, "0") << "Edit" << number;
    }
    const std::map<int, QString> captions = {
        {1, "Produced energy (MWh)"},
        {3, "Export/import  (MWh)"},
        {4, "CO2 production (t/GWh):"},
        {12, "Total production of storage plants (MWh)"},
        {13, "Relative deviation (MWh)"},
        {23, "capacities (%)"},
        {24, "Utilization of built-in"},
        {25, "Total"},
        {31, "Hydro Power"},
    };
    for (const auto& [number, caption] : captions) {
        EXPECT_EQ(dialog.Labels[std::size_t(number)]->text(), caption) << "Label" << number;
    }
    for (int sign = 14; sign <= 22; ++sign) {
        EXPECT_EQ(dialog.Labels[std::size_t(sign)]->text(), "%") << "Label" << sign;
    }
    EXPECT_EQ(dialog.windowTitle(), "Statistcs");
    EXPECT_EQ(dialog.OKBtn->text(), "OK");

    Use(Magyar);
    dialog.FormActivate();
    EXPECT_EQ(dialog.windowTitle(), "Statisztika");
    EXPECT_EQ(dialog.Labels[1]->text(), "Megtermelt energia (MWh)");
    EXPECT_EQ(dialog.Labels[5]->text(), "Áram önköltségi egységára ($/MWh)");
    EXPECT_EQ(dialog.Labels[24]->text(), "Beépített kapacitások");
    EXPECT_EQ(dialog.Labels[23]->text(), "kihasználtsága (%)");
    EXPECT_EQ(dialog.OKBtn->text(), "Rendben");
    EXPECT_EQ(dialog.Labels[22]->text(), "%");
}

TEST_F(StatDialogTest, AFullDayShowsEveryFigureInItsFormat) {
    RunFullDay(state);
    dialog.FormActivate();
    ExpectEdits(FullDayTexts, "after a full day");
}

// With the clock at 0 FormActivate still renews the captions but leaves the boxes alone, so the
// full day's figures stand under Hungarian labels although the totals are already cleared.
TEST_F(StatDialogTest, FiguresStayWhileTheClockStandsAtZero) {
    RunFullDay(state);
    dialog.FormActivate();
    // A new day is started: its totals are reset, no hour has run, the language changed.
    state.RunTotals = {};
    state.SimMinute = 0;
    Use(Magyar);
    dialog.FormActivate();
    ExpectEdits(FullDayTexts, "a new day before its first hour");
    EXPECT_EQ(dialog.Labels[2]->text(), "Terhelés (MWh)");
}

TEST_F(StatDialogTest, WithoutProductionSharesShowZeroAndCostsKeepTheirText) {
    RunFullDay(state);
    dialog.FormActivate();
    // Nothing built, one hour run with demand only; Gas keeps units of no power.
    state.RunTotals = {};
    state.RunTotals[Demand] = 5200;
    state.RunTotals[ExportImport] = -5200;
    state.RunTotals[Deviation] = 5200;
    // One hour has to be on the clock, or the boxes would simply keep the full day's texts and the
    // guards would not be reached.
    state.SimMinute = 60;
    for (Plant& plant : state.Plants) {
        plant.NoOfUnits = 0;
    }
    // Has to follow the loop that clears the units. Two units of power 0 make the divisor zero by
    // the power alone, a different case from the kinds without units.
    state.Plants[Gas].NoOfUnits = 2;
    state.Plants[Gas].max_power = 0;
    state.InstalledCapacity = 0;
    dialog.FormActivate();
    ExpectEdits({{1, "      0.00"},
                 {2, "   5200.00"},
                 {3, "  -5200.00"},
                 {6, "      0.00"},
                 {12, "      0.00"},
                 {13, "   5200.00"},
                 // no production: every share reads 0
                 {21, "0"},
                 {14, "0"},
                 {17, "0"},
                 {20, "0"},
                 {22, "0"},
                 // kept from the showing before
                 {4, "    500.00"},
                 {5, "    100.00"},
                 // no installed capacity, no units, units of no power
                 {23, "0"},
                 {24, "0"},
                 {25, "0"},
                 {29, "0"}},
                "a day without production");
}

// The shares divide by the demand, so at zero demand they keep the text of the showing before,
// unlike the zeros shown without production. Figures per produced energy are still renewed: (150 +
// 300) × 1000 / 1000 = 450 for Edit5.
TEST_F(StatDialogTest, WithoutDemandTheSharesKeepTheirText) {
    RunFullDay(state);
    dialog.FormActivate();
    // Clears the totals only; the plants and the capacity of 16.8 stay, which gives the load
    // factors below their divisors.
    state.RunTotals = {};
    state.RunTotals[Coal] = 1000;
    state.RunTotals[Production] = 1000;
    state.RunTotals[ExportImport] = 1000;
    state.RunTotals[CO2] = 900;
    state.RunTotals[InvestmentCost] = 150;
    state.RunTotals[RunningCost] = 300;
    state.SimMinute = 60;
    dialog.FormActivate();
    ExpectEdits({{1, "   1000.00"},
                 {2, "      0.00"},
                 {4, "    900.00"},
                 {5, "    450.00"},
                 {14, "40.0"},
                 {21, " 7.5"},
                 {22, "12.0"},
                 // 0.1 × 1000 / (1 × 16.8) and 0.1 × 1000 / (10 × 1 × 0.6)
                 {23, " 6.0"},
                 {24, "16.7"}},
                "an hour without demand");
}

// The minus sign counts within the width of ten. The share keeps the sign as well: -123.45 of a
// demand of 5000 is -2.469 %, shown as -2.5.
TEST_F(StatDialogTest, AnImportShowsNegativeInTenCharacters) {
    BuildPlants(state);
    state.SimMinute = 180;
    state.RunTotals[Production] = 4876.55;
    state.RunTotals[Demand] = 5000;
    state.RunTotals[ExportImport] = -123.45;
    dialog.FormActivate();
    ExpectEdits({{3, "   -123.45"}, {21, "-2.5"}}, "an import");
}

TEST_F(StatDialogTest, ControlsStandAtTheirPlaces) {
    EXPECT_EQ(dialog.size(), QSize(628, 403));
    struct Place {
        const char* name;
        QRect geometry;
        int pixels;  // font height of a box, 0 for others
    };
    const Place places[] = {
        {"Edit1", {290, 29, 125, 24}, 13},   {"Edit13", {290, 84, 70, 24}, 13},
        {"Edit6", {290, 193, 68, 24}, 13},   {"Edit22", {365, 84, 50, 23}, 12},
        {"Edit21", {365, 112, 50, 23}, 12},  {"Edit20", {364, 355, 50, 23}, 12},
        {"Edit23", {557, 152, 40, 23}, 12},  {"Edit29", {557, 326, 40, 23}, 12},
        {"OKBtn", {491, 41, 75, 29}, 0},     {"Bevel1", {16, 10, 425, 381}, 0},
        {"Bevel2", {451, 114, 155, 243}, 0},
    };
    for (const Place& place : places) {
        // Controls are looked up by object name, not through the dialog's members, so the names
        // are checked along with the places. The assertion stops the test before a missing control
        // is dereferenced.
        const auto* control = dialog.findChild<QWidget*>(place.name);
        ASSERT_NE(control, nullptr) << place.name;
        EXPECT_EQ(control->geometry(), place.geometry) << place.name;
        if (place.pixels != 0) {
            EXPECT_EQ(control->font().pixelSize(), place.pixels) << place.name;
            EXPECT_TRUE(control->font().bold()) << place.name;
            // The cast is unchecked and holds because only the Edit rows carry a font height; a
            // row for another kind of control must keep 0 there.
            EXPECT_TRUE(static_cast<const QLineEdit*>(control)->isReadOnly()) << place.name;
        }
    }
    const std::pair<const char*, QPoint> labels[] = {
        {"Label1", {24, 32}},    {"Label12", {24, 360}},  {"Label22", {422, 89}},
        {"Label20", {422, 359}}, {"Label24", {459, 117}}, {"Label23", {464, 133}},
        {"Label25", {457, 155}}, {"Label31", {457, 329}},
    };
    for (const auto& [name, position] : labels) {
        const auto* label = dialog.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->pos(), position) << name;
    }
}

TEST_F(StatDialogTest, ShowingFillsItAndOkClosesIt) {
    RunFullDay(state);
    // Queued before exec because exec blocks until the dialog closes; the timer fires inside its
    // event loop. FormActivate is not called by this test, so the texts prove that showing the
    // dialog fills it.
    QTimer::singleShot(0, &dialog, [this] {
        ExpectEdits(FullDayTexts, "while shown");
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    // Keeps a dialog that ignores the click from hanging the test run: after five seconds it is
    // closed with -1, which also fails the check for Accepted. After a normal close the timer is
    // dropped with the dialog, its context object, so the lambda cannot run on a destroyed
    // fixture.
    QTimer::singleShot(5000, &dialog, [this] {
        ADD_FAILURE() << "the dialog did not close";
        dialog.done(-1);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.OKBtn->isDefault());
}

}  // namespace
}  // namespace powermix
