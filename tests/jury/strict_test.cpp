// What no program can have written makes a file inconsistent, naming the field; what the
// window writes stays consistent. Extreme values never end the batch; every text is in the
// chosen language and every problem carries its code and field.
#include <gmock/gmock.h>

#include <cstring>

#include "jury_file.h"
#include "jury_fixture.h"
#include "regulation.h"
#include "results_file.h"
#include "texts.h"

namespace powermix::jury::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Fixture for these tests: each one writes its files into m_folder, hands the path to Evaluate or
// EvaluateAll and checks the verdict and problems of the Record that comes back.
class JuryStrict : public ::testing::Test {
  protected:
    // Both contexts are function statics, built at the first call and then shared by the tests of
    // the process. An index other than 1 gives the Hungarian one.
    static const Context& Language(int index) {
        static const Context hungarian(std::nullopt, 0);
        static const Context english(std::nullopt, 1);
        return index == 1 ? english : hungarian;
    }
    static const Context& English() { return Language(1); }

    // The results file of a good day, one value of it (by its index) replaced by `value`.
    Record WithValue(int index, double value) {
        // Each value takes 8 bytes, so index 6 overwrites bytes 48 to 55. The index is not checked
        // here and must stay below 468. Nothing else in the file changes, so a problem found can
        // come only from the planted value.
        std::string bytes = ResultsFileBytes(SaveOf(RunSetup(English(), DaySetup{})));
        std::memcpy(bytes.data() + index * 8, &value, sizeof value);  // little-endian hosts
        const std::string path = m_folder.File("21.nrg");
        WriteText(path, bytes);
        return Evaluate(English(), path);
    }

    TempFolder m_folder;
};

struct Planted {
    const char* name;
    int index;  ///< of the value among the file's 468
    double value;
    const char* field;
};

TEST_F(JuryStrict, AFractionWhereTheProgramWritesWholeNumbersIsInconsistentNamingTheField) {
    // The indexes follow the file's order: the clock at 0, then four values for each plant from 1
    // + 4 * kind (its index first, its units second), then PriorityUp. Gas is kind 1, so its units
    // stand at 2 + 4 = 6; with seven kinds the list begins at 29, and its slot 2 is value 31.
    const Planted cases[] = {
        {"the clock", 0, 1440.5, "SimMinute"},
        {"gas units", 2 + 4 * Gas, 4.7, "Plants[1].NoOfUnits"},
        {"a plant's index", 1 + 4 * Hydro, 5.25, "Plants[5].kind_index"},
        {"a slot of the list for too little energy", 1 + 4 * KindCount + 2, 5.5, "PriorityUp[2]"},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.name);
        const Record r = WithValue(c.index, c.value);
        EXPECT_EQ(r.verdict, Verdict::Inconsistent);
        // Asserted, because front() on an empty list would be undefined.
        ASSERT_FALSE(r.problems.empty());
        EXPECT_EQ(r.problems.front().code, "fractional-value");
        EXPECT_EQ(r.problems.front().field, c.field);
        EXPECT_THAT(r.problems.front().text, HasSubstr(c.field));
    }
}

TEST_F(JuryStrict, AFractionInAResultsTextFileIsInconsistentToo) {
    const SimState state = RunSetup(English(), DaySetup{});
    // The ending carries the hour 22.5 where a whole number belongs; the second half of the test
    // uses 23 in the same place.
    std::string text = ResultsTextOf(state, "1\n101,1,22.5\n");
    WriteText(m_folder.File("22.txt"), text);
    const Record lastHour = Evaluate(English(), m_folder.File("22.txt"));
    EXPECT_EQ(lastHour.verdict, Verdict::Inconsistent);
    EXPECT_THAT(Codes(lastHour.problems), Contains("fractional-value"));

    // The text is built afresh with a whole last hour, so that Coal's units are the only fraction
    // left and must be what front() reports.
    text = ResultsTextOf(state, "1\n101,1,23\n");
    const std::string coal = "\n0,5,";
    // Turns Coal's row (kind 0, 5 units) into 5.5 units. If no such row were found, replace would
    // throw and fail the test instead of leaving the text unchanged.
    text.replace(text.find(coal), coal.size(), "\n0,5.5,");
    WriteText(m_folder.File("23.txt"), text);
    const Record units = Evaluate(English(), m_folder.File("23.txt"));
    EXPECT_EQ(units.verdict, Verdict::Inconsistent);
    ASSERT_FALSE(units.problems.empty());
    EXPECT_EQ(units.problems.front().field, "Plants[0].NoOfUnits");
}

TEST_F(JuryStrict, AKindTwiceInAListOrOneThatCannotBeRegulatedIsInconsistent) {
    struct Case {
        const char* name;
        PriorityList up;
        const char* code;
    };
    // A slot of -1 is unused. Each list has just one fault: Coal in slots 0 and 2, or a single
    // kind that may not be listed at all.
    const Case cases[] = {
        {"coal twice", {Coal, Gas, Coal, Reserve, -1, -1, -1, -1, -1, -1}, "repeated-kind"},
        {"nuclear listed",
         {Coal, Gas, Nuclear, Reserve, -1, -1, -1, -1, -1, -1},
         "unregulated-kind"},
        {"wind listed", {Wind, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "unregulated-kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DaySetup setup;
        // The list is in force during the whole run, so the saved day was really simulated with
        // it, not altered afterwards.
        setup.up = c.up;
        const std::string path = m_folder.File("24.nrg");
        WriteResultsFile(path, SaveOf(RunSetup(English(), setup)));
        const Record r = Evaluate(English(), path);
        EXPECT_EQ(r.verdict, Verdict::Inconsistent);
        // Exactly one problem is wanted: a bad list must not draw further problems after it.
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(r.problems.front().code, c.code);
        EXPECT_EQ(r.problems.front().field, "PriorityUp");
    }
}

// The window's hands at any hour: lists reordered and shortened, a plant taken off and put
// back on automatic control, output typed within the ramp.
TEST_F(JuryStrict, EverythingTheWindowCanWriteStaysConsistent) {
    DaySetup setup;
    setup.units = {6, 5, 2, 5, 5, 2, 4};
    // The chain does at most one thing in an hour. Coal is off automatic control from hour 11
    // until hour 17, with the shortened PriorityDown already in force.
    setup.hands = [](SimState& s, int hour) {
        if (hour == 3) {
            s.PriorityUp = {Hydro, Gas, Coal, Reserve, -1, -1, -1, -1, -1, -1};
        } else if (hour == 8) {
            s.PriorityDown = {Gas, Reserve, -1, -1, -1, -1, -1, -1, -1, -1};
        } else if (hour == 11) {
            s.Plants[Coal].AutoControl = false;
        } else if (hour == 17) {
            s.Plants[Coal].AutoControl = true;
            Plant& gas = s.Plants[Gas];
            // The typed value passes through LimitTypedOutput before it is stored; writing
            // ActPower + 0.4 directly could break the ramp and make the day inconsistent.
            gas.ActPower = LimitTypedOutput(s, gas, gas.ActPower + 0.4);
            ShowPower(s, gas);
        }
    };
    // The three lengths stop the day after the first list change, while Coal is still under manual
    // control, and after every step has been done.
    for (int hours : {5, 12, 24}) {
        SCOPED_TRACE(hours);
        setup.hours = hours;
        const SimState state = RunSetup(English(), setup);
        const std::string path = m_folder.File("25.nrg");
        WriteResultsFile(path, SaveOf(state));
        const Record r = Evaluate(English(), path);
        EXPECT_THAT(r.verdict, ::testing::AnyOf(Verdict::Replayed, Verdict::Consistent));
        // The double negation reads: no code other than "incomplete-day". An empty list passes as
        // well.
        EXPECT_THAT(Codes(r.problems), Not(Contains(Not("incomplete-day"))));
        const std::string jury = m_folder.File("25.ini");
        // The path is the same in each pass, so the jury file of the pass before is removed first.
        std::filesystem::remove(jury);
        WriteJuryStateFile(jury, SaveOf(state));
        EXPECT_THAT(Codes(Evaluate(English(), jury).problems),
                    Not(Contains(Not("incomplete-day"))));
    }
}

// A jury file whose hourly values are the largest finite numbers: its totals cannot be
// written back, which once ended the whole batch in a worker thread.
TEST_F(JuryStrict, ExtremeFiniteValuesGetAVerdictAndNeverEndTheBatch) {
    const std::string good = m_folder.File("26.ini");
    WriteJuryStateFile(good, SaveOf(RunSetup(English(), DaySetup{})));
    std::stringstream text;
    text << std::ifstream(good, std::ios::binary).rdbuf();
    std::string extreme = text.str();
    const std::size_t production = extreme.find("[Production]");
    ASSERT_NE(production, std::string::npos);
    // The search starts at [Production], so equal keys in earlier sections are left alone. Adding
    // 3 skips the line end, the digit and the equals sign; the old value is replaced up to its
    // line end. Each 1E308 is a finite double (the limit is about 1.8E308), but the sum of two
    // overflows to infinity.
    for (const char* key : {"\n0=", "\n1="}) {
        const std::size_t at = extreme.find(key, production) + 3;
        extreme.replace(at, extreme.find_first_of("\r\n", at) - at, "1E308");
    }
    const std::string path = m_folder.File("27.ini");
    WriteText(path, extreme);
    // Records come back in the order of the paths. The good file beside the extreme one must still
    // be replayed, and the missing one must get a record of its own instead of ending the run.
    const std::vector<Record> records =
        EvaluateAll(English(), std::vector<std::string>{path, good, path + ".missing"}, 2);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].verdict, Verdict::Inconsistent);
    EXPECT_THAT(Codes(records[0].problems), Contains("total-mismatch"));
    EXPECT_EQ(records[1].verdict, Verdict::Replayed);
    EXPECT_EQ(records[2].verdict, Verdict::Unreadable);
}

TEST_F(JuryStrict, EveryProblemIsInTheChosenLanguage) {
    WriteText(m_folder.File("28.nrg"), "");
    DaySetup setup;
    const SimState state = RunSetup(English(), setup);
    SavedDay changed = SaveOf(state);
    // Only the saved total is raised by 5; the rest of the day stays as the run left it, so the
    // two no longer agree.
    changed.RunTotals[Reserve] += 5;
    WriteResultsFile(m_folder.File("29.nrg"), changed);
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        const StringTable strings = LanguageTable(language);
        const Record empty = Evaluate(Language(language), m_folder.File("28.nrg"));
        ASSERT_EQ(empty.problems.size(), 1u);
        // The loader's sentence without the window's "Nothing was changed.".
        EXPECT_THAT(empty.problems.front().text,
                    HasSubstr(language == 0 ? "nem olvasható be: a fájl 0 bájt"
                                            : "was not read: it is 0 bytes long"));
        EXPECT_THAT(empty.problems.front().text,
                    Not(HasSubstr(language == 0 ? "Semmi sem" : "Nothing was")));
        const Record total = Evaluate(Language(language), m_folder.File("29.nrg"));
        ASSERT_FALSE(total.problems.empty());
        EXPECT_EQ(total.problems.front().code, "total-mismatch");
        EXPECT_EQ(total.problems.front().field, "Energy[Reserve]");
        // The field keeps its fixed name in both languages, while the sentence uses entry 107,
        // "Tározós" or "Storage", and must not show the field's name.
        EXPECT_THAT(total.problems.front().text, HasSubstr(strings.LangString(107)));
        EXPECT_THAT(total.problems.front().text, Not(HasSubstr("Energy[")));
    }
}

}  // namespace
}  // namespace powermix::jury::testing
