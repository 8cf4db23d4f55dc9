// The jury state file: the golden file of a known state, updating a file, reading it back.
#include <gtest/gtest.h>

#include "file_errors.h"
#include "jury_file.h"
#include "numbers.h"
#include "persist_fixture.h"
#include "saved_file.h"

namespace powermix {
namespace {

using testing::KnownState;
using testing::LowerChecks;
using testing::TempFolder;
using testing::UpperChecks;

// The macro is a string literal joined to the path at compile time, so the golden file is found
// whatever folder the tests are run from.
const std::string GoldenPath = POWERMIX_SOURCE_DIR "/tests/persist/golden/jury_state.ini";

// The day that the golden file describes. The check columns are handed in separately because they
// belong to the chart rows and not to the simulation state.
SavedDay KnownDay() {
    return CaptureSavedDay(KnownState(), UpperChecks, LowerChecks);
}

/// The value of the first line of `text` that starts with `key` "=".
std::string ValueOf(const std::string& text, const std::string& key) {
    // The leading line feed ties the match to the start of a line, so a key that merely ends in
    // the same letters is not taken. A key on the very first line of the text is not found either;
    // in a jury file a section header stands there.
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos)
        return "<missing>";
    // Two characters are skipped besides the key: the line feed and the equals sign. In
    // "[General]\r\nTime=600" the match is at 10, so the value starts at 10 + 4 + 2 = 16.
    const std::size_t start = at + key.size() + 2;
    // On a last line without a break the search gives npos, and the oversized length then makes
    // substr take the rest of the text.
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

/// The text with LF line ends in place of CRLF.
std::string WithLf(std::string text) {
    // Erasing the CR moves its LF to the same position, so the search can go on from there without
    // skipping a pair that follows directly.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

TEST(JuryFileSave, AKnownStateGivesTheGoldenFileAndSavingTwiceChangesNothing) {
    // The bytes are compared as they are, line ends included. An empty golden file would prove
    // nothing, so the test stops there.
    const std::string golden = testing::ReadBytes(GoldenPath);
    ASSERT_FALSE(golden.empty());
    TempFolder folder;
    const std::string path = folder.File("jury.ini");
    WriteJuryStateFile(path, KnownDay());
    EXPECT_EQ(testing::ReadBytes(path), golden);
    // The second save finds the first one's file and so has to replace each key with the same
    // text. The folder listing afterwards shows that neither save left another file beside it.
    WriteJuryStateFile(path, KnownDay());
    EXPECT_EQ(testing::ReadBytes(path), golden);
    EXPECT_EQ(testing::FileNames(folder.Path()), std::vector<std::string>{"jury.ini"});
}

TEST(JuryFileSave, ADayNotYetRunHasZeroLoadFactorsAndZeroFixedValues) {
    // Three Coal units give a capacity above zero with no production, so the zeros expected below
    // come from a day that has plants but has not run. The capacity is summed after the units are
    // set, since it depends on them.
    SimState state = testing::ConfiguredState();
    state.Plants[Coal].NoOfUnits = 3;
    state.InstalledCapacity = SumInstalledCapacity(state);
    const std::string text = UpdateJuryStateText("", CaptureSavedDay(state, {}, {}));
    EXPECT_EQ(ValueOf(text, "Time"), "0");
    EXPECT_EQ(ValueOf(text, "Production   ."), "\t      0.00");
    EXPECT_EQ(ValueOf(text, "CO2          ."), "\t      0.00");
    EXPECT_EQ(ValueOf(text, "Cost         ."), "\t      0.00");
    for (const char* key : {"Total    .", "CoalPP   .", "GasPP    .", "NuclearPP.", "WindPP   .",
                            "SolarPP  .", "HydroPP  ."})
        EXPECT_EQ(ValueOf(text, key), "\t0") << key;
    // Without chart rows there is no SP1 or SP2 key, and so no section for them.
    EXPECT_EQ(text.find("[Plots]"), std::string::npos);
}

TEST(JuryFileSave, IntoAnExistingFileOnlyItsOwnKeysChange) {
    // The old text mixes what must survive (a remark, a foreign section, a foreign key) with two
    // sections the save also writes, one of them in lower case and with a padded key.
    const std::string existing =
        "; the jury's notes\n"
        "[Remarks]\n"
        "Checked=yes\n"
        "\n"
        "[general]\n"
        "  time = 5\n"
        "Extra=kept\n"
        "\n"
        "[PriorityUp]\n"
        "PUP0=3\n";
    // Both old sections are filled where they stand: Time becomes 600 behind the old "  time =",
    // PUP0 goes from 3 to 1, and PUP1, which was absent, follows it directly.
    const std::string text = UpdateJuryStateText(existing, KnownDay());
    // The old text has LF line ends and the save keeps them, while the golden file has CRLF, so
    // the golden text is converted before pieces of it are compared.
    const std::string golden = WithLf(testing::ReadBytes(GoldenPath));
    const std::string expectedStart =
        "; the jury's notes\n"
        "[Remarks]\n"
        "Checked=yes\n"
        "\n"
        "[general]\n"
        "  time =600\n"
        "Extra=kept\n"
        "\n"
        "[PriorityUp]\n"
        "PUP0=1\n"
        "PUP1=0\n";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
    // Everything else follows in the order of a fresh file.
    const std::size_t coal = golden.find("[Coal]");
    // General and PriorityUp are already in the old text, so just the other sections are appended:
    // the golden text from [Coal] up to [PriorityUp], then from [PriorityDown] to its end. The two
    // pieces must meet without a gap, which is why they are joined before the search.
    const std::size_t up = golden.find("[PriorityUp]");
    const std::size_t down = golden.find("[PriorityDown]");
    EXPECT_NE(text.find(golden.substr(coal, up - coal) + golden.substr(down)), std::string::npos);
}

TEST(JuryFileRoundTrip, TheStateComesBackWithTheTotalsRoundedToTwoDecimals) {
    TempFolder folder;
    const std::string path = folder.File("day.ini");
    const SimState saved = KnownState();
    WriteJuryStateFile(path, KnownDay());

    // A state with nothing built, so the units, powers and totals compared below must have come
    // from the file.
    SimState loaded = testing::ConfiguredState();
    loaded.RunTotals[RunningCost] = 42;  // the file does not hold it
    const LoadedFile file = LoadSavedFile(path, PlantNames(loaded));
    ASSERT_EQ(file.kind, SavedFileKind::JuryState);
    // Reading yields a separate SavedDay; the state changes only in this call. The profile tables
    // are handed over too.
    ApplySavedDay(file.day, loaded, testing::Tables());

    // Powers and capacities are compared for exact equality, so the file has to write those
    // doubles in a form that reads back to the same value. The totals get rounded expectations of
    // their own further down.
    EXPECT_EQ(loaded.SimMinute, 600);
    for (int k = 0; k < KindCount; ++k) {
        EXPECT_EQ(loaded.Plants[k].NoOfUnits, saved.Plants[k].NoOfUnits) << k;
        EXPECT_EQ(loaded.Plants[k].ActPower, saved.Plants[k].ActPower) << k;
        EXPECT_EQ(loaded.Plants[k].ActCapacity, saved.Plants[k].ActCapacity) << k;
    }
    EXPECT_EQ(loaded.PriorityUp, saved.PriorityUp);
    EXPECT_EQ(loaded.PriorityDown, saved.PriorityDown);
    EXPECT_EQ(file.day.UpperRows, UpperChecks);
    EXPECT_EQ(file.day.LowerRows, LowerChecks);
    EXPECT_EQ(loaded.HourlyPlantOutput, saved.HourlyPlantOutput);

    // The first ten slots are the saved totals at two decimals. The last three are computed from
    // rounded figures: CO2 is 16.88 percent of 73145.13, about 12346.90, and Deviation is 1.41
    // squared, 1.9881. The products are written out, not given as results, because the comparison
    // is exact and another order of multiplication could change the last bit.
    const std::array<double, 13> expected = {
        25000.12,
        12340.50,
        20000.00,
        7305.25,
        0.00,
        12000.00,
        -3500.75,
        73145.13,
        70000.00,
        3145.13,
        16.88 * 73145.13 * 0.01,  // CO2 from its share of the production
        6.84 * 73145.13 * 0.01,   // InvestmentCost likewise
        1.41 * 1.41};             // Deviation: the square of the rounded root
    for (int slot = 0; slot < 13; ++slot)
        EXPECT_EQ(loaded.RunTotals[slot], expected[slot]) << slot;
    // The 42 set before the load is still there: a total the file lacks keeps the state's value
    // instead of being zeroed.
    EXPECT_EQ(loaded.RunTotals[RunningCost], 42);
}

TEST(JuryFileRead, NamesAreCaseBlindValuesTrimmedAndMissingKeysTakeTheirDefaults) {
    // Slots 7 to 9 of both lists are given as -1 because their defaults would be 7, 8 and 9, which
    // name none of the seven plants and would have the text refused.
    const std::string text =
        "[GENERAL]\n"
        "time =\t 120 \t\n"
        "[coal]\n"
        "noofunits= 4\n"
        "ACTPOWER=1.5E-1\n"
        "[PriorityUp]\n"
        "pup7=-1\n"
        "PUP8=-1\n"
        "PUP9=-1\n"
        "[PriorityDown]\n"
        "PDown0=6\n"
        "PDown7=-1\r\n"
        "PDown8=-1\n"
        "PDown9=-1\n"
        "[plots]\n"
        "sp1=YyN\n"
        "[statist]\n"
        "production   .=\t   1000.00\n"
        "CO2          .=\t     20.00\n"
        "[production]\n"
        "25= 7.5\n";
    // The text is parsed directly, without a file on disk; the last argument is just a name.
    const SavedDay day = ParseJuryState(text, PlantNames(testing::ConfiguredState()), "t.ini");
    EXPECT_EQ(day.SimMinute, 120);
    EXPECT_EQ(day.Plants[Coal], (SavedPlant{Coal, "Coal", 4, 0.15, 0}));
    EXPECT_EQ(day.Plants[Gas], (SavedPlant{Gas, "Gas", 0, 0, 0}));
    // A missing PUP n gives slot n the value n.
    EXPECT_EQ(day.PriorityUp, (PriorityList{0, 1, 2, 3, 4, 5, 6, -1, -1, -1}));
    EXPECT_EQ(day.PriorityDown, (PriorityList{6, 1, 2, 3, 4, 5, 6, -1, -1, -1}));
    // Only a capital Y checks; a missing SP2 sets no row.
    EXPECT_EQ(day.UpperRows, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(day.LowerRows.empty());
    // CO2 is stored as a percentage of the production, so 20.00 with a production of 1000 reads as
    // 200.
    EXPECT_EQ(day.RunTotals[Production], 1000);
    EXPECT_EQ(day.RunTotals[CO2], 20.0 * 1000 * 0.01);
    EXPECT_EQ(day.RunTotals[Demand], 0);
    // Hourly keys count through the rows at 24 hours each: key 25 is 24 * 1 + 1, so row 1, hour 1.
    // An hour without a key reads as 0.
    EXPECT_EQ((*day.Hourly[1])[1], 7.5);
    EXPECT_EQ((*day.Hourly[0])[0], 0);
}

TEST(JuryFileRead, TwoKindsOfOneNameShareOneSection) {
    // Sections are named after the plants, so giving Wind the name "Coal" makes two kinds write to
    // and read from the same section.
    SimState state = KnownState();
    state.Plants[Wind].name = "Coal";
    TempFolder folder;
    const std::string path = folder.File("shared");
    WriteJuryStateFile(path, CaptureSavedDay(state, {}, {}));
    const std::string text = testing::ReadBytes(path);
    EXPECT_EQ(text.find("[Wind]"), std::string::npos);
    // The first and last find agree only if there is no second [Coal] header.
    EXPECT_EQ(text.find("[Coal]"), text.rfind("[Coal]"));

    const SavedDay day = ReadJuryStateFile(path, PlantNames(state));
    // Wind's values replace Coal's in the shared section, so both kinds read back as Wind and
    // Coal's own figures are lost from the file.
    for (int k : {Coal, Wind}) {
        EXPECT_EQ(day.Plants[k].NoOfUnits, state.Plants[Wind].NoOfUnits) << k;
        EXPECT_EQ(day.Plants[k].ActPower, state.Plants[Wind].ActPower) << k;
    }
}

// One damaged line: the golden file with `replace` exchanged for `with` must be refused. The rest
// of the file stays intact, so the refusal can have no other cause.
struct JuryRefusal {
    const char* name;
    const char* replace;  ///< a line of the golden file
    const char* with;
    const char* named;  ///< the message names the problem with this text
};

// The fixture adds nothing; it exists to carry the parameter.
class JuryFileRefused : public ::testing::TestWithParam<JuryRefusal> {};

TEST_P(JuryFileRefused, TheWholeFileIsRefusedAndTheStateIsUntouched) {
    const JuryRefusal& c = GetParam();
    std::string text = testing::ReadBytes(GoldenPath);
    // The line breaks on both sides make the match a whole line, so "ActPower=1.2" does not hit
    // "ActPower=1.234". The assertion catches a golden file that no longer holds the line, which
    // would otherwise be loaded undamaged.
    const std::size_t at = text.find(std::string("\n") + c.replace + "\r\n");
    ASSERT_NE(at, std::string::npos) << c.replace;
    // The replacement starts one past the match to keep the line feed before it, and covers the
    // old text alone, so the CRLF behind the line stays as well.
    text.replace(at + 1, std::string(c.replace).size(), c.with);
    TempFolder folder;
    const std::string path = folder.File("bad.ini");
    testing::WriteBytes(path, text);

    // Units, a priority list, a total and an hourly value are set to figures of their own, so that
    // a load that cleared or half filled the state would show.
    SimState state = testing::ConfiguredState();
    state.Plants[Nuclear].NoOfUnits = 1;
    state.PriorityDown = {Hydro, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    state.RunTotals[Demand] = 5;
    state.HourlyPlantOutput[3][4] = 8;
    const std::string refusal = testing::RefusedLoad(path, state);
    EXPECT_NE(refusal.find(c.named), std::string::npos) << refusal;
}

// The cases sit close to the limits: kinds run from 0 to 6 and -1 marks an empty slot, so 7 and -2
// are the nearest bad slot values. Removing PUP8 is refused because its default of 8 names no
// plant. In the last case the number is followed by one letter, which shows that a value must be a
// number to its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, JuryFileRefused,
    ::testing::Values(
        JuryRefusal{"TimeNotANumber", "Time=600", "Time=ten", "\"ten\" of key \"Time\""},
        JuryRefusal{"TimeNotWhole", "Time=600", "Time=60.5", "\"60.5\""},
        JuryRefusal{"TimePastTheDay", "Time=600", "Time=2000", "minute 2000"},
        JuryRefusal{"UnitsNotWhole", "NoOfUnits=4", "NoOfUnits=4.0", "[Gas]"},
        JuryRefusal{"PowerWithComma", "ActPower=1.2", "ActPower=1,2", "\"1,2\""},
        JuryRefusal{"PriorityNamesNoPlant", "PUP2=5", "PUP2=7", "PriorityUp slot 2 holds 7"},
        JuryRefusal{"PriorityBelowMinusOne", "PDown1=5", "PDown1=-2", "PriorityDown slot 1"},
        JuryRefusal{"MissingPriorityKeyNamesNoPlant", "PUP8=-1", "; PUP8 removed",
                    "\"PUP8\" of section [PriorityUp] is missing"},
        JuryRefusal{"StatisticNotANumber", "Demand       .=\t  70000.00", "Demand       .=n/a",
                    "[Statist]"},
        JuryRefusal{"HourlyValueNotANumber", "57=1E-5", "57=1E-5x", "\"57\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedFileKind, TheExactExtensionChoosesTheReader) {
    // The match is on letter case and on the end of the path alone: "abc.nrg.ini" and
    // "folder.nrg/jury" contain .nrg but do not end in it. Whatever is neither .nrg nor .txt is
    // taken as a jury file.
    const std::pair<const char*, SavedFileKind> cases[] = {
        {"1234.nrg", SavedFileKind::Results},      {"/a/b/results.txt", SavedFileKind::ResultsText},
        {"1234.NRG", SavedFileKind::JuryState},    {"day.TXT", SavedFileKind::JuryState},
        {"day.ini", SavedFileKind::JuryState},     {"abc.ini.nrg", SavedFileKind::Results},
        {"abc.nrg.ini", SavedFileKind::JuryState}, {"folder.nrg/jury", SavedFileKind::JuryState},
        {"jury", SavedFileKind::JuryState},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(KindOfSavedFile(path), kind) << path;
}

TEST(SavedFileKind, ACapitalExtensionIsReadAsAJuryFile) {
    TempFolder folder;
    const std::string path = folder.File("1234.NRG");
    // The writer takes the name as given, so a jury file can end up under a capital .NRG. Loading
    // it must pick the same format again, or the saved day could not be opened.
    WriteJuryStateFile(path, KnownDay());
    const LoadedFile file = LoadSavedFile(path, PlantNames(KnownState()));
    EXPECT_EQ(file.kind, SavedFileKind::JuryState);
    EXPECT_EQ(file.day.SimMinute, 600);
}

}  // namespace
}  // namespace powermix

namespace powermix {
namespace {

/// The day as a jury file of it reads back: what any save of the day must load as.
SavedDay ReadBack(const std::string& text, const SavedDay& day) {
    // The names come from the day itself, because the parser finds a plant's values through its
    // section name.
    std::array<std::string, KindCount> names;
    for (int k = 0; k < KindCount; ++k)
        names[k] = day.Plants[k].name;
    return ParseJuryState(text, names, "");
}

TEST(JuryFileSave, OverAnyOldFileTheSaveLoadsBackToTheStateSaved) {
    const SavedDay day = KnownDay();
    // The expected day is itself read back from a fresh file, not the day as captured: saving
    // rounds the totals, so the captured day would differ even after a perfect save.
    const SavedDay expected = ReadBack(NewJuryStateText(day), day);
    // Each old text holds something that a writer and a reader could understand differently. If
    // they disagreed on where a section starts or which of two equal keys counts, the save would
    // write to a place the reader ignores. The text with a NUL is given its length of 20, since
    // the string would otherwise end at that NUL and be empty.
    const std::pair<const char*, std::string> oldFiles[] = {
        {"duplicate sections", "[Coal]\nNoOfUnits=1\n[Gas]\nx=1\n[coal]\nActPower=9\n"},
        {"duplicate keys", "[Gas]\nNoOfUnits=1\nNoOfUnits=2\nnoofunits=3\n"},
        {"keys in another letter case", "[GENERAL]\nTIME=5\n[gas]\nactpower=7\n"},
        {"stray lines", "Time=99\nno equals sign\n[General]\nstray\n=\n[Production]\n  \t\n"},
        {"a NUL before a header", std::string("\0[Coal]\nNoOfUnits=9\n", 20)},
        {"a remark after a header", "[General] ; saved on day 1\nTime=60\n"},
        {"a header without its bracket", "[Gas\nNoOfUnits=3\n[Statist]\n"},
        {"a key line before any section", "NoOfUnits=3\n[Reserve]\n"},
        {"lone CR line ends", "[General]\rTime=5\r[Coal]\rNoOfUnits=1\r"},
        {"a byte-order mark", "\xEF\xBB\xBF[General]\r\nTime=5\r\n"},
    };
    for (const auto& [name, old] : oldFiles) {
        // The updated text is compared through the reader and not byte for byte, since the old
        // remarks and stray lines may stay in it.
        const std::string text = UpdateJuryStateText(old, day);
        EXPECT_EQ(ReadBack(text, day), expected) << name;
        // Saving again changes nothing.
        EXPECT_EQ(UpdateJuryStateText(text, day), text) << name;
    }
}

TEST(JuryFileSave, ANewFileHasCrLfAndAnUpdatedFileKeepsItsOwnLineEnds) {
    const SavedDay day = KnownDay();
    const std::string fresh = UpdateJuryStateText("", day);
    // The 21 characters are two whole lines: 9 + 2 for the header and 8 + 2 for the time.
    EXPECT_EQ(fresh.substr(0, 21), "[General]\r\nTime=600\r\n");
    EXPECT_EQ(fresh.find('\n'), fresh.find("\r\n") + 1);
    // A lone CR is tested beside LF because it also counts as a line end of its own, which the
    // added lines must take over.
    for (const char* lineEnd : {"\n", "\r"}) {
        const std::string old = std::string("[Remarks]") + lineEnd + "Seen=1" + lineEnd;
        const std::string text = UpdateJuryStateText(old, day);
        EXPECT_EQ(text.find("\r\n"), std::string::npos) << int(lineEnd[0]);
        // The old section is none of the save's own, so the new sections follow it and the old
        // text remains as an unchanged beginning.
        EXPECT_EQ(text.substr(0, old.size()), old);
        EXPECT_EQ(ReadBack(text, day), ReadBack(fresh, day));
    }
}

TEST(JuryFileSave, ALargeOldFileIsUpdatedInPlace) {
    // Indexed sections and keys: many sections and keys cost linear time, and the saved keys
    // land where a reader finds them.
    std::string old;
    // This builds 2000 sections of 20 keys, 40000 key lines in all. With a search from the top for
    // each written key, a text of this size would already be slow.
    for (int section = 0; section < 2000; ++section) {
        old += "[Notes" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 20; ++key)
            old += "k" + std::to_string(key) + "=" + std::to_string(section) + "\r\n";
    }
    const SavedDay day = KnownDay();
    const std::string text = UpdateJuryStateText(old, day);
    // None of the Notes sections is a jury section, so the old text must come through unchanged
    // with everything new behind it.
    EXPECT_EQ(text.substr(0, old.size()), old);
    EXPECT_EQ(ReadBack(text, day), ReadBack(NewJuryStateText(day), day));
}

}  // namespace
}  // namespace powermix
