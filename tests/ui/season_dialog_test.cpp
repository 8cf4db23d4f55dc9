// The season item and dialog: the table and the histogram of the window's set-up, a click on
// a bar listing its days, and a double click on a listed day running it in the window.
// GCC reports a false -Wmaybe-uninitialized inside std::optional<QString> of the window
// tests' prompter when it is inlined into this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>

#include "figures.h"
#include "main_window_fixture.h"
#include "priority_lists.h"
#include "season_dialog.h"

namespace powermix::testing_main {
namespace {

class SeasonDialogTest : public MainWindowTest {
  protected:
    // The item of the menu, as the user chooses it.
    static TSeasonDlg* Opened(Program& p) {
        p.form->Season1->trigger();
        TSeasonDlg* dialog = p.form->SeasonDialog();
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    // A left click in the middle of bar `bar` of the histogram.
    static void ClickBar(TSeasonDlg& dialog, int bar) {
        QChart* chart = dialog.Histogram->chart();
        auto* series = qobject_cast<QAbstractBarSeries*>(chart->series().value(0));
        ASSERT_NE(series, nullptr);
        const qreal height = series->barSets()[0]->at(bar);
        const QPointF inChart = chart->mapToPosition(QPointF(bar, height / 2), series);
        ClickInChart(dialog, inChart);
    }

    static void ClickInChart(TSeasonDlg& dialog, QPointF inChart) {
        const QPoint inView =
            dialog.Histogram->mapFromScene(dialog.Histogram->chart()->mapToScene(inChart));
        QTest::mouseClick(dialog.Histogram->viewport(), Qt::LeftButton, {}, inView);
    }

    static void DoubleClickListed(TSeasonDlg& dialog, int row) {
        QListWidget* list = dialog.DayList;
        const QPoint at = list->visualItemRect(list->item(row)).center();
        // A double click as the view sees it: a click, then the second press as a double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    static int TallestBar(const TSeasonDlg& dialog) {
        int tallest = 0;
        for (int b = 0; b < static_cast<int>(dialog.Bars().size()); ++b) {
            if (dialog.Bars()[b].days.size() > dialog.Bars()[tallest].days.size()) {
                tallest = b;
            }
        }
        return tallest;
    }
};

TEST_F(SeasonDialogTest, TheItemOpensTheSeasonOfTheWindowsMonthInEitherLanguage) {
    for (int language : {English, Magyar}) {
        Program& p = Started(language);
        EXPECT_EQ(p.form->Season1->text(), p.Lang(1300));
        SetUnits(p, Gas, 4);
        Click(Child(p.form.get(), "RadioButton1"));  // January
        TSeasonDlg* dialog = Opened(p);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), p.Lang(1301));
        ASSERT_EQ(dialog->Days().size(), std::size_t(ProfileDays));
        EXPECT_EQ(dialog->Days()[0].month, Month::January);
        // The table shows the spread of each figure, its best and worst day by date.
        const SeasonDay& first = dialog->Days()[0];
        EXPECT_EQ(dialog->StatTable->horizontalHeaderItem(0)->text(), p.Lang(1306));
        EXPECT_EQ(dialog->StatTable->verticalHeaderItem(2)->text(), p.Lang(808));
        EXPECT_TRUE(dialog->StatTable->item(0, 6)->text().startsWith("20"));
        EXPECT_NE(dialog->StatTable->item(1, 0)->text(), QString("-"));
        EXPECT_TRUE(first.co2PerEnergy.has_value());
        EXPECT_TRUE(dialog->WithinLabel->text().endsWith(" / 310"));
        // Both months: 620 days, August first.
        dialog->MonthBox->setCurrentIndex(2);
        ASSERT_EQ(dialog->Days().size(), std::size_t(2 * ProfileDays));
        EXPECT_EQ(dialog->Days()[0].month, Month::August);
        EXPECT_EQ(dialog->Days()[ProfileDays].month, Month::January);
    }
}

TEST_F(SeasonDialogTest, AClickOnABarListsItsDaysAndADoubleClickRunsOneInTheWindow) {
    Program& p = Started(English);
    SetUnits(p, Coal, 5);
    SetUnits(p, Gas, 4);
    SetUnits(p, Hydro, 3);
    TSeasonDlg* dialog = Opened(p);
    ASSERT_NE(dialog, nullptr);
    const int bar = TallestBar(*dialog);
    const view::SeasonBin bin = dialog->Bars()[bar];
    ASSERT_GE(bin.days.size(), 2u);
    ClickBar(*dialog, bar);
    ASSERT_EQ(dialog->DayList->count(), static_cast<int>(bin.days.size()));
    EXPECT_TRUE(dialog->BarLabel->text().contains(QString::fromStdString(bin.label)));
    const SeasonDay chosen = dialog->Days()[bin.days[1]];
    EXPECT_TRUE(
        dialog->DayList->item(1)->text().startsWith(QString::fromStdString(IsoDate(chosen.date))));

    DoubleClickListed(*dialog, 1);
    EXPECT_TRUE(p.state.RunStarted);
    EXPECT_EQ(p.state.DayIndex, chosen.row);
    EXPECT_TRUE(Child<QRadioButton>(p.form.get(), "RadioButton2")->isChecked());
    EXPECT_EQ(p.state.TodaySolar.Date, chosen.date);
    // While it runs, no other day can be started from the list.
    DoubleClickListed(*dialog, 0);
    EXPECT_EQ(dialog->StatusLabel->text(), p.Lang(1321));
    EXPECT_EQ(p.state.DayIndex, chosen.row);
    for (int hour = 0; hour < HoursPerDay; ++hour) {
        Tick(p);
    }
    ASSERT_FALSE(p.state.RunStarted);
    // The window's day is the listed day to the last bit.
    EXPECT_EQ(RelativeDeviationOf(p.state.RunTotals), chosen.relativeDeviation);
    EXPECT_EQ(UnitCostOf(p.state.RunTotals), chosen.unitCost);
}

// A second day run from the dialog starts from the set-up the season ran it from, not where the
// first day left the plants nor from what the user changed since: units, outputs and lists.
TEST_F(SeasonDialogTest, EveryDayRunFromTheListStartsFromTheSetUpOfTheSeason) {
    Program& p = Started(English);
    SetUnits(p, Coal, 5);
    SetUnits(p, Gas, 4);
    SetUnits(p, Hydro, 3);
    SetUnits(p, StorageIndex, 4);
    const std::vector<std::string> up = ListEntries(*p.form->ListBox1);
    const std::array<Plant, KindCount> plants = p.state.Plants;
    TSeasonDlg* dialog = Opened(p);
    ASSERT_NE(dialog, nullptr);
    ClickBar(*dialog, TallestBar(*dialog));
    ASSERT_GE(dialog->DayList->count(), 2);
    for (int listed : {0, 1}) {
        SCOPED_TRACE(listed);
        DoubleClickListed(*dialog, listed);
        ASSERT_TRUE(p.state.RunStarted);
        EXPECT_EQ(ListEntries(*p.form->ListBox1), up);
        for (int k = 0; k < KindCount; ++k) {
            EXPECT_EQ(p.state.Plants[k].NoOfUnits, plants[k].NoOfUnits) << k;
            EXPECT_EQ(p.state.Plants[k].AutoControl, plants[k].AutoControl) << k;
        }
        for (int hour = 0; hour < HoursPerDay; ++hour) {
            Tick(p);
        }
        ASSERT_FALSE(p.state.RunStarted);
        const SeasonDay& day =
            dialog->Days()[dialog->DayList->item(listed)->data(Qt::UserRole).toUInt()];
        EXPECT_EQ(p.state.TodaySolar.Date, day.date);
        EXPECT_EQ(RelativeDeviationOf(p.state.RunTotals), day.relativeDeviation);
        EXPECT_EQ(Co2PerEnergyOf(p.state.RunTotals), day.co2PerEnergy);
        EXPECT_EQ(UnitCostOf(p.state.RunTotals), day.unitCost);
        // The user changes the set-up before the next day from the list.
        SetUnits(p, Gas, 1);
        p.form->ListBox1->setCurrentRow(0);
        MoveEntryDown(*p.form->ListBox1);
        ASSERT_NE(ListEntries(*p.form->ListBox1), up);
    }
}

// A bar of one or two days among a tall one is still a bar: a click just above the axis lists
// its days. The table's best and worst day of a figure run in the window by Enter.
TEST_F(SeasonDialogTest, ASmallBarCanBeHitAndTheTablesBestAndWorstDaysRun) {
    Program& p = Started(English);
    // A mix whose August has a bar of one day among bars of dozens.
    const std::pair<int, int> mix[] = {{Coal, 5},   {Gas, 4},   {Nuclear, 4},     {Wind, 10},
                                       {Solar, 10}, {Hydro, 3}, {StorageIndex, 4}};
    for (const auto& [kind, units] : mix) {
        SetUnits(p, kind, units);
    }
    TSeasonDlg* dialog = Opened(p);
    ASSERT_NE(dialog, nullptr);
    int fewest = -1;
    for (int b = 0; b < static_cast<int>(dialog->Bars().size()); ++b) {
        const std::size_t days = dialog->Bars()[b].days.size();
        if (days > 0 && (fewest < 0 || days < dialog->Bars()[fewest].days.size())) {
            fewest = b;
        }
    }
    ASSERT_GE(fewest, 0);
    QChart* chart = dialog->Histogram->chart();
    auto* series = qobject_cast<QAbstractBarSeries*>(chart->series().value(0));
    ASSERT_NE(series, nullptr);
    const QPointF base = chart->mapToPosition(QPointF(fewest, 0), series);
    const qreal counted = static_cast<qreal>(dialog->Bars()[fewest].days.size());
    // Its days alone would give it a few pixels; a click just above them still hits the bar.
    const qreal own = base.y() - chart->mapToPosition(QPointF(fewest, counted), series).y();
    ASSERT_LT(own, 10) << "a bar of a day or two";
    ClickInChart(*dialog, base - QPointF(0, own + 2));
    EXPECT_EQ(dialog->DayList->count(), static_cast<int>(counted));

    const SeasonStatistics statistics = StatisticsOf(dialog->Days());
    const FigureSpread& co2 = statistics.Of(SeasonFigure::Co2);
    for (const auto& [column, index] : {std::pair{6, co2.best}, std::pair{7, co2.worst}}) {
        SCOPED_TRACE(column);
        dialog->StatTable->setCurrentCell(1, column);
        QTest::keyClick(dialog->StatTable, Qt::Key_Return);
        ASSERT_TRUE(p.state.RunStarted);
        const SeasonDay& day = dialog->Days()[static_cast<std::size_t>(index)];
        EXPECT_EQ(p.state.TodaySolar.Date, day.date);
        for (int hour = 0; hour < HoursPerDay; ++hour) {
            Tick(p);
        }
        EXPECT_EQ(Co2PerEnergyOf(p.state.RunTotals), day.co2PerEnergy);
    }
}

}  // namespace
}  // namespace powermix::testing_main
