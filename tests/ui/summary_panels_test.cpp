// The capacity and totals panels: the bar segments by the rounded running sum, the storage
// bar and its texts, the totals' formats and the fixed texts for a zero divisor, and the
// plant dialog refilled by a change made by hand.
#include <QLabel>

#include "colours.h"
#include "main_window_fixture.h"
#include "numbers.h"

namespace powermix {
namespace {

using namespace testing_main;

struct Bar {
    int left;
    int width;
};

// Compares the segments in the order of CapacityBars. The size check comes first because the loop
// indexes both lists with the same k. When it fails it leaves only this helper, and the calling
// test goes on.
void ExpectBars(const Program& p, const std::vector<Bar>& bars) {
    ASSERT_EQ(bars.size(), p.form->CapacityBars.size());
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const QFrame* bar = p.form->CapacityBars[k];
        EXPECT_EQ(bar->x(), bars[k].left) << "bar " << k;
        EXPECT_EQ(bar->width(), bars[k].width) << "bar " << k;
        EXPECT_EQ(bar->y(), p.form->Shape3->y()) << "bar " << k;
    }
}

// The text comes back with its padding, so an expected string must carry the leading blanks of its
// format.
QString Text(const Program& p, const char* name) {
    return Child<QLineEdit>(p.form.get(), name)->text();
}

// Starts the run and gives it one tick per hour. The last check proves that these ticks reach the
// end of the day, so totals read afterwards cover all of it; a failure returns from this helper
// without ending the test.
void RunWholeDay(Program& p) {
    Click(p.form->Button1);
    for (int hour = 0; hour < HoursPerDay; ++hour) {
        Tick(p);
    }
    ASSERT_EQ(p.state.SimMinute, MinutesPerDay);
}

// With no units the running sum stays 0, so all six segments sit at the left edge, 259. Ratios
// with a zero divisor show short fixed texts such as "0", while plain sums keep their padded
// format.
TEST_F(MainWindowTest, NothingBuiltShowsEmptyBarsAndTheFixedTexts) {
    Program& p = Started(English);
    ExpectBars(p, std::vector<Bar>(6, Bar{259, 0}));
    EXPECT_EQ(Text(p, "Edit2"), "     0.000");
    EXPECT_EQ(Text(p, "Edit3"), "     0.000");
    EXPECT_EQ(Text(p, "Edit6"), "0.0 %");
    EXPECT_EQ(p.form->Shape5->width(), 0);
    EXPECT_EQ(p.form->Shape6->width(), 0);
    EXPECT_EQ(Text(p, "Edit1"), "0");
    EXPECT_EQ(Text(p, "Edit4"), "0");
    EXPECT_EQ(Text(p, "Edit7"), "      0.00");
    EXPECT_EQ(Text(p, "Edit22"), "0.0");
}

TEST_F(MainWindowTest, CapacityBarsLieSideBySideInKindOrder) {
    Program& p = Started(English);
    SetUnits(p, Coal, 10);  // 6 GW × 12.4 = 74.4 pixels
    ExpectBars(p, {{259, 74}, {333, 0}, {333, 0}, {333, 0}, {333, 0}, {333, 0}});
    EXPECT_EQ(Text(p, "Edit2"), "     6.000");

    SetUnits(p, Gas, 10);  // 5 GW × 12.4 = 62 pixels
    ExpectBars(p, {{259, 74}, {333, 62}, {395, 0}, {395, 0}, {395, 0}, {395, 0}});
    EXPECT_EQ(Text(p, "Edit2"), "    11.000");

    // The storage plant has no bar.
    SetUnits(p, Reserve, 4);
    ExpectBars(p, {{259, 74}, {333, 62}, {395, 0}, {395, 0}, {395, 0}, {395, 0}});
    EXPECT_EQ(Text(p, "Edit2"), "    11.000");

    // Each bar shows in front of the frame, in its kind's colour.
    for (int k : {Coal, Gas}) {
        QFrame* bar = p.form->CapacityBars[k];
        // childAt gives the topmost child at that point, so this fails if the frame covers the
        // segment. Of the kinds with a segment only these two have units, and so a width.
        EXPECT_EQ(p.form->Panel1->childAt(bar->geometry().center()), bar) << k;
        EXPECT_EQ(bar->palette().color(QPalette::Window), FromBgr(KindColours[k])) << k;
    }
}

TEST_F(MainWindowTest, EachBarStartsWhereTheRoundedRunningSumEnds) {
    // One unit of each kind: 7.44, 6.2, 12.4, 3.72, 2.48 and 7.44 pixels. Rounding each bar
    // alone would start Nuclear at 272; the running sum 13.64 starts it at 273.
    Program& p = Started(English);
    for (int k = 0; k < 6; ++k) {
        SetUnits(p, k, 1);
    }
    // The sums 7.44, 13.64, 26.04, 29.76 and 32.24 round to 7, 14, 26, 30 and 32, which added to
    // 259 give the starts after the first. Each width is rounded by itself: Gas takes 6 pixels
    // from 266 on, so one pixel stays free before Nuclear at 273.
    ExpectBars(p, {{259, 7}, {266, 6}, {273, 12}, {285, 4}, {289, 2}, {291, 7}});
    EXPECT_EQ(Text(p, "Edit2"), "     3.200");
}

TEST_F(MainWindowTest, TheStorageBarShowsTheStoreRightAfterStart) {
    Program& p = Started(English);
    SetUnits(p, Reserve, 4);
    Click(p.form->Button1);
    // Four units hold 6 each, 24 in all, and the store starts half full.
    EXPECT_EQ(p.state.Plants[Reserve].ActCapacity, 12.0);
    EXPECT_EQ(Text(p, "Edit6"), "50.00 %");
    EXPECT_EQ(Text(p, "Edit3"), "    24.000");
    EXPECT_EQ(p.form->Shape5->width(), 189) << "the frame ends where Edit6 begins";
    EXPECT_EQ(p.form->Shape6->width(), 94) << "half of 189, cut";
    EXPECT_EQ(p.form->Shape5->x(), p.form->Shape3->x());
    EXPECT_EQ(p.form->Shape6->x(), p.form->Shape3->x());
    EXPECT_EQ(p.form->Panel1->childAt(p.form->Shape6->geometry().center()), p.form->Shape6);
}

TEST_F(MainWindowTest, TheStorageFillFollowsTheStore) {
    Program& p = Started(English);
    SetUnits(p, Reserve, 4);
    struct Case {
        double stored;
        const char* text;
        int fill;
    };
    // The share is the store over 4 × 6 = 24, and the fill is that share of 189 with the fraction
    // cut. A negative store counts as empty in both text and width, so no minus sign appears.
    const Case cases[] = {
        {5.0, "20.83 %", 39},  // 5 / 24 × 189 = 39.375
        {0.0, " 0.00 %", 0},   // units but an empty store: not the text for no units
        {24.0, "100.00 %", 189},
        {-1.0, " 0.00 %", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The store is written straight into the state, past the form's own controls, so the
        // refresh has to be called here.
        p.state.Plants[Reserve].ActCapacity = c.stored;
        p.form->RefreshAll();
        EXPECT_EQ(Text(p, "Edit6"), c.text);
        EXPECT_EQ(p.form->Shape6->width(), c.fill);
        EXPECT_EQ(p.form->Shape5->width(), 189);
    }
    SetUnits(p, Reserve, 0);
    EXPECT_EQ(Text(p, "Edit6"), "0.0 %");
    EXPECT_EQ(p.form->Shape5->width(), 0);
    EXPECT_EQ(p.form->Shape6->width(), 0);
    EXPECT_EQ(Text(p, "Edit3"), "     0.000");
}

// Two units of 0 make a capacity of 0, so the divisor is zero although units exist. The
// configuration is written before Started so that the program begins with it.
TEST_F(MainWindowTest, AStoragePlantThatHoldsNothingShowsAsOneWithoutUnits) {
    WriteProgramFile("ppt.ini", DefaultConfigWith("max_reserve=6", "max_reserve=0"));
    Program& p = Started(English);
    SetUnits(p, Reserve, 2);
    Click(p.form->Button1);
    EXPECT_EQ(Text(p, "Edit6"), "0.0 %");
    EXPECT_EQ(p.form->Shape5->width(), 0);
    EXPECT_EQ(p.form->Shape6->width(), 0);
    EXPECT_EQ(Text(p, "Edit3"), "     0.000");
}

TEST_F(MainWindowTest, TotalsOfADayInTheirFormats) {
    Program& p = Started(English);
    for (auto [kind, units] : {std::pair{Coal, 8},
                               {Gas, 6},
                               {Nuclear, 2},
                               {Wind, 10},
                               {Solar, 10},
                               {Hydro, 3},
                               {Reserve, 2}}) {
        SetUnits(p, kind, units);
    }
    RunWholeDay(p);
    const auto& t = p.state.RunTotals;
    // The comparisons below need both: without production the ratios would show their fixed texts,
    // and without a deviation its boxes would only show zeros.
    ASSERT_GT(t[Production], 0);
    ASSERT_GT(t[Deviation], 0);
    auto fixed = [](double value, int width, int decimals) {
        return QString::fromStdString(FormatFixed(value, width, decimals));
    };
    // The expected texts are worked out from the totals in the state, so they pin the formulas and
    // formats, not the simulated amounts.
    EXPECT_EQ(Text(p, "Edit1"), fixed(1000 * t[CO2] / t[Production], 10, 3));
    EXPECT_EQ(Text(p, "Edit4"),
              fixed((1000 * t[RunningCost] + 1000 * t[InvestmentCost]) / t[Production], 10, 3));
    EXPECT_EQ(Text(p, "Edit7"), fixed(t[Deviation], 10, 2));
    EXPECT_EQ(Text(p, "Edit22"), fixed(100 * t[Deviation] / t[Demand], 4, 1));
    EXPECT_EQ(Text(p, "Edit1").size(), 10);
}

TEST_F(MainWindowTest, ADayWithNothingBuiltHasNoPriceButAWholeDeviation) {
    Program& p = Started(English);
    RunWholeDay(p);
    EXPECT_EQ(p.state.RunTotals[Production], 0);
    EXPECT_EQ(Text(p, "Edit1"), "0");
    EXPECT_EQ(Text(p, "Edit4"), "0");
    // The whole demand is missed, and the demand itself is a usable divisor. The format's width of
    // 4 is only a minimum, so the five characters fit.
    EXPECT_EQ(Text(p, "Edit22"), "100.0");
    EXPECT_EQ(Text(p, "Edit7"),
              QString::fromStdString(FormatFixed(p.state.RunTotals[Demand], 10, 2)));
}

TEST_F(MainWindowTest, AnOutputSetByHandRefillsTheOpenPlantDialogWhenItsNoticeArrives) {
    Program& p = Started(English);
    SetUnits(p, Gas, 4);
    QLineEdit* shownOutput = Child<QLineEdit>(p.form->PlantDataDialog(), "Edit10");
    EXPECT_EQ(shownOutput->text(), "     0.000");
    const QString installed = Text(p, "Edit2");

    QLineEdit* power = Child<QLineEdit>(p.form->PlantPanel(Gas), "PowerEdit");
    // Selecting everything first makes the typed figure replace the old text instead of joining
    // it.
    power->selectAll();
    QTest::keyClicks(power, "1.5");
    QTest::keyClick(power, Qt::Key_Return);
    EXPECT_EQ(p.state.Plants[Gas].ActPower, 1.5);
    EXPECT_EQ(shownOutput->text(), "     0.000") << "the notice is queued";
    // Return changes the state at once, but the dialog is refilled only when the event loop
    // delivers the notice.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownOutput->text(), "     1.500");
    EXPECT_EQ(Text(p, "Edit2"), installed);
}

}  // namespace
}  // namespace powermix
