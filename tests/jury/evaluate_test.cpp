// One file evaluated: good days replay to the last bit, hands give "consistent", and each
// check finds exactly the fault planted in an otherwise good file.
#include <gmock/gmock.h>

#include <bit>
#include <cstdio>

#include "checks.h"
#include "jury_file.h"
#include "jury_fixture.h"
#include "model_data.h"
#include "ranking.h"
#include "regulation.h"
#include "report.h"

namespace powermix::jury::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class JuryEvaluate : public ::testing::Test {
  protected:
    static const Context& English() {
        static const Context context(std::nullopt, 1);
        return context;
    }

    Record EvaluateSaved(const SavedDay& day, const std::string& name = "7.nrg") {
        const std::string path = m_folder.File(name);
        WriteResultsFile(path, day);
        return Evaluate(English(), path);
    }

    // Totals booked again from the (changed) rows, so that only the planted fault remains.
    static void Rebook(SavedDay& day) {
        SimState state = English().Base();
        for (const SavedPlant& plant : day.Plants) {
            state.Plants[plant.index].NoOfUnits = plant.NoOfUnits;
        }
        HourlySeries rows{};
        for (int r = 0; r < HourlyRows; ++r) {
            rows[r] = *day.Hourly[r];
        }
        const auto totals = BookedTotals(state, rows, *day.SimMinute / 60);
        day.RunTotals.assign(totals.begin(), totals.begin() + SavedTotalSlots);
    }

    static void AddToHour(SavedDay& day, int row, int hour, double mw) {
        (*day.Hourly[row])[hour] += mw;
        if (row < KindCount) {
            (*day.Hourly[HourlyProduction])[hour] += mw;
        }
    }

    TempFolder m_folder;
};

bool SameBits(std::optional<double> a, std::optional<double> b) {
    return a.has_value() == b.has_value() &&
           (!a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b));
}

TEST_F(JuryEvaluate, GoodDaysReplayToTheLastBitWithTheDayAndFiguresOfTheirState) {
    DaySetup august;
    DaySetup january;
    january.month = Month::January;
    january.row = 16;
    january.units = {8, 6, 2, 0, 0, 3, 4};
    january.up = {Gas, Coal, Hydro, Reserve, -1, -1, -1, -1, -1, -1};
    DaySetup windy;  // much wind and a full store: the storage plant pumps and delivers
    windy.units = {2, 10, 0, 15, 20, 3, 4};
    windy.row = 309;
    DaySetup nothing;  // nothing built: no production, so no CO2 figure and no unit cost
    nothing.units = {};
    for (const DaySetup& setup : {august, january, windy, nothing}) {
        const SimState state = RunSetup(English(), setup);
        const Record r = EvaluateSaved(SaveOf(state));
        SCOPED_TRACE(setup.row);
        EXPECT_EQ(r.verdict, Verdict::Replayed);
        EXPECT_THAT(Texts(r.problems), IsEmpty());
        EXPECT_TRUE(r.complete);
        ASSERT_TRUE(r.day.has_value());
        EXPECT_EQ(r.day->month, setup.month);
        EXPECT_EQ(r.day->row, setup.row);
        EXPECT_EQ(r.day->date, SolarTable(English().Tables(), setup.month)[setup.row].Date);
        EXPECT_EQ(r.units, setup.units);
        EXPECT_TRUE(SameBits(r.co2PerEnergy, Co2PerEnergy(state)));
        EXPECT_TRUE(SameBits(r.unitCost, UnitCost(state)));
        EXPECT_TRUE(SameBits(r.relativeDeviation, RelativeDeviation(state)));
        EXPECT_TRUE(SameBits(r.exportImport, state.RunTotals[ExportImport]));
        EXPECT_EQ(r.installedGw, SumInstalledCapacity(state));
    }
}

TEST_F(JuryEvaluate, ChangesByHandGiveConsistentWithoutProblems) {
    // Coal and gas alone, coal first in both lists: gas moves only by hand.
    DaySetup thermal;
    thermal.units = {10, 10, 0, 0, 0, 0, 0};
    thermal.up = {Coal, Gas, -1, -1, -1, -1, -1, -1, -1, -1};
    thermal.down = thermal.up;
    DaySetup before = thermal;  // gas set by hand before Start
    before.hands = [](SimState& s, int hour) {
        if (hour < 0) {
            s.Plants[Gas].ActPower = LimitTypedOutput(s, s.Plants[Gas], 1.5);
            ShowPower(s, s.Plants[Gas]);
        }
    };
    DaySetup during = thermal;  // gas typed up during the run, within its ramp
    during.hands = [](SimState& s, int hour) {
        if (hour == 5) {
            Plant& gas = s.Plants[Gas];
            gas.ActPower = LimitTypedOutput(s, gas, gas.ActPower + 1.0);
            ShowPower(s, gas);
        }
    };
    DaySetup manual = thermal;  // coal off automatic control
    manual.hands = [](SimState& s, int hour) {
        if (hour < 0) {
            s.Plants[Coal].AutoControl = false;
        }
    };
    EXPECT_EQ(EvaluateSaved(SaveOf(RunSetup(English(), thermal))).verdict, Verdict::Replayed);
    for (const DaySetup& setup : {before, during, manual}) {
        const Record r = EvaluateSaved(SaveOf(RunSetup(English(), setup)));
        EXPECT_EQ(r.verdict, Verdict::Consistent);
        EXPECT_THAT(Texts(r.problems), IsEmpty());
    }
}

TEST_F(JuryEvaluate, AnIncompleteDayReplaysUpToItsClockAndSaysItIsNotComplete) {
    DaySetup setup;
    setup.hours = 10;
    const Record r = EvaluateSaved(SaveOf(RunSetup(English(), setup)));
    EXPECT_EQ(r.verdict, Verdict::Replayed);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.hours, 10);
    EXPECT_THAT(Texts(r.problems),
                ElementsAre("The day is not complete: the clock stands at 10:00"));

    // The first hour's demand alone fits several days: a note, not a fault.
    setup.hours = 1;
    const ProfileTable& demand = DemandTable(English().Tables(), Month::August);
    setup.row = 1;
    while (demand[setup.row].Hourly[0] != demand[0].Hourly[0]) {
        ++setup.row;  // a day whose first hour has the demand of August 1, 2007
    }
    const Record first = EvaluateSaved(SaveOf(RunSetup(English(), setup)));
    EXPECT_EQ(first.verdict, Verdict::Consistent);
    EXPECT_FALSE(first.day.has_value());
    ASSERT_EQ(first.problems.size(), 2u);
    EXPECT_THAT(first.problems[0].text, StartsWith("The demand row fits "));
}

struct Fault {
    const char* name;
    std::function<void(SavedDay&)> plant;
    bool rebook;  // book the totals again so that only this fault remains
    const char* problem;
    Verdict verdict = Verdict::Inconsistent;
};

// Wind 5 units, Solar 5, Coal 5, Gas 4, Nuclear 4, Reserve 4 on 2010-08-11 (August row 101).
TEST_F(JuryEvaluate, EachCheckFindsExactlyTheFaultPlantedInAGoodFile) {
    DaySetup setup;
    setup.units = {5, 4, 4, 5, 5, 0, 4};
    const SavedDay good = SaveOf(RunSetup(English(), setup));
    auto units = [](SavedDay& d, int kind, int n) {
        for (SavedPlant& p : d.Plants) {
            if (p.index == kind) {
                p.NoOfUnits = n;
            }
        }
    };
    const std::vector<Fault> faults = {
        {"a total", [](SavedDay& d) { d.RunTotals[CO2] += 1; }, false,
         "Total CO2: the file holds "},
        {"the production row", [](SavedDay& d) { (*d.Hourly[HourlyProduction])[5] += 50; }, true,
         "Hour 5: production "},
        {"the wind row", [](SavedDay& d) { AddToHour(d, Wind, 3, 10); }, true, "Hour 3, Wind: "},
        {"the solar row", [](SavedDay& d) { AddToHour(d, Solar, 12, -10); }, true,
         "Hour 12, Solar: "},
        {"a coal output above its range",
         [](SavedDay& d) { AddToHour(d, Coal, 0, 3000.5 - (*d.Hourly[Coal])[0]); }, true,
         "Hour 0, Coal: 3000.5 MW lies outside 1500 … 3000 MW"},
        {"nuclear moved although it cannot be regulated",
         [](SavedDay& d) { AddToHour(d, Nuclear, 9, -500); }, true, "Hour 9, Nuclear: "},
        {"the storage row", [](SavedDay& d) { (*d.Hourly[HourlyStorage])[14] *= 1.01; }, false,
         "Hour 14: the storage row holds "},
        {"the store at the end", [](SavedDay& d) { d.Plants[Reserve].ActCapacity += 1; }, false,
         "The store ends with "},
        // The loader itself refuses such a file, so the batch reports its refusal.
        {"units beyond maxNumber", [&](SavedDay& d) { units(d, Coal, 11); }, true,
         "the number of units of Coal is 11, outside 0 to 10", Verdict::Unreadable},
        {"installed capacity beyond 20 GW",
         [&](SavedDay& d) { units(d, Gas, 10), units(d, Wind, 15), units(d, Coal, 10); }, true,
         "The installed capacity 20.5 GW exceeds 20 GW"},
        {"the clock between hours", [](SavedDay& d) { d.SimMinute = 1430; }, false,
         "The clock stands at minute 1430"},
        {"a value where the simulator leaves 0", [](SavedDay& d) { (*d.Hourly[11])[4] = 1; }, false,
         "Hour 4, row 11: 1 where the simulator leaves 0"},
        {"the demand row", [](SavedDay& d) { (*d.Hourly[HourlyDemand])[17] += 1; }, true,
         "No day of the tables gives this demand row"},
        {"the final output", [](SavedDay& d) { d.Plants[Gas].ActPower = 2.5; }, false,
         "Gas: the final output 2.5 GW lies outside 0 … 2 GW"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        SavedDay day = good;
        fault.plant(day);
        if (fault.rebook) {
            Rebook(day);
        }
        const Record r = EvaluateSaved(day);
        EXPECT_EQ(r.verdict, fault.verdict);
        ASSERT_FALSE(r.problems.empty());
        if (fault.verdict == Verdict::Unreadable) {
            EXPECT_THAT(r.problems.front().text, testing::HasSubstr(fault.problem));
        } else {
            EXPECT_THAT(r.problems.front().text, StartsWith(fault.problem));
        }
    }
}

// 3 Coal, 9 Gas, 4 Nuclear, 13 Wind, 20 Solar and 3 Hydro make exactly 20 GW, though their sum
// in doubles lands just above it: the jury takes the mix as the window did.
TEST_F(JuryEvaluate, ExactlyTheLimitIsWithinIt) {
    DaySetup setup;
    setup.units = {3, 9, 4, 13, 20, 3, 0};
    const Record r = EvaluateSaved(SaveOf(RunSetup(English(), setup)));
    EXPECT_EQ(r.verdict, Verdict::Replayed);
    for (const auto& problem : r.problems) {
        EXPECT_NE(problem.code, "capacity") << problem.text;
    }
}

TEST_F(JuryEvaluate, ThePlantedFaultsAreTheOnlyProblemWhereTheFileStaysOtherwiseTrue) {
    DaySetup setup;
    const SavedDay good = SaveOf(RunSetup(English(), setup));
    SavedDay wind = good;
    AddToHour(wind, Wind, 3, 10);
    Rebook(wind);
    EXPECT_THAT(Texts(EvaluateSaved(wind).problems), ElementsAre(StartsWith("Hour 3, Wind: ")));
    SavedDay production = good;
    (*production.Hourly[HourlyProduction])[5] += 50;
    Rebook(production);
    EXPECT_THAT(Texts(EvaluateSaved(production).problems),
                ElementsAre(StartsWith("Hour 5: production ")));
}

TEST_F(JuryEvaluate, AChangeBeyondTheRampIsFoundWhereTheRangeAllowsIt) {
    // Nuclear of half the usual lowest output: it may stand anywhere from 2 to 4 GW, but with
    // no flexibility it keeps during a run what it started with.
    TempFolder folder;
    const std::string config = folder.File("ppt.ini");
    std::string text(std::string_view(data::DefaultConfig));
    const std::size_t at = text.find("min_power", text.find("[PP3]"));
    text.replace(at, text.find('\n', at) - at, "min_power=0.5");
    WriteText(config, text);
    const Context context(config, 1);
    DaySetup setup;
    SavedDay day = SaveOf(RunSetup(context, setup));
    (*day.Hourly[Nuclear])[9] += 1000;
    (*day.Hourly[HourlyProduction])[9] += 1000;
    SimState units = context.Base();
    for (const SavedPlant& p : day.Plants)
        units.Plants[p.index].NoOfUnits = p.NoOfUnits;
    HourlySeries rows{};
    for (int r = 0; r < HourlyRows; ++r)
        rows[r] = *day.Hourly[r];
    const auto totals = BookedTotals(units, rows, 24);
    day.RunTotals.assign(totals.begin(), totals.begin() + SavedTotalSlots);
    WriteResultsFile(folder.File("8.nrg"), day);
    const Record r = Evaluate(context, folder.File("8.nrg"));
    EXPECT_THAT(Texts(r.problems),
                ElementsAre(StartsWith("Hour 9, Nuclear: the change from 2000 MW to 3000 MW"),
                            StartsWith("Hour 10, Nuclear: the change from 3000 MW to 2000 MW")));
}

TEST_F(JuryEvaluate, JuryAndTextFilesReplayToThePrecisionTheyHold) {
    const SimState state = RunSetup(English(), DaySetup{});
    const std::string jury = m_folder.File("9.jury.ini");
    WriteJuryStateFile(jury, SaveOf(state));
    const Record fromJury = Evaluate(English(), jury);
    EXPECT_EQ(fromJury.format, Format::Jury);
    EXPECT_EQ(fromJury.id, "9");
    EXPECT_EQ(fromJury.verdict, Verdict::Replayed);
    EXPECT_THAT(Texts(fromJury.problems), IsEmpty());
    EXPECT_EQ(fromJury.day->row, 101);

    // A results text file names its day and holds no demand row.
    std::string text = ResultsTextOf(state, "1\n101,1,23\n");
    WriteText(m_folder.File("10.txt"), text);
    const Record fromText = Evaluate(English(), m_folder.File("10.txt"));
    EXPECT_EQ(fromText.format, Format::Text);
    EXPECT_EQ(fromText.verdict, Verdict::Replayed);
    EXPECT_THAT(Texts(fromText.problems), IsEmpty());

    const std::size_t line13 = text.find("\n1,1,1\n") + 7;
    text.insert(line13, "9");  // the first total, ten times larger and more
    WriteText(m_folder.File("11.txt"), text);
    EXPECT_THAT(Texts(Evaluate(English(), m_folder.File("11.txt")).problems),
                ElementsAre(StartsWith("Total energy of Coal: the file holds 9")));
}

// The jury state file's statistics hold rounded totals, the text file fewer slots: a day the
// replay reproduces is judged on the replayed day, so each format gives the results file's
// figures to the last bit, and so the same rank.
TEST_F(JuryEvaluate, TheSameDayGetsTheSameFiguresAndRankInEveryFormat) {
    DaySetup january;
    january.month = Month::January;
    january.row = 16;
    january.units = {8, 6, 2, 0, 0, 3, 4};
    january.up = {Gas, Coal, Hydro, Reserve, -1, -1, -1, -1, -1, -1};
    DaySetup windy;
    windy.units = {2, 10, 0, 15, 20, 3, 4};
    windy.row = 309;
    DaySetup thermal;  // coal, gas and nuclear on an early August day
    thermal.row = 40;
    thermal.units = {6, 6, 4, 0, 0, 2, 4};
    int day = 0;
    for (const DaySetup& setup : {DaySetup{}, january, windy, thermal}) {
        SCOPED_TRACE(setup.row);
        const SimState state = RunSetup(English(), setup);
        const std::string id = std::to_string(20 + day++);
        const std::string results = m_folder.File(id + ".nrg");
        const std::string jury = m_folder.File(id + ".jury.ini");
        const std::string text = m_folder.File(id + ".txt");
        WriteResultsFile(results, SaveOf(state));
        WriteJuryStateFile(jury, SaveOf(state));
        const std::string dayLine =
            std::to_string(setup.row) + (setup.month == Month::January ? ",0" : ",1") + ",23\n";
        WriteText(text, ResultsTextOf(state, "1\n" + dayLine));
        std::vector<Record> records = EvaluateAll(English(), {results, jury, text}, 1);
        ASSERT_EQ(records.size(), 3u);
        for (Record& r : records) {
            SCOPED_TRACE(FormatName(r.format));
            EXPECT_EQ(r.verdict, Verdict::Replayed);
            EXPECT_TRUE(SameBits(r.co2PerEnergy, Co2PerEnergy(state)));
            EXPECT_TRUE(SameBits(r.unitCost, UnitCost(state)));
            EXPECT_TRUE(SameBits(r.relativeDeviation, RelativeDeviation(state)));
            EXPECT_TRUE(SameBits(r.exportImport, state.RunTotals[ExportImport]));
            r.sameId.clear();  // three files of one ID, ranked here as three contestants
        }
        Rank(records, DefaultSortKeys());
        EXPECT_EQ(records[0].rank, 1);
        EXPECT_EQ(records[1].rank, 1);
        EXPECT_EQ(records[2].rank, 1);
    }
}

TEST_F(JuryEvaluate, FilesTheLoaderRefusesAreUnreadableWithItsMessage) {
    WriteText(m_folder.File("12.nrg"), std::string(100, '\0'));
    const Record shortFile = Evaluate(English(), m_folder.File("12.nrg"));
    EXPECT_EQ(shortFile.verdict, Verdict::Unreadable);
    EXPECT_THAT(Texts(shortFile.problems), ElementsAre(HasSubstr("3744 bytes")));
    const Record missing = Evaluate(English(), m_folder.File("13.nrg"));
    EXPECT_EQ(missing.verdict, Verdict::Unreadable);
    EXPECT_THAT(Texts(missing.problems), ElementsAre(HasSubstr("13.nrg")));
    WriteText(m_folder.File("14.txt"), "1\n101,1\n");
    EXPECT_EQ(Evaluate(English(), m_folder.File("14.txt")).verdict, Verdict::Unreadable);
}

// A list of files changes nothing: the loader's sentences stand there without the window's
// "Nothing was changed." or "Nothing was loaded.", each with its code.
TEST_F(JuryEvaluate, TheLoadersSentencesInTheListSayNothingOfChanges) {
    WriteText(m_folder.File("31.txt"), "1\n101,1,23\nnot,numbers\n");
    WriteText(m_folder.File("32.txt"), "1\n101,1\n");
    WriteText(m_folder.File("33.nrg"), std::string(10, '\0'));
    const struct {
        std::string name;
        std::string code;
        std::string text;
    } cases[] = {
        {"30.nrg", "cannot-open", "30.nrg could not be opened for reading"},
        {"31.txt", "not-number-list", "31.txt holds a line that is not a list of numbers: \"not,"},
        {"32.txt", "interrupted", "32.txt was not read: line 1 has fewer values"},
        {"33.nrg", "refused", "33.nrg was not read: it is 10 bytes long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Record r = Evaluate(English(), m_folder.File(c.name));
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(r.problems[0].code, c.code);
        EXPECT_THAT(r.problems[0].text, HasSubstr(c.text));
        EXPECT_THAT(r.problems[0].text, Not(HasSubstr("Nothing")));
        EXPECT_FALSE(r.internalFault);
    }
}

// A submission's bytes are judged as the same bytes in a file: verdict, day, figures and
// problems, for a good day, a day with a fault and a file the loader refuses.
TEST_F(JuryEvaluate, BytesWithoutAFileGetTheRecordOfTheFile) {
    const SavedDay good = SaveOf(RunSetup(English(), {}));
    SavedDay faulty = good;
    AddToHour(faulty, Coal, 5, 100);
    const std::string path = m_folder.File("7.nrg");
    for (const std::optional<SavedDay>& day :
         {std::optional(good), std::optional(faulty), std::optional<SavedDay>()}) {
        if (day) {
            WriteResultsFile(path, *day);
        } else {
            WriteText(path, std::string(100, '\0'));
        }
        const Record fromFile = Evaluate(English(), path);
        const Record fromBytes =
            EvaluateResultsBytes(English(), path, "7", powermix::testing::ReadBytes(path));
        EXPECT_EQ(RecordsJsonText({fromBytes}), RecordsJsonText({fromFile}));
        EXPECT_EQ(fromBytes.hourly, fromFile.hourly);
    }
}

TEST_F(JuryEvaluate, TheBatchKeepsTheOrderOnAnyNumberOfThreadsAndStopsWhenCancelled) {
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        DaySetup setup;
        setup.row = 20 * i;
        setup.hours = 1 + i * 2;
        paths.push_back(m_folder.File(std::to_string(100 + i) + ".nrg"));
        WriteResultsFile(paths.back(), SaveOf(RunSetup(English(), setup)));
    }
    paths.push_back(m_folder.File("missing.nrg"));
    const std::vector<Record> one = EvaluateAll(English(), paths, 1);
    std::size_t lastDone = 0;
    const std::vector<Record> three =
        EvaluateAll(English(), paths, 3, [&](std::size_t done, std::size_t) { lastDone = done; });
    ASSERT_EQ(one.size(), paths.size());
    ASSERT_EQ(three.size(), paths.size());
    EXPECT_EQ(lastDone, paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(three[i].path, paths[i]);
        EXPECT_EQ(three[i].verdict, one[i].verdict);
        EXPECT_EQ(three[i].day, one[i].day);
    }
    const std::atomic<bool> cancelled{true};
    EXPECT_THAT(EvaluateAll(English(), paths, 2, {}, &cancelled), IsEmpty());
}

}  // namespace
}  // namespace powermix::jury::testing
