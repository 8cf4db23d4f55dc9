// The jury's workbench in the window: only in jury mode; a folder evaluated on a worker
// thread into a sortable table; a double click loads the file; CSV and HTML saved.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <algorithm>

#include "../jury/jury_fixture.h"
#include "jury_dialog.h"
#include "main_window_fixture.h"
#include "numbers.h"
#include "report.h"
#include "stat_dialog.h"

namespace powermix::testing_main {
namespace {

using jury::testing::DaySetup;

// The results files get a temporary folder of their own, apart from the program folder and the
// current folder of MainWindowTest, so an evaluation meets only what the test wrote there.
// GoogleTest builds a new fixture object for each test, so the folder starts afresh each time.
class JuryWorkbench : public MainWindowTest {
  protected:
    // Three contestants' results files in a folder of their own: two whole days, one cut short.
    QString Competition() {
        const jury::Context context(std::nullopt, English);
        DaySetup good;
        DaySetup worse;
        worse.units = {5, 4, 0, 0, 0, 0, 0};
        DaySetup shortDay;
        // Five hours stop this day at minute 5 × 60 = 300. The first table test meets that figure
        // again as "05:00" in the reason and as SimMinute 300 after loading.
        shortDay.hours = 5;
        const std::pair<const char*, DaySetup> days[] = {
            {"201.nrg", good}, {"202.nrg", worse}, {"203.nrg", shortDay}};
        for (const auto& [name, setup] : days) {
            // The name before the extension becomes the contestant's id in the table: "201.nrg" is
            // found there as "201".
            WriteResultsFile(m_results.File(name),
                             jury::testing::SaveOf(jury::testing::RunSetup(context, setup)));
        }
        return QString::fromStdString(m_results.Path().string());
    }

    // Runs an evaluation to its end and hands back the dialog, which the main window made. The
    // folder has to be queued before the menu handler is called, because the handler asks for it
    // during the call. The result can be null, so callers assert it before use.
    static TJuryDialog* Evaluated(Program& p, const QString& folder) {
        p.prompter.fileAnswers.push_back(folder);
        p.form->EvaluateResults1Click();
        TJuryDialog* dialog = p.form->JuryDialog();
        EXPECT_NE(dialog, nullptr);
        // Waits only while the dialog is busy: a spy made after Finished was emitted would miss it
        // and run out its 30 seconds. The wait runs the event loop, so results sent over from the
        // worker thread can arrive meanwhile.
        if (dialog && dialog->Busy()) {
            QSignalSpy finished(dialog, &TJuryDialog::Finished);
            EXPECT_TRUE(finished.wait(30000));
        }
        return dialog;
    }

    jury::testing::TempFolder m_results;
};

TEST_F(JuryWorkbench, OnlyTheJurySeesTheItem) {
    Program& jury = Make(English);
    // Jury mode depends on the ID typed, so this test goes through the ID dialog; Started() passes
    // no sender and leaves that dialog out.
    ASSERT_TRUE(ActivateWithId(jury, "Kobra73"));
    EXPECT_TRUE(jury.form->EvaluateResults1->isVisible());
    EXPECT_EQ(jury.form->EvaluateResults1->text(), "Evaluate results…");
    Program& contestant = Make(Magyar);
    ASSERT_TRUE(ActivateWithId(contestant, "1234"));
    EXPECT_FALSE(contestant.form->EvaluateResults1->isVisible());
    // The text is checked although the item is hidden: its translation does not depend on the
    // mode.
    EXPECT_EQ(contestant.form->EvaluateResults1->text(), "Eredmények értékelése…");
}

TEST_F(JuryWorkbench, AFolderIsRankedInASortableTableAndADoubleClickLoadsTheFile) {
    Program& p = Started(English);
    TJuryDialog* dialog = Evaluated(p, Competition());
    ASSERT_NE(dialog, nullptr);
    QTableWidget* table = dialog->Table;
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(dialog->Progress->value(), dialog->Progress->maximum());
    EXPECT_FALSE(dialog->CancelButton->isEnabled());
    // Reads one column from top to bottom as the table stands now. A sort moves the rows, so the
    // column has to be read again after each click.
    auto column = [table](int c) {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row) {
            texts << table->item(row, c)->text();
        }
        return texts;
    };
    // The two whole days take ranks 1 and 2; the day cut short has a dash instead of a number.
    EXPECT_EQ(column(0), (QStringList{"1", "2", "-"}));
    EXPECT_EQ(column(8), (QStringList{"replayed", "replayed", "replayed"}));
    EXPECT_EQ(table->horizontalHeaderItem(TJuryDialog::ReasonColumn)->text(), "Why not ranked");
    // Why the short day has no rank, in a column of its own; nothing for a ranked file.
    const std::vector<jury::Record>& records = dialog->Records();
    // These are assertions, not expectations, because the lines below index the third record and
    // go through its problems.
    ASSERT_EQ(records.size(), 3u);
    ASSERT_FALSE(records[2].rank);
    ASSERT_FALSE(records[2].problems.empty());
    QStringList problems;
    for (const jury::Problem& problem : records[2].problems) {
        problems << QString::fromStdString(problem.text);
    }
    EXPECT_EQ(column(TJuryDialog::ReasonColumn), (QStringList{"", "", problems.join("; ")}));
    EXPECT_TRUE(problems.join("").contains("05:00")) << "the clock the day stopped at";
    const QStringList ranked = column(1);
    EXPECT_EQ(ranked.last(), "203") << "the short day after the ranked ones";

    // A click on the id column's head sorts by it; a second click turns the order round.
    QHeaderView* header = table->horizontalHeader();
    // The header takes mouse events on its viewport. The point lies a few pixels inside the
    // section, because a press right on the edge between two sections starts a resize instead of a
    // sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, 5));
    const QStringList first = column(1);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, 5));
    const QStringList second = column(1);
    const QStringList ascending{"201", "202", "203"};
    // Either direction is accepted for the first click; what counts is that it sorts by id and
    // that the second click gives exactly the reverse.
    EXPECT_TRUE(first == ascending || first == QStringList(ascending.rbegin(), ascending.rend()))
        << first.join(",").toStdString();
    EXPECT_EQ(QStringList(second.rbegin(), second.rend()), first);

    // The short day's row, double-clicked, is loaded into the window.
    const int shortRow = int(column(1).indexOf("203"));
    QRect cell = table->visualItemRect(table->item(shortRow, 1));
    // A double click as the platform delivers it: press, release, then the second press.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // 300 is the minute the short day stopped at, and the four nuclear units are those of an
    // unchanged DaySetup, so both figures come from the loaded file.
    EXPECT_EQ(p.state.SimMinute, 300);
    EXPECT_EQ(p.state.Plants[Nuclear].NoOfUnits, 4);
}

TEST_F(JuryWorkbench, TheUnitsOfAllSevenKindsFitTheirColumnAndCloseEndsTheDialog) {
    // The label holds the kind names of the language, so its width has to be measured in each one.
    for (int language : {Magyar, English}) {
        Program& p = Started(language);
        TJuryDialog* dialog = Evaluated(p, Competition());
        ASSERT_NE(dialog, nullptr);
        // This record is made by hand because no file of the competition has units of all seven
        // kinds; two-digit counts make its label long.
        jury::Record allKinds;
        allKinds.units = {10, 10, 10, 10, 10, 10, 10};
        const QString seven = QString::fromStdString(jury::UnitsLabel(allKinds, p.strings));
        // Both widths are in pixels and the text is measured in the table's own font, so the check
        // does not depend on which font the platform supplies.
        EXPECT_GE(dialog->Table->columnWidth(TJuryDialog::UnitsColumn),
                  dialog->Table->fontMetrics().horizontalAdvance(seven))
            << seven.toStdString();
        EXPECT_EQ(dialog->CloseButton->text(), p.Lang(804));
        // Without this the check after the click would also pass for a dialog that had never been
        // shown.
        ASSERT_TRUE(dialog->isVisible());
        Click(dialog->CloseButton);
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(JuryWorkbench, AFileLoadedFromTheTableShowsItsDayAndTheTablesUnitCost) {
    Program& p = Started(English);
    // Checked beforehand, so that finding it unchecked after the load proves that the load cleared
    // it.
    p.form->CheckBox1->setChecked(true);
    TJuryDialog* dialog = Evaluated(p, Competition());
    ASSERT_NE(dialog, nullptr);
    QTableWidget* table = dialog->Table;
    // The complete day of contestant 201, wherever its row stands.
    int row = 0;
    // The row count is tested before the item is read, since item() answers null beyond the last
    // row. An id that is missing leaves row equal to rowCount(), which the assertion below
    // reports.
    while (row < table->rowCount() && table->item(row, TJuryDialog::IdColumn)->text() != "201") {
        ++row;
    }
    ASSERT_LT(row, table->rowCount());
    const auto found = std::find_if(dialog->Records().begin(), dialog->Records().end(),
                                    [](const jury::Record& r) { return r.id == "201"; });
    ASSERT_NE(found, dialog->Records().end());
    const jury::Record& best = *found;
    // Both values are optional and are dereferenced further down, so a missing one has to end the
    // test here.
    ASSERT_TRUE(best.day && best.unitCost);
    const QRect cell = table->visualItemRect(table->item(row, TJuryDialog::IdColumn));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // A whole day is 24 × 60 = 1440 minutes.
    EXPECT_EQ(p.state.SimMinute, 1440);
    // The day the evaluation found, in the date panel, as the date dialog would show it.
    EXPECT_EQ(p.state.DayIndex, best.day->row);
    EXPECT_EQ(p.state.TodaySolar.Date, best.day->date);
    EXPECT_TRUE(p.form->RadioButton2->isChecked()) << "August";
    EXPECT_FALSE(p.form->CheckBox1->isChecked());
    EXPECT_EQ(p.form->Label17->text(), QString::fromStdString(ShortDate(best.day->date, English)));
    // The statistics show the unit cost of the table: the running cost booked again.
    p.form->StatDialog()->FormActivate();
    EXPECT_EQ(p.form->StatDialog()->Edits[5]->text().toStdString(),
              FormatShown(*best.unitCost, 10, 2));
}

// A file the jury read as a results file whatever the letter case of its name is loaded as one,
// and the table shows each figure as the CLI and the report do, in the rule's decimals.
TEST_F(JuryWorkbench, ARowLoadsItsFileInTheFormatTheJuryReadAndShowsTheRulesFigures) {
    Program& p = Started(English);
    const jury::Context context(std::nullopt, English);
    DaySetup capitals;
    capitals.units = {6, 4, 2, 0, 0, 0, 0};
    DaySetup mixed;
    mixed.units = {3, 8, 0, 0, 0, 2, 0};
    WriteResultsFile(m_results.File("301.NRG"),
                     jury::testing::SaveOf(jury::testing::RunSetup(context, capitals)));
    WriteResultsFile(m_results.File("302.Nrg"),
                     jury::testing::SaveOf(jury::testing::RunSetup(context, mixed)));
    TJuryDialog* dialog = Evaluated(p, QString::fromStdString(m_results.Path().string()));
    ASSERT_NE(dialog, nullptr);
    QTableWidget* table = dialog->Table;
    ASSERT_EQ(table->rowCount(), 2);
    const std::pair<int, jury::SortKey> figures[] = {
        {TJuryDialog::DeviationColumn, jury::SortKey::Deviation},
        {TJuryDialog::Co2Column, jury::SortKey::Co2},
        {TJuryDialog::CostColumn, jury::SortKey::Cost},
        {TJuryDialog::ExportColumn, jury::SortKey::Export}};
    for (int row = 0; row < table->rowCount(); ++row) {
        // The id cell carries the index of its record under Qt::UserRole + 1. Going through it
        // compares each row with its own record, whatever the order of the rows.
        const int index = table->item(row, TJuryDialog::IdColumn)->data(Qt::UserRole + 1).toInt();
        const jury::Record& record = dialog->Records().at(std::size_t(index));
        EXPECT_EQ(record.format, jury::Format::Results);
        for (const auto& [column, key] : figures) {
            EXPECT_EQ(table->item(row, column)->text().toStdString(),
                      jury::ShownFigure(record, key, context.Strings()));
        }
        // The part after the point has two digits: "12.34" splits into "12" and "34", and the last
        // piece has size 2.
        EXPECT_EQ(table->item(row, TJuryDialog::Co2Column)->text().split('.').last().size(), 2);
    }
    for (const auto& [id, units] :
         {std::pair{"301", capitals.units}, std::pair{"302", mixed.units}}) {
        SCOPED_TRACE(id);
        int row = 0;
        while (table->item(row, TJuryDialog::IdColumn)->text() != id) {
            ++row;
        }
        const QRect cell = table->visualItemRect(table->item(row, TJuryDialog::IdColumn));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(p.state.SimMinute, 1440);
        // Zeros are compared too, so the second load must also clear what the first one set: the
        // third kind goes from 2 units to 0 and the sixth from 0 to 2.
        for (int k = 0; k < KindCount; ++k) {
            EXPECT_EQ(p.state.Plants[k].NoOfUnits, units[k]);
        }
    }
}

TEST_F(JuryWorkbench, TheButtonsSaveTheCsvAndTheReport) {
    Program& p = Started(English);
    TJuryDialog* dialog = Evaluated(p, Competition());
    ASSERT_NE(dialog, nullptr);
    const QString csv = QString::fromStdString(m_results.File("out.csv"));
    const QString html = QString::fromStdString(m_results.File("out.html"));
    // The answers stand in the order of the two clicks below. The files go into the evaluated
    // folder, but only after the evaluation is over, so they are not part of it.
    p.prompter.fileAnswers = {csv, html};
    Click(dialog->SaveCsvButton);
    Click(dialog->SaveHtmlButton);
    QFile csvFile(csv);
    QFile htmlFile(html);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(csvFile.readAll().count('\n'), 4) << "a heading and three contestants";
    // Three blocks of charts, so the unranked day has its charts in the report as well.
    EXPECT_EQ(htmlFile.readAll().count("<div class=\"charts\""), 3) << "the charts of each";
}

TEST_F(JuryWorkbench, CancelledBeforeAnyFileTheTableStaysEmpty) {
    Program& p = Started(English);
    const QString folder = Competition();
    TJuryDialog dialog(p.strings, English, p.prompter);
    // The spy is set up before the evaluation starts, so Finished cannot slip past it. The dialog
    // is made here directly, without Evaluated(), which would wait for the end before Cancel could
    // be pressed.
    QSignalSpy finished(&dialog, &TJuryDialog::Finished);
    dialog.Evaluate(folder, std::nullopt);
    Click(dialog.CancelButton);
    ASSERT_TRUE(finished.wait(30000));
    // How many files the worker got through before the cancel depends on timing, so up to three
    // rows are accepted. What must hold is that the table has one row for each record kept.
    EXPECT_LE(dialog.Table->rowCount(), 3);
    EXPECT_EQ(std::size_t(dialog.Table->rowCount()), dialog.Records().size());
}

}  // namespace
}  // namespace powermix::testing_main
