// The page's views against the window's for the same states: the page binding's view code,
// built natively, must show every figure and text the window shows, so that neither can drift
// from the other. Odd states come first: negative zeros, an over-full store, a NaN store.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../view/view_states.h"
#include "best_mix_figures.h"
#include "best_mix_view.h"
#include "day_run.h"
#include "explain_text.h"
#include "main_window_fixture.h"
#include "mix_rules.h"
#include "page_views.h"
#include "stat_dialog.h"
#include "web_day.h"

namespace powermix {
namespace {

using namespace testing_main;
using nlohmann::json;

using testing::NaN;
using testing::TinyNegative;

// Puts one state into both the desktop window and a page session and compares what they show, box
// by box. An OddState names a state and sets it on a fresh program; the fixture's Both refreshes
// the window and copies the result to the page, and the tests then read the page's JSON beside the
// window's widgets. The best-mix tests go further: one joins the results of two workers under a
// typed cap, the other sets a mix on the plants by both routes and checks each against the model.
struct OddState {
    const char* name;
    std::function<void(SimState&)> set;
};

// Writes the plant fields directly, so figures derived from the units are out of date until a
// refresh. The other states mostly start from this mix and then spoil one thing.
void BuildMix(SimState& s) {
    s.Plants[Coal].NoOfUnits = 10;
    s.Plants[Gas].NoOfUnits = 4;
    s.Plants[Nuclear].NoOfUnits = 3;
    s.Plants[Hydro].NoOfUnits = 1;
    s.Plants[StorageIndex].NoOfUnits = 4;
    s.Plants[StorageIndex].ActCapacity = 12;
}

void TwoHoursRun(SimState& s) {
    BuildMix(s);
    testing::SetTwoHourTotals(s);
    s.Plants[Coal].ActPower = 4.5;
    s.Plants[Gas].ActPower = 0.5;
}

void NegativeZeros(SimState& s) {
    BuildMix(s);
    s.SimMinute = 60;
    s.RunTotals.fill(TinyNegative);
    // Production and demand are set after the fill, which would otherwise overwrite them. With 1
    // as divisor, figures per unit of energy stay defined and come out as tiny negatives that
    // round to zero.
    s.RunTotals[Production] = 1;
    s.RunTotals[Demand] = 1;
    for (Plant& p : s.Plants) {
        p.ActPower = -0.0;
        p.ActCapacity = TinyNegative;
        ShowPower(s, p);
    }
    // Set after the loop, so the store's text still stems from -0.0 until the output is shown
    // again.
    s.Plants[StorageIndex].ActPower = TinyNegative;
}

const OddState States[] = {
    {"an empty day", [](SimState&) {}},
    {"a mix before its day", BuildMix},
    {"two hours of a day", TwoHoursRun},
    {"a negative zero in every figure", NegativeZeros},
    {"an over-full store",
     [](SimState& s) {
         BuildMix(s);
         s.Plants[StorageIndex].ActCapacity = 72;
     }},
    {"a store below empty",
     [](SimState& s) {
         BuildMix(s);
         s.Plants[StorageIndex].ActCapacity = -5;
     }},
    {"a NaN store",
     [](SimState& s) {
         BuildMix(s);
         // NaN makes every ordered comparison false, so a limit written with < and one written
         // with > can treat it differently. Page and window must still agree.
         s.Plants[StorageIndex].ActCapacity = NaN;
     }},
    {"a store of no capacity",
     [](SimState& s) {
         BuildMix(s);
         // BuildMix has left 12 in the store, so a filling level taken as content over capacity
         // has a zero divisor.
         s.Plants[StorageIndex].max_reserve = 0;
     }},
};

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

class PageMatchesWindow : public MainWindowTest {
  protected:
    /// The window with `odd` applied and refreshed, and a page session holding the same state.
    Program& Both(const OddState& odd) {
        Program& p = Started(English);
        // The order matters: the state is set, the window derives its figures from it, and only
        // then does the page get its copy. Copying before the refresh would compare a stale state
        // with a fresh one.
        odd.set(p.state);
        p.form->RefreshAll();
        m_day.state() = p.state;
        // The copy brings the window's callback along. Cleared, work on the page's state cannot
        // write into the window's widgets.
        m_day.state().OnShowPower = nullptr;
        return p;
    }

    web::WebDay m_day{English, 7};
};

TEST_F(PageMatchesWindow, SummaryPanelsAndPlantPanels) {
    for (const OddState& odd : States) {
        Program& p = Both(odd);
        const json page = web::MainView(m_day);
        const json& summary = page.at("summary");
        // The same name is the key in the page's JSON and the object name of the window's box, so
        // renaming either side alone breaks the lookup.
        for (const char* box : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit6", "Edit7", "Edit22"}) {
            EXPECT_EQ(summary.at(box).get<std::string>(), Text(Child<QLineEdit>(p.form.get(), box)))
                << box << ", " << odd.name;
        }
        EXPECT_EQ(summary.at("storageFrame").get<int>(), p.form->Shape5->width()) << odd.name;
        EXPECT_EQ(summary.at("storageFill").get<int>(), p.form->Shape6->width()) << odd.name;
        // The kinds before StorageIndex each have a capacity bar; the store is covered by the
        // frame and fill widths above.
        for (int k = 0; k < StorageIndex; ++k) {
            const json& bar = summary.at("bars").at(std::size_t(k));
            const QFrame* shown = p.form->CapacityBars[std::size_t(k)];
            // The page counts a bar's left edge from its surrounding frame, while the widget's x
            // counts from its parent, so the frame's own x is taken off.
            EXPECT_EQ(bar.at("left").get<int>(), shown->x() - p.form->Shape3->x()) << odd.name;
            EXPECT_EQ(bar.at("width").get<int>(), shown->width()) << odd.name;
        }
        for (int k = 0; k < KindCount; ++k) {
            const json& plant = page.at("plants").at(std::size_t(k));
            const TPowerP* panel = p.form->PlantPanel(k);
            EXPECT_EQ(plant.at("units").get<std::string>(),
                      Text(Child<QLineEdit>(panel, "UnitsEdit")))
                << k << ", " << odd.name;
            EXPECT_EQ(plant.at("pmax").get<std::string>(), Text(Child<QLineEdit>(panel, "MaxEdit")))
                << k << ", " << odd.name;
            EXPECT_EQ(plant.at("output").get<std::string>(),
                      Text(Child<QLineEdit>(panel, "PowerEdit")))
                << k << ", " << odd.name;
        }
    }
}

TEST_F(PageMatchesWindow, StatisticsDialog) {
    for (const OddState& odd : States) {
        Program& p = Both(odd);
        TStatDialog* dialog = p.form->StatDialog();
        // Thirty slots let the index equal the number in the box's name; slot 0 stays unused.
        std::array<std::string, 30> before;
        for (int n = 1; n < 30; ++n) {
            // Saved before FormActivate fills the dialog, as the old text is the expected one for
            // a box missing from the page's JSON.
            before[std::size_t(n)] = Text(dialog->Edits[std::size_t(n)]);
        }
        dialog->FormActivate();
        const json page = web::StatView(m_day);
        for (int n = 1; n < 30; ++n) {
            const std::string box = "Edit" + std::to_string(n);
            // A box the page leaves out keeps its text in the window too.
            const std::string expected =
                page.contains(box) ? page.at(box).get<std::string>() : before[std::size_t(n)];
            EXPECT_EQ(Text(dialog->Edits[std::size_t(n)]), expected) << box << ", " << odd.name;
        }
    }
}

TEST_F(PageMatchesWindow, PlantDataDialog) {
    for (const OddState& odd : States) {
        Program& p = Both(odd);
        TPPTDataDlg* dialog = p.form->PlantDataDialog();
        for (int k = 0; k < KindCount; ++k) {
            // ShowPlant fills the boxes for the kind in PlantIndex, so the index has to be set
            // first.
            dialog->PlantIndex = k;
            dialog->ShowPlant();
            const json page = web::PlantDialogView(m_day, k, false);
            for (const char* box : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
                                    "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit15"}) {
                EXPECT_EQ(page.at(box).get<std::string>(), Text(Child<QLineEdit>(dialog, box)))
                    << box << " of kind " << k << ", " << odd.name;
            }
            EXPECT_EQ(page.at("hint").get<std::string>(),
                      Child<QLineEdit>(dialog, "Edit9")->toolTip().toStdString())
                << k << ", " << odd.name;
        }
    }
}

// A front member's units go onto the plants as the window's dialog sets them (the store half
// full, the figures refreshed); units the plants cannot take, or a run under way, change nothing.
// Two workers' shares of four mixes: the front's deviations are 0.4, 1.0004 (shown as 1.000,
// so within a 1 % cap) and 2.5, the last the cheapest; the third mix of the first share is
// beaten by the second.
const json TwoShares = json::parse(R"([
    {"mixes": 2, "partial": false, "front": [[1,0,0,0,0,0,0, 0.4, 80, 90],
                                             [0,1,0,0,0,0,0, 1.0004, 60, 85]]},
    {"mixes": 2, "partial": true, "front": [[0,0,1,0,0,0,0, 2.5, 50, 40],
                                            [0,0,0,1,0,0,0, 0.5, 90, 95]]}])");

// A row of TwoShares holds seven unit counts in the order of the kinds, then deviation, CO2 and
// cost. The mix with 0.5, 90 and 95 loses to 0.4, 80 and 90 in all three, so joining the shares
// has to drop it although it led within its own share.
TEST_F(PageMatchesWindow, BestMixFrontWithinTheCapTypedOrTheCapRefused) {
    struct Case {
        const char* cap;
        std::vector<int> members;  ///< the kind each member's single unit is of
        const char* co2;
        const char* cost;
        bool noneWithin;
    };
    // The cap includes its own value: 0.4 keeps the mix at 0.4. Under a cap of 1, gas wins both
    // picks with 60 against 80 and 85 against 90. A cap of 5 lets nuclear in, which wins with 50
    // and 40; blanks around the number do no harm.
    const Case cases[] = {
        {"1", {Coal, Gas}, "Gas", "Gas", false},
        {" 5\t", {Coal, Gas, Nuclear}, "Nuclear", "Nuclear", false},
        {"0.4", {Coal}, "Coal", "Coal", false},
        {"0.1", {}, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        const json view = web::JoinedFrontView(m_day, TwoShares, c.cap);
        ASSERT_FALSE(view.contains("refused"));
        EXPECT_EQ(view.at("mixes"), 4);
        // The front's size is taken before the cap, so it stays 3 even where fewer members, or
        // none, are listed.
        EXPECT_EQ(view.at("front_size"), 3);
        const json& front = view.at("front");
        ASSERT_EQ(front.size(), c.members.size());
        ASSERT_EQ(view.at("rows").size(), c.members.size());
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            // Front members give their units by kind name, while table rows give them by position;
            // both must name the same kind.
            EXPECT_EQ(front[i].at("units").at(std::string(KindNames[c.members[i]])), 1);
            EXPECT_EQ(view.at("rows")[i].at("units")[std::size_t(c.members[i])], 1);
        }
        for (const auto& [pick, kind] : {std::pair{"co2", c.co2}, std::pair{"cost", c.cost}}) {
            // With no member within the cap the picks are present but null, so a reader has to
            // test for that before using one.
            const json& mix = view.at("picks").at(pick);
            EXPECT_EQ(mix.is_null(), kind == nullptr) << pick;
            if (kind != nullptr) {
                EXPECT_EQ(mix.at("units").at(kind), 1) << pick;
            }
        }
        // The lowest deviation ignores the cap: coal's 0.4 is reported even under a cap of 0.1,
        // where the list is empty.
        EXPECT_EQ(view.at("lowest_deviation").at("units").at("Coal"), 1);
        // The counts, the stopped share, and a cap below every member named with the lowest.
        std::string status = FillIn(m_day.Text(view::SBestMixCounted),
                                    {"4", "3", std::to_string(c.members.size())}) +
                             " " + m_day.Text(view::SBestMixPartial);
        if (c.noneWithin) {
            status += " " + FillIn(m_day.Text(view::SBestMixNoneWithin), {"0.1", "0.400"});
        }
        EXPECT_EQ(view.at("status"), status);
    }
    // The deviation is compared as shown: 1.0004 shows as 1.000 and is within 1 %; its cell
    // says so, with the picks it is, one a line, and the plot outlines it as each of them.
    const json withinOne = web::JoinedFrontView(m_day, TwoShares, "1");
    // Row 1 is the gas mix. The unit counts fill the first KindCount cells, the deviation follows
    // at index KindCount, and the names of its picks stand three cells further on.
    const json& gas = withinOne.at("rows").at(1).at("cells");
    EXPECT_EQ(gas[KindCount], "1.000");
    EXPECT_EQ(gas[KindCount + 3], m_day.Text(view::SBestMixBestCo2) + "\n" +
                                      m_day.Text(view::SBestMixBestCost) + "\n" +
                                      m_day.Text(view::SBestMixBalanced));
    const json& picks = withinOne.at("plot").at("picks");
    const json& gasPoint = withinOne.at("plot").at("points").at(1);  // CO2, deviation, band
    ASSERT_EQ(picks.size(), 3u);
    const std::pair<const char*, int> marks[] = {{"co2", view::SBestMixBestCo2},
                                                 {"cost", view::SBestMixBestCost},
                                                 {"balanced", view::SBestMixBalanced}};
    for (std::size_t i = 0; i < picks.size(); ++i) {
        EXPECT_EQ(picks[i].at("mark"), marks[i].first);
        EXPECT_EQ(picks[i].at("name"), m_day.Text(marks[i].second));
        // Only the first two values of the point are compared, since a pick carries its position
        // but not the band.
        EXPECT_EQ(picks[i].at("point"), json({gasPoint.at(0), gasPoint.at(1)}));
    }
    // The cap has to be a finite number, not negative and with nothing but blanks around it. The
    // whole view is compared, so a refusal must not carry a front or picks along.
    for (const char* bad : {"", "abc", "-1", "1,5,0", "nan", "inf", "1 %"}) {
        EXPECT_EQ(web::JoinedFrontView(m_day, TwoShares, bad),
                  json({{"refused", m_day.Text(view::SBestMixBadCap)}}))
            << bad;
    }
}

TEST_F(PageMatchesWindow, BestMixUnitsSetOnThePlants) {
    const std::vector<int> legal = {3, 2, 1, 4, 2, 1, 3};
    struct Case {
        const char* name;
        std::vector<int> units;
        bool runStarted;
        bool applied;
    };
    const Case cases[] = {
        {"a front member", legal, false, true},
        {"too few kinds", {3, 2, 1}, false, false},
        {"more than a kind's maximum", {3, 2, 1, 4, 2, 1, 999}, false, false},
        {"fewer than none", {3, -1, 1, 4, 2, 1, 3}, false, false},
        {"over the capacity limit", {10, 10, 4, 15, 20, 3, 2}, false, false},
        {"during a run", legal, true, false},
    };
    // A day paused with plants high and one on manual: the mix starts afresh all the same.
    const OddState leftHigh = {"a paused day left high", [](SimState& s) {
                                   TwoHoursRun(s);
                                   s.Plants[Coal].AutoControl = false;
                                   s.RunPaused = true;
                               }};
    for (const Case& c : cases) {
        Program& p = Both(leftHigh);
        // Both has already copied the state, so the flag is set on each side separately.
        p.state.RunStarted = c.runStarted;
        m_day.state().RunStarted = c.runStarted;
        const SimState before = m_day.state();
        EXPECT_EQ(web::ApplyMixUnits(m_day, c.units), c.applied) << c.name;
        // The expectation is built from the untouched copy by the model's own functions, which
        // gives page and window a common reference rather than only each other.
        SimState expected = before;
        // Only accepted units reach the window, so a list of the wrong length is never copied into
        // the fixed array. In the refused cases both states are held against the copy taken
        // before.
        if (c.applied) {
            std::array<int, KindCount> units{};
            std::copy(c.units.begin(), c.units.end(), units.begin());
            p.form->ApplyMixUnits(units);
            StartMixAfresh(expected, units);
            // The refresh comes after the units are set because the derived figures are computed
            // from them.
            RefreshModel(expected);
            // The day was paused beforehand; the button's text shows that the next press begins a
            // new day instead of continuing that one.
            EXPECT_EQ(p.form->Button1->text(), "Start") << c.name;
        }
        for (const SimState* front : {&m_day.state(), &p.state}) {
            EXPECT_EQ(front->RunPaused, expected.RunPaused) << c.name;
            for (int k = 0; k < KindCount; ++k) {
                const Plant& got = front->Plants[k];
                const Plant& want = expected.Plants[k];
                EXPECT_EQ(got.NoOfUnits, want.NoOfUnits) << c.name << ", kind " << k;
                EXPECT_EQ(got.ActCapacity, want.ActCapacity) << c.name << ", kind " << k;
                EXPECT_EQ(got.ActPower, want.ActPower) << c.name << ", kind " << k;
                EXPECT_EQ(got.AutoControl, want.AutoControl) << c.name << ", kind " << k;
            }
        }
        // After an accepted mix the page's capacity must equal the window's refreshed one; after a
        // refusal it must still be the old figure.
        EXPECT_EQ(m_day.state().InstalledCapacity,
                  c.applied ? p.state.InstalledCapacity : before.InstalledCapacity)
            << c.name;
    }
}

}  // namespace
}  // namespace powermix
