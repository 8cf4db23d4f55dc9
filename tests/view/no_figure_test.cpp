// Figures that an extreme set-up overflows (infinite) or leaves undefined: every view shows the
// word of the language in their place, never "inf" or "nan", and JSON writes null.
#include <gtest/gtest.h>

#include <sstream>

#include "day_view.h"
#include "shown_number.h"
#include "stat_view.h"
#include "summary_view.h"
#include "view_states.h"

namespace powermix::view {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Looks for the spellings in lower and in upper case anywhere in the text, so an ordinary word
// containing these letters would count too. The mixed spelling "NaN" is not among them.
bool ShowsANumberThatIsNone(const std::string& text) {
    for (const char* bad : {"inf", "nan", "INF", "NAN"}) {
        if (text.find(bad) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Two hours whose totals overflowed: AvDemand 1e308 makes the demand infinite, costs of 1e308
// the cost, and their ratios undefined.
SimState Overflowed(int language) {
    // The ordinary two-hour totals are filled in first and then partly overwritten. The totals not
    // touched here stay finite, which lets the test see good and bad figures side by side.
    SimState state = testing::ViewState();
    testing::SetTwoHourTotals(state);
    state.LanguageIndex = language;
    state.RunTotals[Demand] = Inf;
    state.RunTotals[ExportImport] = -Inf;
    state.RunTotals[Deviation] = Inf;
    state.RunTotals[RunningCost] = Inf;
    state.RunTotals[CO2] = NaN;
    state.HourlyPlantOutput[HourlyDemand][0] = Inf;
    state.HourlyPlantOutput[Coal][1] = NaN;
    return state;
}

TEST(NoFigure, TheWordIsInEitherLanguage) {
    EXPECT_EQ(NoFigureWord(0), "tartományon kívül");
    EXPECT_EQ(NoFigureWord(1), "out of range");
    // The word is padded to the ten characters a number would take in these formats, so columns
    // stay aligned; the percent format adds no padding here. The sign of an infinity is dropped.
    EXPECT_EQ(ShownFigure(Inf, ThreeDecimals, "word"), "      word");
    EXPECT_EQ(ShownFigure(-Inf, TwoDecimals, "word"), "      word");
    EXPECT_EQ(ShownFigure(NaN, Percent, "word"), "word");
    EXPECT_EQ(ShownFigure(-0.0, ThreeDecimals, "word"), "     0.000");
}

TEST(NoFigure, BoxesTablesAndJsonShowNoInfinityNorNaN) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        const SimState state = Overflowed(language);
        const std::string word = NoFigureWord(language);

        const SummaryFigures summary = SummaryView(state);
        for (const std::string* text : {&summary.co2PerEnergy, &summary.unitCost,
                                        &summary.deviation, &summary.relativeDeviation}) {
            EXPECT_FALSE(ShowsANumberThatIsNone(*text)) << *text;
        }
        // The bare word is expected because in both languages it is longer than ten characters, so
        // padding to that width adds nothing.
        EXPECT_EQ(summary.deviation, word);
        EXPECT_EQ(summary.co2PerEnergy, word);

        const std::optional<StatBoxes> boxes = StatView(state);
        // Reading an empty optional is undefined, so the test must stop here if there are no
        // boxes.
        ASSERT_TRUE(boxes.has_value());
        for (const auto& [box, text] : *boxes) {
            EXPECT_FALSE(ShowsANumberThatIsNone(text)) << "Edit" << box << ": " << text;
        }
        EXPECT_EQ(boxes->at(2), word) << "the demand";
        EXPECT_EQ(boxes->at(1), "  10000.00") << "a finite figure beside them is shown as ever";

        std::ostringstream table;
        WriteDayTable(table, state);
        EXPECT_FALSE(ShowsANumberThatIsNone(table.str())) << table.str();
        EXPECT_NE(table.str().find("out of range"), std::string::npos)
            << "the table's headings are English, and so is its word";

        const std::string json = DayJson(state).dump();
        // The JSON library writes a number that is not finite as null, so neither spelling may
        // turn up in the dump. "NaN" is searched for separately below, since the helper does not
        // know it.
        EXPECT_FALSE(ShowsANumberThatIsNone(json)) << json;
        EXPECT_EQ(json.find("NaN"), std::string::npos);
    }
}

}  // namespace
}  // namespace powermix::view
