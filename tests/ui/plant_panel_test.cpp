// The plant panel: what its entries show, how its up-down control and its output entry change
// the plant's output, which kinds may be changed by hand, which clicks open the plant dialog,
// and the up-down control and picture reduction it is built from.
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "colours.h"
#include "halftone.h"
#include "model_data.h"
#include "plant_panel.h"
#include "qt_app.h"
#include "regulation.h"
#include "updown_control.h"

// Failures print the text rather than its bytes.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace powermix {
namespace {

// One pixel black, the next white: a reduction that picks pixels instead of averaging them
// turns this into black and white specks.
QImage Checkerboard(QSize size) {
    // Black and white alternate in both directions, so an averaged block comes out near 255 / 2,
    // about 128, while a picked pixel would be 0 or 255.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, (x + y) % 2 == 0 ? 0xFF000000 : 0xFFFFFFFF);
        }
    }
    return image;
}

// The seven panels on a window, configured from the built-in configuration, with every click
// on a panel part recorded.
class PlantPanelTest : public ::testing::Test {
  protected:
    // Panels are children of the window, which deletes them, so the raw pointers in the array need
    // no cleanup.
    PlantPanelTest() {
        ResetState(state);
        const Configuration config = OpenConfiguration("/nonexistent/ppt.ini", data::DefaultConfig);
        // Seven rows of 91 pixels. A panel is 90 high and starts at k × 91 + 1, which leaves a
        // one-pixel gap above each.
        window.resize(400, 7 * 91);
        for (int k = 0; k < KindCount; ++k) {
            panels[k] = new TPowerP(state, k, &window);
            panels[k]->move(2, k * 91 + 1);
            panels[k]->ConfigurePlant(
                KindColours[k], [this](QWidget* sender) { clicked.push_back(sender); },
                Checkerboard({420, 420}), config);
        }
        window.show();
        // Leads from the state back to the matching panel. A test that sets ActPower itself calls
        // ShowPower before RefreshPlant, because the refresh reads the output back from the entry
        // and would otherwise take the old text. Set only after the panels exist, since it indexes
        // them.
        state.OnShowPower = [this](const Plant& plant) { panels[plant.kind_index]->ShowPower(); };
    }

    TPowerP& Panel(int kind) { return *panels[kind]; }
    template <typename T>
    T* Child(int kind, const char* name) {
        T* child = panels[kind]->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QLineEdit* PowerEdit(int kind) { return Child<QLineEdit>(kind, "PowerEdit"); }
    UpDownControl* UpDown(int kind) { return Child<UpDownControl>(kind, "UpDown"); }
    // Aims two pixels inside the top or bottom edge, so the click lands on the wanted arrow
    // whatever the height of the control.
    void ClickArrow(int kind, bool up) {
        UpDownControl* control = UpDown(kind);
        QTest::mouseClick(control, Qt::LeftButton, {},
                          QPoint(control->width() / 2, up ? 2 : control->height() - 3));
    }
    // Replaces the output entry's text as typing does and ends with Enter.
    void Type(int kind, const QString& text) {
        // Selecting first makes the keys replace the old text. The keys go through the widget, so
        // a read-only entry ignores them, which setText would not.
        QLineEdit* edit = PowerEdit(kind);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // First member, so the application exists before the window is built.
    QApplication& app = EnsureQtApp();
    SimState state;
    QWidget window;
    std::array<TPowerP*, KindCount> panels{};
    std::vector<QWidget*> clicked;
};

TEST_F(PlantPanelTest, ConfiguredPanelShowsColourZerosAndASmoothedPicture) {
    for (int k = 0; k < KindCount; ++k) {
        SCOPED_TRACE(k);
        auto* swatch = Child<QFrame>(k, "ColourSwatch");
        EXPECT_EQ(swatch->palette().color(QPalette::Window), FromBgr(KindColours[k]));
        EXPECT_EQ(Child<QLineEdit>(k, "UnitsEdit")->text(), "0");
        EXPECT_EQ(Child<QLineEdit>(k, "MaxEdit")->text(), "0");
        EXPECT_EQ(PowerEdit(k)->text(), "0");
        EXPECT_TRUE(Child<QLineEdit>(k, "UnitsEdit")->isReadOnly());
        EXPECT_TRUE(Child<QLineEdit>(k, "MaxEdit")->isReadOnly());

        const QImage small = Child<QLabel>(k, "Picture")->pixmap().toImage();
        ASSERT_EQ(small.size(), QSize(90, 90));
        // Corners and inner points are sampled. The tolerance of 30 allows for uneven blocks at
        // the edges but still rules out picked black or white pixels.
        for (QPoint p : {QPoint(0, 0), QPoint(45, 45), QPoint(89, 89), QPoint(10, 70)}) {
            EXPECT_NEAR(qGray(small.pixel(p)), 128, 30) << "pixel " << p.x() << "," << p.y();
        }
    }
    // The panel keeps the full-size picture beside the 90 × 90 one it shows.
    EXPECT_EQ(Panel(Gas).Picture().size(), QSize(420, 420));

    // Without units both ends of the range are 0, and a refresh must not invent an output.
    for (int k = 0; k < KindCount; ++k) {
        Panel(k).RefreshPlant();
        EXPECT_EQ(state.Plants[k].ActPower, 0);
        EXPECT_EQ(UpDown(k)->Lowest(), 0);
        EXPECT_EQ(UpDown(k)->Highest(), 0);
    }
}

TEST_F(PlantPanelTest, FiveCoalUnitsBeforeARunStepUpFromTheLowestOutput) {
    // The control counts in steps of 0.1 GW. Five units run from 5 × 0.3 = 1.5 to 5 × 0.6 = 3.0
    // GW, hence 15 to 30, and the refresh lifts the output from 0 to the lower end.
    state.Plants[Coal].NoOfUnits = 5;
    Panel(Coal).RefreshPlant();
    EXPECT_EQ(Child<QLineEdit>(Coal, "UnitsEdit")->text(), "5");
    EXPECT_EQ(Child<QLineEdit>(Coal, "MaxEdit")->text(), "3");
    EXPECT_EQ(UpDown(Coal)->Lowest(), 15);
    EXPECT_EQ(UpDown(Coal)->Highest(), 30);
    EXPECT_EQ(PowerEdit(Coal)->text(), "1.5");
    EXPECT_EQ(state.Plants[Coal].ActPower, 1.5);

    QSignalSpy changed(&Panel(Coal), &TPowerP::PlantChanged);
    ClickArrow(Coal, true);
    EXPECT_EQ(PowerEdit(Coal)->text(), "1.6");
    EXPECT_EQ(state.Plants[Coal].ActPower, 1.6);
    // Posted: the main window hears of it only after the click has been handled.
    EXPECT_EQ(changed.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);

    // The first click goes from 1.6 back to 1.5 and the second is refused, since 15 is the lowest
    // position.
    ClickArrow(Coal, false);
    ClickArrow(Coal, false);
    EXPECT_EQ(PowerEdit(Coal)->text(), "1.5");
    EXPECT_EQ(state.Plants[Coal].ActPower, 1.5);
}

TEST_F(PlantPanelTest, StepsBeyondTheOutputRangeOrTheStoreAreRefusedSilently) {
    state.Plants[Coal].NoOfUnits = 5;
    state.Plants[Coal].ActPower = 3.0;
    // Puts 3.0 into the entry before the refresh reads it back. The plant then stands at its top
    // position, 30, and the click up has nowhere to go.
    ShowPower(state, state.Plants[Coal]);
    Panel(Coal).RefreshPlant();
    QSignalSpy coalChanged(&Panel(Coal), &TPowerP::PlantChanged);
    ClickArrow(Coal, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(state.Plants[Coal].ActPower, 3.0);
    EXPECT_EQ(coalChanged.count(), 0);

    // 4 storage units with 1 GWh in store can deliver at most 1 GW, although their range
    // reaches 2 GW.
    Plant& storage = state.Plants[Reserve];
    storage.NoOfUnits = 4;
    storage.ActCapacity = 1.0;
    Panel(Reserve).RefreshPlant();
    EXPECT_EQ(UpDown(Reserve)->Lowest(), -20);
    EXPECT_EQ(UpDown(Reserve)->Highest(), 20);
    // Ten clicks bring the output from 0 to 1.0 GW. The eleventh would deliver 1.1 GWh in the hour
    // from a store of 1, so it and the four after it are refused, although position 11 lies within
    // the range.
    for (int i = 0; i < 15; ++i) {
        ClickArrow(Reserve, true);
    }
    EXPECT_EQ(storage.ActPower, 1.0);
    EXPECT_EQ(PowerEdit(Reserve)->text(), "1");
}

TEST_F(PlantPanelTest, RangeDuringARunKeepsOneGigawattInsideTheRamp) {
    Plant& coal = state.Plants[Coal];
    // Two units span 0.6 to 1.2 GW, and the output stands at the top.
    coal.NoOfUnits = 2;
    coal.ActPower = 1.2;
    ShowPower(state, coal);

    Panel(Coal).SetUpDownRange();
    EXPECT_EQ(UpDown(Coal)->Lowest(), 6);
    EXPECT_EQ(UpDown(Coal)->Highest(), 12);

    // Once the run has started, the ends come from the ramp of 2 × 0.3 = 0.6 GW around 1.2, each
    // moved 1 GW inwards: 0.6 + 1 = 1.6 and 1.8 - 1 = 0.8. The lowest end is thus above the
    // highest, and the control takes the two as a span from 8 to 16, so position 12 is kept.
    state.RunStarted = true;
    Panel(Coal).SetUpDownRange();
    EXPECT_EQ(UpDown(Coal)->Lowest(), 16);
    EXPECT_EQ(UpDown(Coal)->Highest(), 8);
    EXPECT_EQ(UpDown(Coal)->Position(), 12);
    // Within the ramp (0.6 .. 1.2 GW here) a step down is still possible.
    ClickArrow(Coal, false);
    EXPECT_EQ(coal.ActPower, 1.1);
}

TEST_F(PlantPanelTest, TypedGasOutputIsTakenOnlyAsAPlainNumberWithinTheRange) {
    // Typing has no effect on a read-only entry, so the rows would mean nothing without this.
    ASSERT_FALSE(PowerEdit(Gas)->isReadOnly());
    QSignalSpy changed(&Panel(Gas), &TPowerP::PlantChanged);

    struct Case {
        int units;
        const char* typed;
        double output;
        const char* shown;
    };
    // Each row starts from the output the row before left, so "abc" keeps 1.5. Text that is no
    // number stays as typed and changes nothing. A number is limited to the plant's range and
    // rewritten in the padded format: with two units of 0.5 GW, "9" becomes 1.0.
    const Case cases[] = {
        {4, "1,5", 0.0, "1,5"},             // a comma is no decimal point: nothing changes
        {4, "1.5", 1.5, "     1.500"},      //
        {4, "abc", 1.5, "abc"},             //
        {2, "9", 1.0, "     1.000"},        // above Pmax
        {2, " 0.25 ", 0.25, "     0.250"},  // blanks around the number
        {2, "-3", 0.0, "     0.000"},       // below Pmin
        {2, "2e-1", 0.2, "     0.200"},     //
    };
    // Counts one signal per row, including the rows that leave the output unchanged.
    int posted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        state.Plants[Gas].NoOfUnits = c.units;
        Type(Gas, c.typed);
        EXPECT_EQ(state.Plants[Gas].ActPower, c.output);
        EXPECT_EQ(PowerEdit(Gas)->text(), c.shown);
        QCoreApplication::processEvents();
        EXPECT_EQ(changed.count(), ++posted) << "every Enter tells the main window";
    }
}

TEST_F(PlantPanelTest, LeavingTheGasEntryTakesTheTypedOutputButLeavingTheWindowDoesNot) {
    state.Plants[Gas].NoOfUnits = 2;
    Panel(Gas).RefreshPlant();
    QLineEdit* edit = PowerEdit(Gas);
    // Leaves the entry without Enter. The focus reason is passed in because the panel treats
    // moving to another control and switching to another window differently.
    const auto typeAndLeave = [&](const char* text, Qt::FocusReason reason) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QFocusEvent leave(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(edit, &leave);
    };
    typeAndLeave("0.8", Qt::TabFocusReason);
    EXPECT_EQ(state.Plants[Gas].ActPower, 0.8);
    typeAndLeave("0.3", Qt::ActiveWindowFocusReason);
    // The text stays in the entry unapplied, so the contestant can go on typing after coming back
    // to the window.
    EXPECT_EQ(state.Plants[Gas].ActPower, 0.8);
    EXPECT_EQ(edit->text(), "0.3");

    // A click selects the whole entry, ready to be typed over.
    edit->deselect();
    // The events are processed before the selection is read, so a selection made after the click
    // has been handled counts too.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->selectedText(), "0.3");
}

TEST_F(PlantPanelTest, TypedOutputDuringARunStaysWithinTheRampOfTheHourStart) {
    Plant& gas = state.Plants[Gas];
    gas.NoOfUnits = 10;
    gas.flexibility = 0.15;  // Ramp 1.5 GW
    // Ten units at 0.15 give a ramp of 1.5 GW, so this hour allows 1.5 to 4.5 GW. Measured from
    // the 4.0 typed first, the 5 typed next would still be within reach (4.0 + 1.5 = 5.5), so the
    // 4.5 expected below proves which reference is used.
    gas.ActPower = gas.HourStartPower = 3.0;
    state.RunStarted = true;
    Type(Gas, "4");
    EXPECT_EQ(gas.ActPower, 4.0);
    // The hour's start, not the output just typed, is the reference.
    Type(Gas, "5");
    EXPECT_EQ(gas.ActPower, 4.5);
    Type(Gas, "0");
    EXPECT_EQ(gas.ActPower, 1.5);
}

TEST_F(PlantPanelTest, RefreshReadsBackTheShownOutputAndTheTypedText) {
    Plant& gas = state.Plants[Gas];
    gas.NoOfUnits = 4;
    gas.ActPower = 1.23456;
    ShowPower(state, gas);
    Panel(Gas).RefreshPlant();
    // The entry shows three decimals and the refresh takes the output from there, so 1.23456
    // becomes 1.235 in the state as well.
    EXPECT_EQ(gas.ActPower, 1.235);

    // Typed but not yet confirmed: the next refresh still reads it.
    PowerEdit(Gas)->selectAll();
    QTest::keyClicks(PowerEdit(Gas), "0.5");
    Panel(Gas).RefreshPlant();
    EXPECT_EQ(gas.ActPower, 0.5);

    // Without units the text in the entry no longer counts: the refresh sets both it and the
    // output to 0.
    gas.NoOfUnits = 0;
    Panel(Gas).RefreshPlant();
    EXPECT_EQ(PowerEdit(Gas)->text(), "0");
    EXPECT_EQ(gas.ActPower, 0);
    EXPECT_EQ(Child<QLineEdit>(Gas, "MaxEdit")->text(), "0");
}

TEST_F(PlantPanelTest, OnlyGasIsTypedAndOnlyWindAndSolarLackArrows) {
    for (int k = 0; k < KindCount; ++k) {
        SCOPED_TRACE(state.Plants[k].name);
        const bool weather = k == Wind || k == Solar;
        EXPECT_EQ(PowerEdit(k)->isReadOnly(), k != Gas);
        // isVisibleTo asks whether the arrows would show if the panel did, so the result does not
        // depend on the window being on screen.
        EXPECT_EQ(UpDown(k)->isVisibleTo(&Panel(k)), !weather);
    }
    // A weather-driven output cannot be typed over.
    state.Plants[Wind].NoOfUnits = 10;
    Panel(Wind).RefreshPlant();
    QTest::keyClicks(PowerEdit(Wind), "2");
    QTest::keyClick(PowerEdit(Wind), Qt::Key_Return);
    // Neither the key nor Enter gets through, and the entry keeps the text the refresh wrote.
    EXPECT_EQ(state.Plants[Wind].ActPower, 0);
    EXPECT_EQ(PowerEdit(Wind)->text(), "     0.000");
}

TEST_F(PlantPanelTest, OnlyThePictureTheSwatchAndTheInfoPanelOpenTheDialog) {
    struct Case {
        const char* part;
        bool opens;
    };
    const Case cases[] = {
        {"Picture", true},   {"ColourSwatch", true}, {"InfoPanel", true},  {"UnitsLabel", false},
        {"MaxLabel", false}, {"OutputLabel", false}, {"UnitsEdit", false}, {"MaxEdit", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        clicked.clear();
        // The point (114, 40) lies right of the entries, which end at x 111, and above the output
        // label, which starts at y 49. The centre of the info panel could hit one of its children
        // instead.
        auto* part = Child<QWidget>(Hydro, c.part);
        // The info panel's own area, clear of its labels and entries.
        const QPoint where =
            c.part == std::string("InfoPanel") ? QPoint(114, 40) : part->rect().center();
        QTest::mouseClick(part, Qt::LeftButton, {}, where);
        std::vector<TPowerP*> opened;
        // Clicks are filtered as the program would do it: PlantPanelOfPart returns the panel for a
        // part that opens the dialog and null otherwise. Qt passes an unhandled click on to the
        // parent, so the labels and entries also show that such a click does not count as one on
        // the info panel.
        for (QWidget* sender : clicked) {
            if (TPowerP* panel = PlantPanelOfPart(sender)) {
                opened.push_back(panel);
            }
        }
        EXPECT_EQ(opened, c.opens ? std::vector<TPowerP*>{&Panel(Hydro)} : std::vector<TPowerP*>{});
    }
    // The panel itself is not one of its parts, and a null sender is accepted as input.
    EXPECT_EQ(PlantPanelOfPart(&Panel(Hydro)), nullptr);
    EXPECT_EQ(PlantPanelOfPart(nullptr), nullptr);
}

TEST_F(PlantPanelTest, ChildrenStandAtTheirPlaces) {
    struct Case {
        const char* name;
        QRect place;
    };
    const Case cases[] = {
        {"Picture", {0, 0, 90, 90}},     {"ColourSwatch", {62, 4, 25, 25}},
        {"InfoPanel", {91, 0, 155, 91}}, {"UnitsLabel", {5, 10, 55, 14}},
        {"MaxLabel", {5, 30, 57, 14}},   {"OutputLabel", {21, 49, 89, 16}},
        {"UnitsEdit", {65, 3, 46, 12}},  {"MaxEdit", {65, 27, 46, 12}},
        {"PowerEdit", {13, 63, 82, 20}},
    };
    EXPECT_EQ(Panel(Coal).size(), QSize(210, 90));
    for (const Case& c : cases) {
        EXPECT_EQ(Child<QWidget>(Coal, c.name)->geometry(), c.place) << c.name;
    }
    // Only the position of the arrows is checked, not their size.
    EXPECT_EQ(UpDown(Coal)->pos(), QPoint(97, 64));
}

TEST(UpDownControlTest, StepsStayWithinTheSpanAndAskFirst) {
    EnsureQtApp();
    UpDownControl control;
    QSignalSpy stepped(&control, &UpDownControl::Stepped);
    std::vector<int> asked;
    bool allow = true;
    // The check receives the position a step would lead to, before the control moves, and its
    // answer decides whether the step happens.
    control.SetStepCheck([&](int position) {
        asked.push_back(position);
        return allow;
    });

    // Ends given the other way round still bound the steps, and up still adds one.
    control.SetRange(16, 8);
    control.SetPosition(15);
    control.StepUp();
    EXPECT_EQ(control.Position(), 16);
    // Already at the upper end of the span, the control stops without asking, so 16 appears only
    // once in the list.
    control.StepUp();
    EXPECT_EQ(control.Position(), 16);
    EXPECT_EQ(asked, std::vector<int>{16});

    allow = false;
    control.StepDown();
    EXPECT_EQ(control.Position(), 16);
    EXPECT_EQ(asked, (std::vector<int>{16, 15}));
    // Only the one accepted step was announced, with its new position. Neither the step past the
    // end nor the refused one sent a signal.
    ASSERT_EQ(stepped.count(), 1);
    EXPECT_EQ(stepped.at(0).at(0).toInt(), 16);

    // The ends are held to the 16-bit range, so -40000 becomes -32768 and 40000 becomes 32767.
    control.SetRange(-40000, 40000);
    EXPECT_EQ(control.Lowest(), -32768);
    EXPECT_EQ(control.Highest(), 32767);
    // The position was still 16, which the new range cuts to 5.
    control.SetRange(0, 5);
    EXPECT_EQ(control.Position(), 5) << "the position is kept within the new range";
}

TEST(HalftoneTest, ReductionAveragesAndKeepsColouredAreas) {
    EnsureQtApp();
    QImage source(400, 400, QImage::Format_RGB32);
    source.fill(Qt::red);
    const QImage board = Checkerboard({200, 400});
    // The left half stays red and the right half becomes the checkerboard, so one reduction tests
    // a plain area and a patterned one.
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 200; ++x) {
            source.setPixel(200 + x, y, board.pixel(x, y));
        }
    }
    const QImage small = ReduceHalftone(source, {80, 60});
    ASSERT_EQ(small.size(), QSize(80, 60));
    // A reduced pixel covers 5 source columns: column 10 comes from around 50, deep in the red,
    // and column 70 from around 350, deep in the pattern. Neither is near the border at 200, where
    // the two would mix.
    EXPECT_EQ(QColor(small.pixel(10, 30)), QColor(Qt::red));
    EXPECT_NEAR(qGray(small.pixel(70, 30)), 128, 30);

    // A null image gives a white picture of the requested size rather than another null image, so
    // callers always have something to draw.
    const QImage blank = ReduceHalftone(QImage(), {180, 187});
    ASSERT_EQ(blank.size(), QSize(180, 187));
    EXPECT_EQ(QColor(blank.pixel(90, 90)), QColor(Qt::white));
}

}  // namespace
}  // namespace powermix
