// The language, ID and date dialogs: what each way of closing them leaves behind, their texts
// in both languages, and the days the date dialog offers.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

#include "date_dialog.h"
#include "id_dialog.h"
#include "language_dialog.h"
#include "qt_app.h"
#include "state.h"
#include "string_table.h"

namespace powermix {
namespace {

// Drives three modal dialogs with simulated keys and clicks, then compares their result, their
// widgets and the state they share with the fixture. The language and ID input runs inside exec(),
// which blocks, so ExecDriven queues it on a timer before the loop starts. The date tests show
// their dialog without a nested loop and read result() straight after the click. That dialog looks
// at the fixture's strings, language and month when it is shown, so these are set before show().
constexpr int Magyar = 0;
// Both constants serve as an index into BuiltinTables() and as the LanguageIndex expected after a
// confirmation, so a new order of the tables would have to be followed here.
constexpr int English = 1;

// Runs the dialog modally while `drive` acts on it from inside the modal loop. A dialog that
// the driving fails to close is rejected after a while, so a fault fails the test rather than
// hanging it.
int ExecDriven(QDialog& dialog, const std::function<void()>& drive) {
    // A zero timer fires once an event loop runs, and here that is the loop of exec(), so the
    // input meets an open dialog.
    QTimer::singleShot(0, &dialog, drive);
    // This timer is still pending when the dialog closes in time. With the dialog as its context
    // object, Qt drops it when the dialog is destroyed, so the captured reference is not used
    // afterwards.
    QTimer::singleShot(5000, &dialog, [&dialog] {
        ADD_FAILURE() << "the dialog did not close";
        // The result -1 is neither Accepted nor Rejected, so a test comparing the result fails on
        // that too.
        dialog.done(-1);
    });
    return dialog.exec();
}

// Builds a filled table without going through the language dialog. A number outside the built-in
// tables makes at() throw instead of reading past the end.
StringTable TableOf(int language) {
    StringTable table;
    table.Load(BuiltinTables().at(std::size_t(language)).text);
    return table;
}

class LanguageDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureQtApp();
        state.LanguageIndex = 99;  // whatever was there must not survive a confirmation
    }
    // Starts empty, which the tests of the unconfirmed dialog rely on; a confirmed dialog fills
    // it.
    StringTable strings;
    SimState state;
};

TEST_F(LanguageDialogTest, ListsTheTablesWithTheirPartPositions) {
    TLanguageDlg dialog(strings, state);
    ASSERT_EQ(dialog.ComboBox1->count(), 2);
    // The number after the semicolon is the table's index plus 4: index 0 gives 4, index 1 gives
    // 5.
    EXPECT_EQ(dialog.ComboBox1->itemText(0), "Magyar" + QString(20, ' ') + ";4");
    EXPECT_EQ(dialog.ComboBox1->itemText(1), "English" + QString(20, ' ') + ";5");
    EXPECT_EQ(dialog.ChosenTable(), nullptr);
}

TEST_F(LanguageDialogTest, TableOfItemFollowsTheNumberAfterTheFirstSemicolon) {
    TLanguageDlg dialog(strings, state);
    struct Case {
        QString entry;
        const char* table;  // nullptr: no table
    };
    // With two tables only 4 and 5 lead anywhere: 3 would be index -1 and 6 would be index 2, so
    // both give no table.
    const Case cases[] = {
        {"Magyar                    ;4", "Magyar"},
        {"English;5", "English"},
        {"Magyar", nullptr},    // no ";": the frame
        {"Magyar;3", nullptr},  // the list itself
        {"Magyar;6", nullptr},  // beyond the parts
        {"Magyar;x", nullptr},  // no number
        {"Magyar;", nullptr},
    };
    for (const Case& c : cases) {
        // The text always goes into row 0, so "English;5" finding the second table shows that the
        // number in the text decides, not the row.
        dialog.ComboBox1->setItemText(0, c.entry);
        const BuiltinTable* table = dialog.TableOfItem(0);
        if (c.table == nullptr) {
            EXPECT_EQ(table, nullptr) << c.entry.toStdString();
        } else {
            ASSERT_NE(table, nullptr) << c.entry.toStdString();
            EXPECT_EQ(table->name, c.table);
        }
    }
    // Two items make 2 the first row past the end; -1 is what a combo box reports when nothing is
    // current.
    EXPECT_EQ(dialog.TableOfItem(2), nullptr);
    EXPECT_EQ(dialog.TableOfItem(-1), nullptr);
}

TEST_F(LanguageDialogTest, EnterAtOnceConfirmsMagyar) {
    TLanguageDlg dialog(strings, state);
    // Nothing is selected first, so this also checks that the first entry is the preselected one.
    const int result =
        ExecDriven(dialog, [&dialog] { QTest::keyClick(dialog.ComboBox1, Qt::Key_Return); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(dialog.Confirmed());
    EXPECT_EQ(state.LanguageIndex, Magyar);
    // An entry with accented letters shows that they survive loading.
    EXPECT_EQ(strings.LangString(61), "Hétfő");
    ASSERT_NE(dialog.ChosenTable(), nullptr);
    EXPECT_EQ(dialog.ChosenTable()->name, "Magyar");
}

TEST_F(LanguageDialogTest, ChoosingEnglishAndOkGivesLanguageOne) {
    TLanguageDlg dialog(strings, state);
    const int result = ExecDriven(dialog, [&dialog] {
        dialog.ComboBox1->setCurrentIndex(1);
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(state.LanguageIndex, English);
    EXPECT_EQ(strings.LangString(0), "English");
    EXPECT_EQ(strings.LangString(256), "Enter ID number");
}

TEST_F(LanguageDialogTest, EveryOtherWayOfClosingLeavesTheTableEmpty) {
    // Esc, the button and close() reach the dialog by different routes, and all must end as
    // Rejected.
    const std::pair<const char*, std::function<void(TLanguageDlg&)>> ways[] = {
        {"Esc", [](TLanguageDlg& d) { QTest::keyClick(d.ComboBox1, Qt::Key_Escape); }},
        {"Cancel", [](TLanguageDlg& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); }},
        {"close box", [](TLanguageDlg& d) { d.close(); }},
    };
    // Strings and state are shared by the three rounds and not reset between them, so a dialog
    // that wrote to them would also spoil the rounds after it.
    for (const auto& [name, close] : ways) {
        TLanguageDlg dialog(strings, state);
        const int result = ExecDriven(dialog, [&dialog, &close] {
            // English is selected first, to catch a dialog that applies the choice on selection
            // rather than on confirmation.
            dialog.ComboBox1->setCurrentIndex(1);
            close(dialog);
        });
        EXPECT_EQ(result, QDialog::Rejected) << name;
        EXPECT_FALSE(dialog.Confirmed()) << name;
        EXPECT_TRUE(strings.IsEmpty()) << name;
        // "None" is what an empty table answers for entry 0.
        EXPECT_EQ(strings.LangString(0), "None") << name;
        EXPECT_EQ(state.LanguageIndex, 99) << name;
    }
}

TEST_F(LanguageDialogTest, ASingleTableIsTakenAtOnceWithoutALanguageNumber) {
    TLanguageDlg dialog(strings, state, {BuiltinTables()[English]});
    // The driver does nothing, so the dialog has to accept by itself; otherwise the five-second
    // timer fails the test.
    const int result = ExecDriven(dialog, [] {});
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(strings.LangString(0), "English");
    // The only table is English, yet the index becomes -1 and not 1: without a choice no language
    // number is given.
    EXPECT_EQ(state.LanguageIndex, -1);
}

class IdDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureQtApp(); }
};

TEST_F(IdDialogTest, TextsFollowTheLanguageButtonsDoNot) {
    const std::tuple<int, QString, QString> cases[] = {
        {Magyar, "Azonosító beadása", "Add meg az azonosítódat"},
        {English, "Enter ID number", "Enter your ID number"},
    };
    for (const auto& [language, caption, prompt] : cases) {
        const StringTable strings = TableOf(language);
        TPasswordDlg dialog(strings);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), caption);
        EXPECT_EQ(dialog.Label1->text(), prompt);
        // The button texts are the same literals in both rounds, while caption and prompt come
        // from the table.
        EXPECT_EQ(dialog.OKBtn->text(), "OK");
        EXPECT_EQ(dialog.CancelBtn->text(), "Cancel");
        EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(0, 80, 80));
        dialog.hide();
    }
}

TEST_F(IdDialogTest, TypedIdIsKeptButMasked) {
    const StringTable strings = TableOf(English);
    TPasswordDlg dialog(strings);
    const int result = ExecDriven(dialog, [&dialog] {
        QTest::keyClicks(dialog.Password, "Jury007");
        QTest::keyClick(dialog.Password, Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // text() holds what was typed, displayText() what is painted, so the ID stays readable to the
    // program while the box hides it.
    EXPECT_EQ(dialog.Password->text(), "Jury007");
    EXPECT_EQ(dialog.Password->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog.Password->displayText().contains("Jury"));
}

// An empty ID is a valid answer: it is told from a cancelled dialog by the result, not by the
// text.
TEST_F(IdDialogTest, EnterWithAnEmptyBoxConfirmsTheEmptyId) {
    const StringTable strings = TableOf(Magyar);
    TPasswordDlg dialog(strings);
    const int result =
        ExecDriven(dialog, [&dialog] { QTest::keyClick(dialog.Password, Qt::Key_Return); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.Password->text(), "");
}

TEST_F(IdDialogTest, EscCancels) {
    const StringTable strings = TableOf(Magyar);
    TPasswordDlg dialog(strings);
    const int result = ExecDriven(dialog, [&dialog] {
        QTest::keyClicks(dialog.Password, "123");
        QTest::keyClick(dialog.Password, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

class DateDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureQtApp();
        LoadProfiles(tables, BuiltinProfileTexts());
    }

    // Shows the dialog as the main window would, in a language and for a month.
    void Show(TDateSelectDlg& dialog, int language, Month chosen) {
        // The dialog is constructed before this runs and is reused for several languages, so the
        // fixture's members are changed in place and before show().
        strings = TableOf(language);
        state.LanguageIndex = language;
        month = chosen;
        dialog.show();
    }

    // Picks a list entry and presses OK.
    void Pick(TDateSelectDlg& dialog, int entry) {
        // Entry 0 is the random day, so entry n stands for row n - 1: entry 5 gives row 4.
        dialog.DateList1->setCurrentRow(entry);
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    }

    ProfileTables tables;
    StringTable strings;
    SimState state;
    Month month = Month::August;
};

TEST_F(DateDialogTest, ListsRandomAndTheMonthsDaysInTheLanguagesForm) {
    struct Case {
        int language;
        Month month;
        const char* random;
        const char* first;
        const char* last;
    };
    // Ten years of a 31-day month make 310 days, so entry 1 is the first day of 2007 and entry 310
    // the last of 2016.
    const Case cases[] = {
        {Magyar, Month::August, "Véletlen", "2007-08-01", "2016-08-31"},
        {English, Month::August, "Random;", "01-08-2007", "31-08-2016"},
        {English, Month::January, "Random;", "01-01-2007", "31-01-2016"},
        {Magyar, Month::January, "Véletlen", "2007-01-01", "2016-01-31"},
    };
    // The month is passed as a callback, so a later change of the fixture's month reaches the same
    // dialog.
    TDateSelectDlg dialog(strings, state, tables, [this] { return month; });
    for (const Case& c : cases) {
        Show(dialog, c.language, c.month);
        QListWidget& list = *dialog.DateList1;
        ASSERT_EQ(list.count(), 1 + ProfileDays);
        EXPECT_EQ(list.item(0)->text(), c.random);
        EXPECT_EQ(list.item(1)->text(), c.first);
        EXPECT_EQ(list.item(ProfileDays)->text(), c.last);
        EXPECT_EQ(list.currentRow(), 0);
        // show() does nothing on a visible widget, so the dialog is hidden before the next round.
        dialog.hide();
    }
}

TEST_F(DateDialogTest, OkWithoutTouchingTheListKeepsTheRandomDay) {
    TDateSelectDlg dialog(strings, state, tables, [this] { return month; });
    Show(dialog, English, Month::August);
    // Leaves a real day behind first, so that the second showing has something to reset.
    Pick(dialog, 5);
    ASSERT_EQ(dialog.Choice().row, 4);

    Show(dialog, English, Month::August);
    EXPECT_EQ(dialog.DateList1->currentRow(), 0);
    QTest::keyClick(dialog.DateList1, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Choice().row, DateChoice::RandomDay);
}

TEST_F(DateDialogTest, PickedDayGivesItsRowDateAndWeekday) {
    struct Case {
        int language;
        Month month;
        int entry;
        int row;
        const char* date;
        const char* weekday;
    };
    // The entries at both ends check the shift by one: 1 gives row 0 and 310 gives row 309. The
    // weekday follows the language, as the date form does.
    const Case cases[] = {
        {English, Month::August, 1, 0, "01-08-2007", "Wednesday"},
        {Magyar, Month::August, 1, 0, "2007-08-01", "Szerda"},
        {English, Month::August, 310, 309, "31-08-2016", "Wednesday"},
        {English, Month::January, 1, 0, "01-01-2007", "Monday"},
        {Magyar, Month::January, 310, 309, "2016-01-31", "Vasárnap"},
    };
    TDateSelectDlg dialog(strings, state, tables, [this] { return month; });
    for (const Case& c : cases) {
        Show(dialog, c.language, c.month);
        Pick(dialog, c.entry);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Choice().row, c.row);
        EXPECT_EQ(dialog.Choice().date, c.date);
        EXPECT_EQ(dialog.Choice().weekday, c.weekday);
    }
}

TEST_F(DateDialogTest, AnUnselectedListAsksForTheRandomDay) {
    TDateSelectDlg dialog(strings, state, tables, [this] { return month; });
    Show(dialog, English, Month::August);
    dialog.DateList1->setCurrentRow(7);
    // Clearing the selection leaves row 7 current in Qt, so the dialog has to go by the selection
    // and not by the current row.
    dialog.DateList1->clearSelection();
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.Choice().row, DateChoice::RandomDay);
}

TEST_F(DateDialogTest, CancelRejects) {
    TDateSelectDlg dialog(strings, state, tables, [this] { return month; });
    Show(dialog, English, Month::August);
    dialog.DateList1->setCurrentRow(3);
    QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace powermix
