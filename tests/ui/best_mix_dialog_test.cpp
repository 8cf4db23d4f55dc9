// The best-mix item and dialog: who sees the item, the front in the table and the plot, and
// the chosen mix's units set on the plants only before a run.
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QMenuBar>
#include <QScatterSeries>
#include <QScrollBar>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>

#include "../search/small_mix_config.h"
#include "best_mix_dialog.h"
#include "main_window_fixture.h"
#include "mix_search.h"
#include "numbers.h"
#include "priority_list.h"

namespace powermix::testing_main {
namespace {

class BestMixTest : public MainWindowTest {
  protected:
    // The small configuration keeps each search to about a thousand days.
    void UseSmallConfig(const std::string& general = {}) {
        std::string text(testing::SmallMixConfig);
        text.insert(text.find("AvDemand=6500") + 13, general);
        WriteProgramFile("ppt.ini", text);
    }

    std::unique_ptr<TBestMixDlg> SearchedDialog(Program& p) {
        StartSettings settings;
        settings.up = {Hydro, Gas, Coal, -1, -1, -1, -1, -1, -1, -1};
        settings.down = {Reserve, Coal, Gas, -1, -1, -1, -1, -1, -1, -1};
        return SearchedDialog(p, settings);
    }

    std::unique_ptr<TBestMixDlg> SearchedDialog(Program& p, const StartSettings& settings) {
        auto dialog = std::make_unique<TBestMixDlg>(
            p.strings, p.state, p.form->Tables(), settings, p.form->LocalKindNames(),
            [&p](const search::Mix& units) { p.form->ApplyMixUnits(units); });
        dialog->StartSearch();
        dialog->FinishSearch();
        return dialog;
    }
};

TEST_F(BestMixTest, TheItemIsForPracticeByDefaultForACompetitionBySettingAndAlwaysForTheJury) {
    struct Case {
        const char* setting;
        bool practice;     ///< a guest or an ID that is no whole number
        bool competition;  ///< an ID that is a whole number
    };
    const Case cases[] = {{"", true, false},
                          {"\nBestMixAllowed=1", true, true},
                          {"\nBestMixAllowed=0", false, false},
                          {"\nBestMixAllowed=no", false, false}};
    int contestant = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        UseSmallConfig(c.setting);
        for (const auto& [id, shown] : {std::pair<QString, bool>{"", c.practice},
                                        {"Anna", c.practice},
                                        {QString::number(++contestant), c.competition}}) {
            Program& p = Make(English);
            ASSERT_TRUE(ActivateWithId(p, id));  // a new results folder: no question
            EXPECT_EQ(p.form->BestMixes1->isVisible(), shown) << id.toStdString();
            EXPECT_EQ(p.form->BestMixes1->text(), p.Lang(800));
        }
        Program& jury = Make(Magyar);
        ASSERT_TRUE(ActivateWithId(jury, "Kobra73"));
        EXPECT_TRUE(jury.form->BestMixes1->isVisible());
        EXPECT_EQ(jury.form->BestMixes1->text(), QString("A nap legjobb energiamixei…"));
    }
}

TEST_F(BestMixTest, TheFrontFillsTheTableAndThePlotWithTheOwnMixMarked) {
    UseSmallConfig();
    Program& p = Started(English);
    SetUnits(p, Gas, 2);
    SetUnits(p, Hydro, 1);
    auto dialog = SearchedDialog(p);
    ASSERT_TRUE(dialog->Result().has_value());
    const search::SearchResult& result = *dialog->Result();
    EXPECT_FALSE(result.partial);
    ASSERT_FALSE(result.front.empty());

    // The table lists the front within the cap (1 % by default).
    QTableWidget* table = dialog->FrontTable;
    const std::vector<search::MixResult>& listed = dialog->Capped().members;
    ASSERT_EQ(table->rowCount(), static_cast<int>(listed.size()));
    ASSERT_GT(table->rowCount(), 0);
    for (int row : {0, table->rowCount() - 1}) {
        for (int k = 0; k < KindCount; ++k) {
            EXPECT_EQ(table->item(row, k)->text().toInt(), listed[row].units[k]);
        }
        EXPECT_EQ(table->item(row, KindCount)->text().toStdString(),
                  FormatShown(listed[row].figures.relative_deviation, 0, 3));
    }
    EXPECT_EQ(table->horizontalHeaderItem(Gas)->text(), p.Lang(102));

    // Every front mix is one point of the cost bands; the own mix is a point of its own
    // (no day has run, so there is no result to mark), and so is each pick.
    int frontPoints = 0;
    int ownPoints = 0;
    int pickPoints = 0;
    for (QAbstractSeries* series : dialog->Plot->chart()->series()) {
        auto* scatter = qobject_cast<QScatterSeries*>(series);
        ASSERT_NE(scatter, nullptr);
        if (scatter->name() == p.Lang(809)) {
            ownPoints += scatter->count();
        } else if (QStringList{p.Lang(816), p.Lang(817), p.Lang(1262)}.contains(scatter->name())) {
            pickPoints += scatter->count();
        } else {
            EXPECT_NE(scatter->name(), p.Lang(810));
            frontPoints += scatter->count();
        }
    }
    EXPECT_EQ(frontPoints, table->rowCount());
    EXPECT_EQ(ownPoints, 1);
    EXPECT_EQ(pickPoints, 3);
}

// Each pick within the cap is marked in the plot where its member stands, named in the legend as
// the table's "Best in" column names it.
TEST_F(BestMixTest, ThePicksAreMarkedInThePlotAndNamedInTheLegend) {
    UseSmallConfig();
    for (int language : {English, Magyar}) {
        Program& p = Started(language);
        auto dialog = SearchedDialog(p);
        const search::CappedFront& capped = dialog->Capped();
        const std::pair<const std::optional<search::MixResult>*, int> picks[] = {
            {&capped.lowestCo2, 816}, {&capped.lowestCost, 817}, {&capped.balanced, 1262}};
        for (const auto& [pick, name] : picks) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(pick->has_value());
            const QList<QAbstractSeries*> series = dialog->Plot->chart()->series();
            const auto marked = std::find_if(series.begin(), series.end(),
                                             [&](auto* s) { return s->name() == p.Lang(name); });
            ASSERT_NE(marked, series.end());
            auto* scatter = qobject_cast<QScatterSeries*>(*marked);
            ASSERT_EQ(scatter->count(), 1);
            EXPECT_EQ(scatter->at(0), QPointF((*pick)->figures.co2_per_energy,
                                              (*pick)->figures.relative_deviation));
            const QList<QLegendMarker*> legend = dialog->Plot->chart()->legend()->markers(scatter);
            ASSERT_EQ(legend.size(), 1);
            EXPECT_EQ(legend[0]->label(), p.Lang(name));
            // Within the axes' ranges, so the mark is drawn.
            const auto* across = qobject_cast<QValueAxis*>(scatter->attachedAxes().value(0));
            const auto* up = qobject_cast<QValueAxis*>(scatter->attachedAxes().value(1));
            ASSERT_TRUE(across != nullptr && up != nullptr);
            EXPECT_TRUE(across->min() <= scatter->at(0).x() && scatter->at(0).x() <= across->max());
            EXPECT_TRUE(up->min() <= scatter->at(0).y() && scatter->at(0).y() <= up->max());
        }
    }
}

// At the dialog's default size the whole table shows in either language: nothing lies beyond
// its right edge, and the picks' column, last, is as wide as its heading and its longest cell.
TEST_F(BestMixTest, TheLastColumnOfTheTableShowsWholeInEitherLanguage) {
    UseSmallConfig();
    for (int language : {Magyar, English}) {
        Program& p = Started(language);
        auto dialog = SearchedDialog(p);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        QTableWidget* table = dialog->FrontTable;
        const int last = table->columnCount() - 1;
        ASSERT_GT(table->rowCount(), 0);
        EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(table->columnViewportPosition(last) + table->columnWidth(last),
                  table->viewport()->width());
        EXPECT_GE(table->columnWidth(last), table->horizontalHeader()->sectionSizeHint(last));
        // A member that is several picks has one a line, each line whole.
        int picks = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QStringList lines =
                table->item(row, last)->text().split('\n', Qt::SkipEmptyParts);
            picks += static_cast<int>(lines.size());
            for (const QString& line : lines) {
                EXPECT_GT(table->columnWidth(last), table->fontMetrics().horizontalAdvance(line))
                    << line.toStdString();
            }
            EXPECT_GE(table->rowHeight(row),
                      static_cast<int>(lines.size()) * table->fontMetrics().lineSpacing());
        }
        EXPECT_GE(picks, 4) << "the lowest deviation and the three picks are in the table";
        // The plot beside it keeps room for its points and legend.
        EXPECT_GE(dialog->Plot->width(), 400);
    }
}

TEST_F(BestMixTest, TheChosenMixIsSetOnThePlantsOnlyBeforeARun) {
    UseSmallConfig();
    Program& p = Started(English);
    auto dialog = SearchedDialog(p);
    ASSERT_GT(dialog->FrontTable->rowCount(), 1);
    EXPECT_FALSE(dialog->ApplyButton->isEnabled()) << "nothing chosen yet";
    const int row = dialog->FrontTable->rowCount() - 1;
    dialog->FrontTable->selectRow(row);
    ASSERT_TRUE(dialog->ApplyButton->isEnabled());
    Click(dialog->ApplyButton);
    const search::Mix& chosen = dialog->Capped().members[static_cast<std::size_t>(row)].units;
    for (int k = 0; k < KindCount; ++k) {
        EXPECT_EQ(p.state.Plants[k].NoOfUnits, chosen[k]) << k;
    }
    const Plant& storage = p.state.Plants[StorageIndex];
    EXPECT_EQ(storage.ActCapacity, storage.NoOfUnits * 0.5 * storage.max_reserve);

    Click(p.form->Button1);  // the day starts: the units are locked
    dialog->FrontTable->clearSelection();
    dialog->FrontTable->selectRow(0);
    EXPECT_FALSE(dialog->ApplyButton->isEnabled());
    const search::Mix before = chosen;
    p.form->ApplyMixUnits(dialog->Capped().members[0].units);
    for (int k = 0; k < KindCount; ++k) {
        EXPECT_EQ(p.state.Plants[k].NoOfUnits, before[k]) << k;
    }
}

TEST_F(BestMixTest, SettingAMixPutsEveryPlantOnAutomaticControlSoTheDayIsTheOneListed) {
    UseSmallConfig();
    Program& p = Started(English);
    p.form->CheckBox1->setChecked(false);  // the chosen day, not a random one
    for (Plant& plant : p.state.Plants) {
        plant.AutoControl = false;  // every kind left on hand control
    }
    // The window's own lists: every flexible kind in kind order.
    StartSettings settings;
    settings.up.fill(-1);
    const std::vector<int> flexible = FlexibleKinds(p.state);
    std::copy(flexible.begin(), flexible.end(), settings.up.begin());
    settings.down = settings.up;
    auto dialog = SearchedDialog(p, settings);
    const search::CappedFront& capped = dialog->Capped();
    ASSERT_TRUE(capped.balanced.has_value());
    const auto row = std::find_if(capped.members.begin(), capped.members.end(),
                                  [&](auto& r) { return r.units == capped.balanced->units; });
    ASSERT_NE(row, capped.members.end());
    dialog->FrontTable->selectRow(static_cast<int>(row - capped.members.begin()));
    Click(dialog->ApplyButton);
    for (int k = 0; k < KindCount; ++k) {
        EXPECT_TRUE(p.state.Plants[k].AutoControl) << k;
        EXPECT_EQ(p.state.Plants[k].NoOfUnits, row->units[k]) << k;
    }

    Click(p.form->Button1);
    for (int h = 0; h < HoursPerDay; ++h) {
        Tick(p);
    }
    p.form->Timer2->stop();
    EXPECT_EQ(RelativeDeviation(p.state), row->figures.relative_deviation);
    EXPECT_EQ(Co2PerEnergy(p.state), row->figures.co2_per_energy);
    EXPECT_EQ(UnitCost(p.state), row->figures.unit_cost);
}

TEST_F(BestMixTest, TheCapFieldFiltersTheTableAndRefusesWhatIsNoCap) {
    UseSmallConfig();
    Program& p = Started(English);
    auto dialog = SearchedDialog(p);
    const std::size_t frontSize = dialog->Result()->front.size();
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"1000", true}, {"0.001", true}, {"-1", false}, {"abc", false}, {"1", true}};
    int rows = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog->CapEdit->setText(c.typed);
        emit dialog->CapEdit->editingFinished();
        if (!c.accepted) {
            EXPECT_EQ(dialog->StatusLabel->text(), p.Lang(1269));
            EXPECT_EQ(dialog->FrontTable->rowCount(), rows) << "the table stays as it was";
            continue;
        }
        rows = dialog->FrontTable->rowCount();
        EXPECT_EQ(rows, static_cast<int>(dialog->Capped().members.size()));
        EXPECT_EQ(dialog->Capped().maxDeviation, std::stod(c.typed));
        if (std::string(c.typed) == "1000") {
            EXPECT_EQ(static_cast<std::size_t>(rows), frontSize);
        }
    }
}

TEST_F(BestMixTest, ACancelledSearchShowsWhatItFoundMarkedPartial) {
    UseSmallConfig();
    Program& p = Started(English);
    StartSettings settings;
    settings.up = {Gas, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    settings.down = settings.up;
    TBestMixDlg dialog(p.strings, p.state, p.form->Tables(), settings, p.form->LocalKindNames(),
                       [](const search::Mix&) {});
    // Cancel pressed before the threads take their first mixes: the stop is certain to
    // come first, so the result is partial whatever the machine's speed.
    dialog.CancelSearch();
    EXPECT_FALSE(dialog.Result().has_value()) << "no search ran yet";
    dialog.StartSearch();
    dialog.CancelSearch();
    ASSERT_TRUE(dialog.Result().has_value());
    EXPECT_TRUE(dialog.Result()->partial);
    EXPECT_EQ(dialog.Result()->mixes, 0u);
    EXPECT_TRUE(dialog.StatusLabel->text().contains(p.Lang(812)));
    EXPECT_TRUE(dialog.StatusLabel->text().contains(p.Lang(1700).section("%1", 0, 0)))
        << "the time taken";
    EXPECT_FALSE(dialog.CancelButton->isEnabled());
}

}  // namespace
}  // namespace powermix::testing_main
