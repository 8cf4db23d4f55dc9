// Running a day from the main window: Start, the hourly ticks, the one-hour mode, Stop and
// Continue, the random day, the plant panel clicks, the priority lists, the date dialog, and a
// whole day played through the window against the same day of powermix-cli.
#include <QLabel>
#include <QRadioButton>
#include <bit>
#include <cstdint>
#include <set>

#include <nlohmann/json.hpp>

#include "../cli/cli_process.h"
#include "date_dialog.h"
#include "main_window_fixture.h"
#include "priority_lists.h"

namespace powermix {
namespace {

using namespace testing_main;

// The regulable kinds stand at the front in their order of regulation, and -1 fills the places
// left over. This is the order of the lists when nobody has moved an entry.
constexpr PriorityList DefaultOrder = {Coal, Gas, Hydro, Reserve, -1, -1, -1, -1, -1, -1};

// Runs the date dialog from its button, picks the entry and presses OK (or Cancel).
void ChooseDate(Program& p, int entry, bool confirm = true) {
    // Row 0 of the dialog's list is the random entry, so row n stands for day index n - 1: entry 6
    // sets DayIndex 5. The answer is prepared before Button8 is clicked, because it has to run
    // while the dialog is open.
    TDateSelectDlg* dialog = p.form->DateDialog();
    WhenShown(dialog, [dialog, entry, confirm] {
        dialog->DateList1->setCurrentRow(entry);
        Click(confirm ? dialog->OKBtn : dialog->CancelBtn);
    });
    Click(p.form->Button8);
}

// A mix in which every regulable kind has work to do over the day.
void BuildMix(Program& p) {
    // The first pair is spelled out to give the list its element type; the braces after it could
    // not be deduced on their own.
    for (auto [kind, units] : {std::pair{Coal, 8},
                               {Gas, 6},
                               {Nuclear, 3},
                               {Wind, 10},
                               {Solar, 12},
                               {Hydro, 2},
                               {Reserve, 3}}) {
        SetUnits(p, kind, units);
    }
    // The plant dialog is left hidden, so a test that later finds it visible knows that its own
    // click opened it.
    p.form->PlantDataDialog()->hide();
}

// While a day is running, each tick simulates one hour, so HoursPerDay ticks finish a day begun at
// 00:00.
void Ticks(Program& p, int count) {
    for (int i = 0; i < count; ++i) {
        Tick(p);
    }
}

// Both programs get the same mix and the date dialog's entry; `whole` then runs its day through.
void SameDayRunWhole(Program& whole, Program& other, int dateEntry) {
    for (Program* p : {&whole, &other}) {
        BuildMix(*p);
        // A fixed date switches the random day off. Without it the two programs could draw
        // different days, and comparing their results would mean nothing.
        ChooseDate(*p, dateEntry);
    }
    // Only `whole` is started here. `other` is left ready, so that the test can run the same day
    // with pauses or stops and compare the end with this one.
    Click(whole.form->Button1);
    Ticks(whole, HoursPerDay);
}

QStringList ShownNames(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        names << list->item(i)->text();
    }
    return names;
}

// Moves the entry at `row` with the button, `times` times.
void Move(QListWidget* list, int row, QPushButton* button, int times) {
    // One press moves the entry by one place and the selection goes with it, so the row is set
    // once only. Row 3 with three presses of the upward button ends at row 0.
    list->setCurrentRow(row);
    for (int i = 0; i < times; ++i) {
        Click(button);
    }
}

void ExpectSameBits(double a, double b, const std::string& what) {
    // Comparing bits is stricter than comparing doubles: 0.0 and -0.0 count as different here, and
    // a NaN equals itself if its bits agree.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b))
        << what << ": " << a << " against " << b;
}

// Totals, hourly series and the plants' final outputs, to the last bit.
void ExpectSameDay(const SimState& a, const SimState& b) {
    for (int slot = 0; slot < HourlyRows; ++slot) {
        // The slot, the hour and the plant's name go into the message, so that a failure shows
        // where two days begin to differ.
        ExpectSameBits(a.RunTotals[slot], b.RunTotals[slot], "RunTotals " + std::to_string(slot));
        for (int h = 0; h < HoursPerDay; ++h) {
            ExpectSameBits(a.HourlyPlantOutput[slot][h], b.HourlyPlantOutput[slot][h],
                           "row " + std::to_string(slot) + " hour " + std::to_string(h));
        }
    }
    for (int k = 0; k < KindCount; ++k) {
        ExpectSameBits(a.Plants[k].ActPower, b.Plants[k].ActPower, "ActPower " + a.Plants[k].name);
        ExpectSameBits(a.Plants[k].ActCapacity, b.Plants[k].ActCapacity,
                       "ActCapacity " + a.Plants[k].name);
    }
}

// The buttons, the timer and the status of a run state.
struct RunControls {
    bool timer;
    bool button1;
    bool button2;
    int caption;  // string number of Button1's caption, 0 for "Start", -1 any
    int status;   // 31 running, 32 stopped
};

void ExpectControls(const Program& p, const RunControls& c) {
    EXPECT_EQ(p.form->TimerRunning(), c.timer);
    EXPECT_EQ(p.form->Button1->isEnabled(), c.button1);
    EXPECT_EQ(p.form->Button2->isEnabled(), c.button2);
    // A negative caption is not compared. 0 means the fixed word "Start", which is not looked up
    // in the string table; other numbers are read in the program's own language.
    if (c.caption >= 0) {
        EXPECT_EQ(p.form->Button1->text(), c.caption == 0 ? QString("Start") : p.Lang(c.caption));
    }
    EXPECT_EQ(p.form->Edit5->text(), p.Lang(c.status));
}

constexpr RunControls Running{true, false, true, -1, 31};
constexpr RunControls Idle{false, true, false, 0, 32};
// A pause after an hour is not a stop: the day still counts as started, so Button2 stays enabled
// and the status reads "running". After Stop, in the next row, Button2 is disabled and the status
// reads "stopped".
constexpr RunControls PausedAfterHour{false, true, true, 12, 31};
constexpr RunControls Stopped{false, true, false, 12, 32};
/// A stopped day continued: the timer runs, the status still reads "stopped".
constexpr RunControls Continued{true, false, true, -1, 32};

TEST_F(MainWindowTest, AWholeDayTakesTwentyFourTicks) {
    Program& p = Started(English);
    BuildMix(p);
    Click(p.form->Button1);
    ExpectControls(p, Running);
    EXPECT_TRUE(p.state.RunStarted);
    EXPECT_FALSE(p.state.RunPaused);
    EXPECT_EQ(p.form->Edit24->text(), " 00:00");

    // The markers and the curves are kept from one hour to the next, as each check compares with
    // the hour before.
    int upperMarker = p.form->UpperPlot->HourMarker->x();
    int lowerMarker = p.form->LowerPlot->HourMarker->x();
    QImage lastCurves = p.form->UpperPlot->CurveBitmap;
    for (int hour = 0; hour < HoursPerDay; ++hour) {
        SCOPED_TRACE(hour);
        Tick(p);
        // The clock shows the hour just simulated.
        EXPECT_EQ(p.form->Edit24->text(), QString::asprintf(" %02d:00", hour));
        // The minute already stands at the start of the next hour while the clock shows the one
        // just done: after the first tick SimMinute is 60 and the clock still reads " 00:00".
        EXPECT_EQ(p.state.SimMinute, (hour + 1) * 60);
        EXPECT_GT(p.state.HourlyPlantOutput[HourlyDemand][hour], 0);
        if (hour > 0) {
            EXPECT_GT(p.form->UpperPlot->HourMarker->x(), upperMarker);
            EXPECT_GT(p.form->LowerPlot->HourMarker->x(), lowerMarker);
        }
        upperMarker = p.form->UpperPlot->HourMarker->x();
        lowerMarker = p.form->LowerPlot->HourMarker->x();
        // The curves reach the hour being simulated, so the first hour shows no slope yet.
        if (hour > 0) {
            EXPECT_NE(p.form->UpperPlot->CurveBitmap, lastCurves) << "redrawn with the new hour";
        }
        lastCurves = p.form->UpperPlot->CurveBitmap;
        // The 24th tick ends the day and stops the timer, so the running state is expected after
        // the first 23 only.
        if (hour < HoursPerDay - 1) {
            ExpectControls(p, Running);
        }
    }
    ExpectControls(p, Idle);
    EXPECT_EQ(p.state.SimMinute, MinutesPerDay);
    EXPECT_FALSE(p.state.RunStarted);
    EXPECT_FALSE(p.state.RunPaused);

    // The next Start begins a new day.
    Click(p.form->Button1);
    ExpectControls(p, Running);
    // Start itself resets the minute and clears the results, before the new day has had a tick.
    EXPECT_EQ(p.state.SimMinute, 0);
    EXPECT_EQ(p.state.RunTotals[Demand], 0);
    EXPECT_EQ(p.state.HourlyPlantOutput[HourlyDemand][0], 0);
}

TEST_F(MainWindowTest, TheOneHourModePausesAfterEveryHour) {
    Program& whole = Started(English);
    Program& hourly = Started(English);
    SameDayRunWhole(whole, hourly, 4);

    Click(hourly.form->RadioButton4);
    Click(hourly.form->Button1);
    // The first 23 hours each end in a pause. The 24th tick stands after the loop, because it ends
    // the day instead of pausing it.
    for (int hour = 1; hour < HoursPerDay; ++hour) {
        SCOPED_TRACE(hour);
        Tick(hourly);
        ExpectControls(hourly, PausedAfterHour);
        EXPECT_TRUE(hourly.state.RunStarted);
        EXPECT_TRUE(hourly.state.RunPaused);
        EXPECT_EQ(hourly.state.SimMinute, hour * 60);
        Click(hourly.form->Button1);  // continues; a new day would reset the clock
        ExpectControls(hourly, Running);
        EXPECT_EQ(hourly.state.SimMinute, hour * 60);
    }
    Tick(hourly);
    ExpectControls(hourly, Idle);
    EXPECT_EQ(hourly.state.SimMinute, MinutesPerDay);
    // The pauses must not change a single bit of the results.
    ExpectSameDay(hourly.state, whole.state);
}

TEST_F(MainWindowTest, StopAndContinueKeepTheDayAndTheOrderOfItsStart) {
    Program& whole = Started(English);
    Program& stopped = Started(English);
    SameDayRunWhole(whole, stopped, 9);

    Click(stopped.form->Button1);
    Ticks(stopped, 5);
    // A copy, so that the checks below can show that neither Stop nor continuing touches the
    // totals.
    const auto totals = stopped.state.RunTotals;
    Click(stopped.form->Button2);
    ExpectControls(stopped, Stopped);
    // Not started but paused is the state of a day that can be continued. The one-hour pause
    // differs from it by leaving RunStarted true.
    EXPECT_FALSE(stopped.state.RunStarted);
    EXPECT_TRUE(stopped.state.RunPaused);
    EXPECT_EQ(stopped.state.RunTotals, totals);

    // A list reordered now counts from the next new day only.
    Move(stopped.form->ListBox1, 3, stopped.form->Button3, 3);
    // A copy of the generator's state. If it still equals the generator after the click, no random
    // number was drawn, so no new day was begun.
    const std::mt19937 random = stopped.form->Random();
    Click(stopped.form->Button1);
    EXPECT_TRUE(stopped.form->TimerRunning());
    EXPECT_FALSE(stopped.form->Button1->isEnabled());
    EXPECT_TRUE(stopped.form->Button2->isEnabled());
    EXPECT_FALSE(stopped.state.RunStarted) << "continuing does not start";
    EXPECT_EQ(stopped.form->Edit5->text(), stopped.Lang(32));
    // Five ticks of 60 minutes: the day goes on from 05:00.
    EXPECT_EQ(stopped.state.SimMinute, 300);
    // ListBox1 now has Storage at its top, but the running day keeps the order read at its start.
    // Taking the new one here would make the final comparison with `whole` fail.
    EXPECT_EQ(stopped.state.PriorityUp, DefaultOrder);
    EXPECT_EQ(stopped.state.RunTotals, totals);
    EXPECT_TRUE(stopped.form->Random() == random) << "no new day drawn";

    // Not started, so the plant dialog may be opened while the rest of the day runs.
    ClickPlant(stopped, Gas);
    EXPECT_TRUE(stopped.form->PlantDataDialog()->isVisible());
    stopped.form->PlantDataDialog()->hide();

    // The 19 hours that are left. One tick more or less would leave the day unfinished or run past
    // its end.
    Ticks(stopped, HoursPerDay - 5);
    ExpectControls(stopped, Idle);
    ExpectSameDay(stopped.state, whole.state);
}

TEST_F(MainWindowTest, StopInTheLastHourThenContinueEndsTheSameDay) {
    Program& whole = Started(English);
    Program& stopped = Started(English);
    SameDayRunWhole(whole, stopped, 9);

    Click(stopped.form->Button1);
    // 23 ticks bring SimMinute to 1380, with one hour still to do. A stop at this point must
    // neither end the day nor begin a new one.
    Ticks(stopped, HoursPerDay - 1);
    Click(stopped.form->Button2);
    ExpectControls(stopped, Stopped);
    EXPECT_TRUE(stopped.state.RunPaused);
    Click(stopped.form->Button1);
    ExpectControls(stopped, Continued);
    EXPECT_EQ(stopped.state.SimMinute, (HoursPerDay - 1) * 60) << "continued at 23:00";
    Tick(stopped);
    ExpectControls(stopped, Idle);
    EXPECT_EQ(stopped.state.SimMinute, MinutesPerDay);
    ExpectSameDay(stopped.state, whole.state);
}

TEST_F(MainWindowTest, StopBeforeTheFirstHourThenStartBeginsANewDay) {
    Program& p = Started(English);
    // The random day has to be switched on, or Start would draw nothing and the last check of this
    // test would fail.
    ASSERT_TRUE(p.form->CheckBox1->isChecked());
    Click(p.form->Button1);
    Click(p.form->Button2);
    ExpectControls(p, Stopped);
    // At minute 0 no hour has been simulated, so there is nothing to continue. This is what makes
    // the next click begin a new day, although the controls look the same as after a stop at
    // 05:00.
    EXPECT_EQ(p.state.SimMinute, 0);

    const std::mt19937 random = p.form->Random();
    Click(p.form->Button1);
    ExpectControls(p, Running);
    EXPECT_TRUE(p.state.RunStarted) << "a new day, not the stopped one continued";
    EXPECT_FALSE(p.state.RunPaused);
    EXPECT_FALSE(p.form->Random() == random) << "a new random day is drawn";
}

TEST_F(MainWindowTest, RandomDaysAreAlwaysWorkdays) {
    Program& p = Started(English);
    // A fixed seed makes the draws the same in each run, so the test cannot fail by chance.
    p.form->Random().seed(20190417);
    for (QRadioButton* month : {p.form->RadioButton2, p.form->RadioButton1}) {
        SCOPED_TRACE(month->text().toStdString());
        Click(month);
        std::set<int> days;
        for (int start = 0; start < 150; ++start) {
            // Start and Stop follow each other without a tick. The day stays at minute 0, and so
            // each Start draws a new one instead of continuing the last.
            Click(p.form->Button1);
            const int weekday = p.state.TodaySolar.Weekday;
            ASSERT_TRUE(weekday >= 1 && weekday <= 5) << "day " << p.state.DayIndex;
            // The weekdays' names are the strings from 61 on: weekday 3 is string 63.
            EXPECT_EQ(p.form->Label4->text(), p.Lang(60 + weekday));
            days.insert(p.state.DayIndex);
            Click(p.form->Button2);
        }
        // A day may be drawn more than once, so 150 starts give fewer than 150 different days; the
        // limit leaves room for that.
        EXPECT_GT(days.size(), 60u) << "the days are drawn, not fixed";
    }
}

TEST_F(MainWindowTest, APlantPanelOpensTheDialogOnlyWhileNoDayIsStarted) {
    Program& p = Started(English);
    TPPTDataDlg* dialog = p.form->PlantDataDialog();
    for (int kind = 0; kind < KindCount; ++kind) {
        for (const char* part : {"Picture", "ColourSwatch", "InfoPanel"}) {
            SCOPED_TRACE(std::string(part) + " of kind " + std::to_string(kind));
            // Hidden before each click, so that a visible dialog can only come from the part just
            // clicked.
            dialog->hide();
            Click(Child(p.form->PlantPanel(kind), part));
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->PlantIndex, kind);
            EXPECT_EQ(Child<QLineEdit>(dialog, "Edit2")->text(),
                      QString::fromStdString(p.state.Plants[kind].name));
        }
    }
    dialog->hide();
    Click(p.form->Button1);
    Tick(p);
    for (const char* part : {"Picture", "ColourSwatch", "InfoPanel"}) {
        Click(Child(p.form->PlantPanel(Gas), part));
        EXPECT_FALSE(dialog->isVisible()) << part;
    }
    // Gas was clicked three times during the day, yet the dialog still holds the plant from the
    // end of the loop above: the clicks were ignored altogether, not merely kept from showing it.
    EXPECT_EQ(dialog->PlantIndex, Reserve) << "the last one opened";
}

TEST_F(MainWindowTest, ThePlantDialogOpensBesideThePanelByItsPlaceInTheClientArea) {
    Program& p = Started(English);
    ASSERT_GT(p.form->centralWidget()->y(), 0) << "the menu bar stands above the client area";
    TPPTDataDlg* dialog = p.form->PlantDataDialog();
    const QRect frame = p.form->frameGeometry();
    for (int kind : {Coal, Reserve}) {
        SCOPED_TRACE(kind);
        TPowerP* panel = p.form->PlantPanel(kind);
        dialog->hide();
        ClickPlant(p, kind);
        const int height = dialog->frameGeometry().height();
        // The panel's place inside the client area is added straight to the window's frame. The
        // heights of the title and menu bars are left out on purpose of this check, so mapping the
        // panel to the screen would give another result.
        int top = frame.top() + panel->y() + 35;
        // A dialog that would reach below the window is raised until it ends 20 pixels above the
        // window's lower edge. With a window from 0 to 600, a dialog 300 high and a panel at 400,
        // top is first 435; as 735 is past 600, it becomes 280.
        if (frame.top() + frame.height() < top + height) {
            top = frame.top() + frame.height() - height - 20;
        }
        EXPECT_EQ(dialog->frameGeometry().topLeft(),
                  QPoint(frame.left() + panel->x() + panel->width() + 10, top));
    }
    // Coal's panel at the top: the dialog stands 35 pixels below the panel's top.
    EXPECT_EQ(p.form->PlantPanel(Coal)->y(), 1);
}

TEST_F(MainWindowTest, DisabledButtonsAndEntriesLookDisabled) {
    Program& p = Started(English);
    // The dialog has to be opened before Start, since the panels do not open it once a day has
    // been started.
    ClickPlant(p, Coal);
    TPPTDataDlg* dialog = p.form->PlantDataDialog();
    Click(p.form->Button1);  // Start: Button1 and the dialog's units are locked
    struct Control {
        QWidget* widget;
        QPalette::ColorRole text;
    };
    // Each control is paired with the palette role that colours its text: buttons use ButtonText
    // and entries use Text.
    const Control controls[] = {{p.form->Button1, QPalette::ButtonText},
                                {Child(dialog, "Button1"), QPalette::ButtonText},
                                {Child(dialog, "Edit9"), QPalette::Text}};
    for (const Control& c : controls) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        ASSERT_FALSE(c.widget->isEnabled());
        const QPalette& colours = c.widget->palette();
        // A colour set for all states of a control would make the disabled text look like the
        // enabled one, which this comparison catches.
        EXPECT_NE(colours.color(QPalette::Disabled, c.text),
                  colours.color(QPalette::Active, c.text));
        EXPECT_NE(colours.color(QPalette::Disabled, c.text), QColor(Qt::black));
    }
    EXPECT_EQ(p.form->Button2->palette().color(QPalette::Active, QPalette::ButtonText),
              QColor(Qt::black))
        << "an enabled button keeps its black text";
}

TEST_F(MainWindowTest, AtStartUpEveryOutputEntryShowsTheSameText) {
    Program& p = Started(English);
    // The outputs are compared with each other first and with the exact text last, so a plant that
    // differs is named by its kind.
    const QString first = Child<QLineEdit>(p.form->PlantPanel(0), "PowerEdit")->text();
    for (int kind = 1; kind < KindCount; ++kind) {
        EXPECT_EQ(Child<QLineEdit>(p.form->PlantPanel(kind), "PowerEdit")->text(), first) << kind;
    }
    EXPECT_EQ(first, "     0.000");
}

TEST_F(MainWindowTest, ThePlantDialogLocksTheUnitsWhileTheTimerRuns) {
    Program& p = Started(English);
    ClickPlant(p, Coal);
    QLineEdit* units = Child<QLineEdit>(p.form->PlantDataDialog(), "Edit9");
    QPushButton* set = Child<QPushButton>(p.form->PlantDataDialog(), "Button1");
    // The entry for the units and the button that sets them must change together.
    auto expectLocked = [&](bool locked) {
        EXPECT_EQ(units->isEnabled(), !locked);
        EXPECT_EQ(set->isEnabled(), !locked);
    };
    expectLocked(false);
    Click(p.form->Button1);
    expectLocked(true);
    Ticks(p, 3);
    expectLocked(true);
    Click(p.form->Button2);
    // Stop unlocks the units at once, although the day can still be continued.
    expectLocked(false);

    // In the one-hour mode the dialog is filled before the timer stops, so it stays locked
    // until it is filled again.
    Click(p.form->RadioButton4);
    Click(p.form->Button1);  // continues
    // Three hours were done before the stop, so this tick simulates the fourth and the one-hour
    // mode then stops the timer.
    Tick(p);
    EXPECT_FALSE(p.form->TimerRunning());
    expectLocked(true);
    p.form->PlantDataDialog()->ShowPlant();
    expectLocked(false);
}

TEST_F(MainWindowTest, TheFirstPressWithNothingSelectedSelectsTheFirstEntry) {
    struct Case {
        const char* button;
        const char* list;
        QStringList after;
        int selected;
    };
    // With no selection, a press first selects row 0 and then tries to move it. Upwards there is
    // no room, so the list stays as it is; downwards Coal changes places with Gas and ends in row
    // 1.
    const Case cases[] = {
        {"Button3", "ListBox1", {"Coal", "Gas", "Hydro", "Storage"}, 0},
        {"Button5", "ListBox1", {"Gas", "Coal", "Hydro", "Storage"}, 1},
        {"Button6", "ListBox2", {"Coal", "Gas", "Hydro", "Storage"}, 0},
        {"Button7", "ListBox2", {"Gas", "Coal", "Hydro", "Storage"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new program for each case, because the press of the case before would have left an
        // entry selected.
        Program& p = Started(English);
        auto* list = Child<QListWidget>(p.form.get(), c.list);
        ASSERT_EQ(list->currentRow(), -1);
        Click(Child(p.form.get(), c.button));
        EXPECT_EQ(ShownNames(list), c.after);
        EXPECT_EQ(list->currentRow(), c.selected);
        EXPECT_EQ(list->item(c.selected)->text(), "Coal") << "the moved entry stays selected";
    }
}

TEST_F(MainWindowTest, NoEntryMovesPastTheEndsOfItsList) {
    Program& p = Started(English);
    const QStringList order = {"Coal", "Gas", "Hydro", "Storage"};
    const std::vector<std::string> entries = ListEntries(*p.form->ListBox1);
    // Each press at an end must leave both the order and the selection alone. A selection that
    // wrapped round or was lost would make the second press act on another entry.
    Move(p.form->ListBox1, 0, p.form->Button3, 2);
    EXPECT_EQ(p.form->ListBox1->currentRow(), 0);
    Move(p.form->ListBox1, 3, p.form->Button5, 2);
    EXPECT_EQ(p.form->ListBox1->currentRow(), 3);
    Move(p.form->ListBox2, 3, p.form->Button7, 1);
    EXPECT_EQ(ShownNames(p.form->ListBox1), order);
    EXPECT_EQ(ShownNames(p.form->ListBox2), order);
    EXPECT_EQ(ListEntries(*p.form->ListBox1), entries);
}

TEST_F(MainWindowTest, StorageMovedToTheTopIsRegulatedFirstWhenEnergyIsShort) {
    Program& p = Started(Magyar);
    // Storage, the name shown for Reserve, passes Hydro, Gas and Coal on its way from row 3 to row
    // 0.
    Move(p.form->ListBox1, 3, p.form->Button3, 3);
    EXPECT_EQ(ShownNames(p.form->ListBox1),
              (QStringList{QString::fromUtf8("Tározós"), QString::fromUtf8("Szén"),
                           QString::fromUtf8("Gáz"), QString::fromUtf8("Víz")}));
    EXPECT_EQ(p.form->ListBox1->currentRow(), 0);
    Click(p.form->Button1);
    const PriorityList up = {Reserve, Coal, Gas, Hydro, -1, -1, -1, -1, -1, -1};
    // The names in the list are Hungarian here, yet the kinds come out right: the order does not
    // depend on the language of the texts.
    EXPECT_EQ(p.state.PriorityUp, up);
    EXPECT_EQ(p.state.PriorityDown, DefaultOrder) << "the lower list was not touched";
}

TEST_F(MainWindowTest, TheTwoListsAreIndependent) {
    Program& p = Started(English);
    // Two presses take Coal from row 0 past Gas and Hydro to row 2.
    Move(p.form->ListBox2, 0, p.form->Button7, 2);
    EXPECT_EQ(ShownNames(p.form->ListBox2), (QStringList{"Gas", "Hydro", "Coal", "Storage"}));
    EXPECT_EQ(ShownNames(p.form->ListBox1), (QStringList{"Coal", "Gas", "Hydro", "Storage"}));
    // The press selected an entry in the lower list only; a selection shared by both lists would
    // show here.
    EXPECT_EQ(p.form->ListBox1->currentRow(), -1);
    Click(p.form->Button1);
    EXPECT_EQ(p.state.PriorityUp, DefaultOrder);
    const PriorityList down = {Gas, Hydro, Coal, Reserve, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(p.state.PriorityDown, down);
}

TEST_F(MainWindowTest, AListWithOneEntryNeverChanges) {
    // Only Coal regulable.
    std::string config = DefaultConfigWith("flexibility=0.5", "flexibility=0");
    for (auto [from, to] :
         {std::pair{"flexibility=0.6", "flexibility=0"}, {"flexibility=1", "flexibility=0"}}) {
        // Only the first match is replaced in each round. The assertion stops the test if the
        // default configuration no longer holds the text, as more kinds would then stay regulable.
        const std::size_t at = config.find(from);
        ASSERT_NE(at, std::string::npos);
        config.replace(at, std::string(from).size(), to);
    }
    // The file is written before the program is started, so that this start finds the changed
    // plants.
    WriteProgramFile("ppt.ini", config);
    Program& p = Started(English);
    for (const char* button : {"Button3", "Button5", "Button6", "Button7"}) {
        // A single entry is the first and the last at once, so neither direction has room to move
        // it.
        Click(Child(p.form.get(), button));
    }
    EXPECT_EQ(ShownNames(p.form->ListBox1), QStringList{"Coal"});
    EXPECT_EQ(ShownNames(p.form->ListBox2), QStringList{"Coal"});
    Click(p.form->Button1);
    const PriorityList coal = {Coal, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(p.state.PriorityUp, coal);
    EXPECT_EQ(p.state.PriorityDown, coal);
}

TEST_F(MainWindowTest, TheDateDialogSetsTheDayAndShowsItInTheLanguagesForm) {
    struct Case {
        int language;
        bool january;
        int entry;
        int dayIndex;
        const char* date;
        const char* weekday;
    };
    // Each month has 31 days in ten years, 310 in all. Index 309 is 9 * 31 + 30, the last day of
    // the tenth year, 2016; index 0 is the first day of 2007.
    const Case cases[] = {
        {English, false, 1, 0, "01-08-2007", "Wednesday"},
        {English, false, 310, 309, "31-08-2016", "Wednesday"},
        {Magyar, false, 1, 0, "2007-08-01", "Szerda"},
        {Magyar, false, 310, 309, "2016-08-31", "Szerda"},
        {Magyar, true, 1, 0, "2007-01-01", "Hétfő"},
        {English, true, 310, 309, "31-01-2016", "Sunday"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date));
        Program& p = Started(c.language);
        if (c.january) {
            Click(p.form->RadioButton1);
        }
        // A value that none of the cases expects. Without it, the cases with index 0 could pass
        // although the dialog had set nothing.
        p.state.DayIndex = 77;
        ChooseDate(p, c.entry);
        QListWidget* list = p.form->DateDialog()->DateList1;
        // The 310 days and the random entry in front of them.
        ASSERT_EQ(list->count(), 311);
        EXPECT_EQ(list->item(0)->text(), p.Lang(120));
        EXPECT_FALSE(p.form->CheckBox1->isChecked());
        EXPECT_EQ(p.state.DayIndex, c.dayIndex);
        EXPECT_EQ(p.form->Label17->text(), QString::fromUtf8(c.date));
        EXPECT_EQ(p.form->Label4->text(), QString::fromUtf8(c.weekday));
    }
}

TEST_F(MainWindowTest, TheRandomEntryAndCancelKeepTheChosenDay) {
    Program& p = Started(English);
    ChooseDate(p, 6);
    ASSERT_EQ(p.state.DayIndex, 5);
    ASSERT_EQ(p.form->Label17->text(), "06-08-2007");

    ChooseDate(p, 0);  // the random entry
    EXPECT_TRUE(p.form->CheckBox1->isChecked());
    // The random entry only ticks the box. The day and its date stay as they were, because a new
    // day is drawn at Start and not in the dialog.
    EXPECT_EQ(p.state.DayIndex, 5);
    EXPECT_EQ(p.form->Label17->text(), "06-08-2007");

    p.form->CheckBox1->setChecked(false);
    // Entry 100 would set index 99 and leave the box unticked; after Cancel the old index has to
    // be there still.
    ChooseDate(p, 100, false);
    EXPECT_FALSE(p.form->CheckBox1->isChecked());
    EXPECT_EQ(p.state.DayIndex, 5);
    EXPECT_EQ(p.form->Label17->text(), "06-08-2007");

    // Every showing starts on the random entry: OK at once asks for a random day.
    p.form->CheckBox1->setChecked(false);
    TDateSelectDlg* dialog = p.form->DateDialog();
    // currentRow gives -1 when nothing is selected, so -2 can only mean that the dialog was never
    // shown.
    int selected = -2;
    WhenShown(dialog, [&] {
        selected = dialog->DateList1->currentRow();
        Click(dialog->OKBtn);
    });
    Click(p.form->Button8);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(p.form->CheckBox1->isChecked());
}

TEST_F(MainWindowTest, StartTakesTheChosenDayNumberInTheMonthShownAtStart) {
    Program& p = Started(Magyar);
    ChooseDate(p, 6);  // 6 August 2007
    // The month is changed after the date was chosen. Start keeps the day's number, 5, and reads
    // it in the month now selected, so 6 August 2007 becomes 6 January 2007.
    Click(p.form->RadioButton1);
    Click(p.form->Button1);
    EXPECT_EQ(p.state.DayIndex, 5);
    EXPECT_EQ(p.state.DayMonth, Month::January);
    EXPECT_EQ(p.form->Label17->text(), "2007-01-06");
    // A Saturday is accepted here: only random days are limited to workdays.
    EXPECT_EQ(p.form->Label4->text(), QString::fromUtf8("Szombat"));
    // The day's data must come from January's tables too, not only the date shown.
    EXPECT_EQ(p.state.TodaySolar, p.form->Tables().SolarJanuary[5]);
    EXPECT_EQ(p.state.TodayDemand, p.form->Tables().DemandJanuary[5]);
}

TEST_F(MainWindowTest, AWholeDayThroughTheWindowEqualsTheCommandLineDay) {
    Program& p = Started(English);
    Click(p.form->RadioButton1);
    // Entry 18 sets day index 17, which is the number given to the command line as "--day" below.
    ChooseDate(p, 18);  // 18 January 2007
    BuildMix(p);

    // Gas set by hand, Hydro without automatic regulation.
    QLineEdit* gas = Child<QLineEdit>(p.form->PlantPanel(Gas), "PowerEdit");
    // The old text is selected so that the typed digits replace it instead of being added to it.
    gas->selectAll();
    QTest::keyClicks(gas, "1.234");
    QTest::keyClick(gas, Qt::Key_Return);
    ASSERT_EQ(p.state.Plants[Gas].ActPower, 1.234);
    ClickPlant(p, Hydro);
    // The click takes Hydro out of automatic regulation, which "--manual Hydro" does on the
    // command line.
    Click(Child(p.form->PlantDataDialog(), "CheckBox1"));
    ASSERT_FALSE(p.state.Plants[Hydro].AutoControl);
    // One more storage unit, typed and confirmed with Enter, which also hides the dialog.
    ClickPlant(p, Reserve);
    QLineEdit* units = Child<QLineEdit>(p.form->PlantDataDialog(), "Edit9");
    units->selectAll();
    QTest::keyClicks(units, "4");
    QTest::keyClick(units, Qt::Key_Return);
    // BuildMix gave Reserve 3 units. The command line gets 4, so the typed number has to be in
    // place before the day starts.
    ASSERT_EQ(p.state.Plants[Reserve].NoOfUnits, 4);
    ASSERT_FALSE(p.form->PlantDataDialog()->isVisible());

    Move(p.form->ListBox1, 3, p.form->Button3, 3);  // Storage, Coal, Gas, Hydro
    Move(p.form->ListBox2, 0, p.form->Button7, 2);  // Gas, Hydro, Coal, Storage

    Click(p.form->Button1);
    Ticks(p, HoursPerDay);
    ASSERT_EQ(p.state.SimMinute, MinutesPerDay);
    ASSERT_EQ(p.state.DayIndex, 17);

    const QString config = CurrentDir() + "/config.ini";
    {
        // The file is closed at the end of this block, before the other process reads it.
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data::DefaultConfig.data(), qint64(data::DefaultConfig.size()));
    }
    // Each argument repeats one step made in the window above: the month, the day, the units, the
    // output of Gas, the manual plant and the two orders. A change to either side has to be made
    // on the other as well.
    const CliResult cli =
        RunCli({"run", "--json", "--config", config.toStdString(), "--month", "jan", "--day", "17",
                "--units", "Coal=8,Gas=6,Nuclear=3,Wind=10,Solar=12,Hydro=2,Reserve=4", "--power",
                "Gas=1.234", "--manual", "Hydro", "--up", "Reserve,Coal,Gas,Hydro", "--down",
                "Gas,Hydro,Coal,Reserve"});
    // Without a good exit code the output need not be JSON, so the test ends here and shows the
    // error text.
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    const nlohmann::json day = nlohmann::json::parse(cli.out);
    ASSERT_EQ(day["SimMinute"], MinutesPerDay);
    ASSERT_EQ(day["date"], "2007-01-18");

    // Only the fields that ExpectSameDay reads are filled in; the rest of this state keeps its
    // defaults and must not be compared.
    SimState expected;
    for (int slot = 0; slot < HourlyRows; ++slot) {
        // The comparison goes to the last bit, so the JSON has to carry enough digits for each
        // number to be read back as the same double.
        expected.RunTotals[slot] = day["RunTotals"][slot].get<double>();
        for (int h = 0; h < HoursPerDay; ++h) {
            expected.HourlyPlantOutput[slot][h] = day["HourlyPlantOutput"][slot][h].get<double>();
        }
    }
    for (int k = 0; k < KindCount; ++k) {
        const nlohmann::json& plant = day["plants"][k];
        // The plants are matched by position. Checking the names makes sure that both sides list
        // them in the same order.
        ASSERT_EQ(plant["name"], p.state.Plants[k].name);
        expected.Plants[k].name = p.state.Plants[k].name;
        expected.Plants[k].ActPower = plant["ActPower"].get<double>();
        expected.Plants[k].ActCapacity = plant["ActCapacity"].get<double>();
    }
    // The day did regulate: the storage plant both pumped and produced.
    const auto& storage = p.state.HourlyPlantOutput[Reserve];
    // A negative hour is one in which the plant pumped. Needing both signs keeps the comparison
    // from passing on a day in which storage did nothing.
    EXPECT_LT(*std::min_element(storage.begin(), storage.end()), 0);
    EXPECT_GT(*std::max_element(storage.begin(), storage.end()), 0);
    ExpectSameDay(p.state, expected);
}

}  // namespace
}  // namespace powermix
