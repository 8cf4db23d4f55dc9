// The results text file: what a number is, which lines are valid, what each line loads and
// where a short line stops the load.
#include <gtest/gtest.h>

#include "file_errors.h"
#include "number_list.h"
#include "numbers.h"
#include "persist_fixture.h"
#include "results_text.h"
#include "saved_file.h"

namespace powermix {
namespace {

using testing::TempFolder;

struct ListCase {
    const char* line;
    bool valid;
    std::vector<double> numbers;
};

TEST(ParseNumberList, FieldsFollowTheNumberRules) {
    const ListCase cases[] = {
        {"7", true, {7}},
        {"  -2.5e3", true, {-2500}},
        {"+.5", true, {0.5}},
        {"5.", true, {5}},
        {"1E+2,1e-2,-0", true, {100, 0.01, -0.0}},
        {"1,  2,   3", true, {1, 2, 3}},
        {"", false, {}},
        {" ", false, {}},
        {".", false, {}},
        {"abc", false, {}},
        {"7 ", false, {}},   // blanks may lead but not trail
        {"\t7", false, {}},  // only blanks may lead
        {"1e", false, {}},   // an exponent needs digits
        {"e5", false, {}},
        {"1.2.3", false, {}},
        {"--1", false, {}},
        {"0x10", false, {}},
        {"inf", false, {}},
        {"1e999", false, {}},     // beyond a double
        {"1 ,2", false, {0, 0}},  // the fields from the bad one on stay 0
        {"1,,2", false, {1, 0, 0}},
        {"1,2,", false, {1, 2, 0}},
        {",", false, {0, 0}},
        {"1;2", false, {}},
    };
    std::vector<double> numbers{99};
    for (const ListCase& c : cases) {
        EXPECT_EQ(ParseNumberList(c.line, ',', numbers), c.valid) << '"' << c.line << '"';
        EXPECT_EQ(numbers, c.numbers) << '"' << c.line << '"';
    }
}

std::string Join(const std::vector<double>& values) {
    std::string line;
    for (double value : values)
        line.append(line.empty() ? "" : ",").append(FormatShortest(value));
    return line;
}

/// Lines 0 to 23 of a complete file: English, 13 August 2007 up to hour 9, and so on.
std::vector<std::string> FullLines() {
    std::vector<std::string> lines = {"1", "12, 1, 9.0"};
    for (int k = 0; k < KindCount; ++k)  // the plants in reverse order, one value too many
        lines.push_back(Join({6.0 - k, k + 0.9, k * 0.25 - 0.5, k == 0 ? 7.5 : 0.0, 99}));
    lines.push_back("1,0,5,6");
    lines.push_back("6,5,-1,-1.7");
    lines.push_back("1,1,0,0,0,1");
    lines.push_back("1,0,1.0000001");
    lines.push_back("1,2,3,4,5,6,7,8,9,10,11,12000,13,14000,15");
    for (int line = 14; line <= 22; ++line) {
        std::vector<double> hours;
        for (int h = 0; h < HoursPerDay; ++h)
            hours.push_back(line + h / 4.0);
        lines.push_back(Join(hours));
    }
    lines.push_back("23");
    return lines;
}

std::string Text(const std::vector<std::string>& lines, std::size_t count, const char* end = "\n") {
    std::string text;
    for (std::size_t k = 0; k < count && k < lines.size(); ++k)
        text += lines[k] + end;
    return text;
}

TEST(ResultsTextLoad, EveryLineGoesWhereItBelongs) {
    const std::vector<std::string> lines = FullLines();
    const ResultsTextLoad load = ParseResultsText(Text(lines, lines.size()), "full.txt");
    const SavedDay& day = load.day;
    EXPECT_EQ(load.linesRead, 24);
    EXPECT_FALSE(load.interruptedAt);
    EXPECT_EQ(day.LanguagePosition, 1);
    EXPECT_EQ(day.Day, (SavedDayChoice{12, Month::August}));
    EXPECT_EQ(day.SimMinute, 600);
    ASSERT_EQ(day.Plants.size(), 7u);
    EXPECT_EQ(day.Plants[0], (SavedPlant{6, "", 0, -0.5, 7.5}));
    EXPECT_EQ(day.Plants[6], (SavedPlant{0, "", 6, 1.0, 0}));
    EXPECT_EQ(day.PriorityUp, (PriorityList{1, 0, 5, 6, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(day.PriorityDown, (PriorityList{6, 5, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(day.UpperRows, (std::vector<bool>{true, true, false, false, false, true}));
    EXPECT_EQ(day.LowerRows, (std::vector<bool>{true, false, false}));
    const std::vector<double> totals = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(day.RunTotals, totals);
    const int rowOfLine[9] = {0, 1, 2, 3, 4, 5, 6, HourlyProduction, HourlyStorage};
    for (int line = 14; line <= 22; ++line) {
        const auto& row = day.Hourly[rowOfLine[line - 14]];
        ASSERT_TRUE(row) << line;
        EXPECT_EQ((*row)[0], 1000.0 * line) << line;
        EXPECT_EQ((*row)[23], 1000.0 * (line + 5.75)) << line;
    }
    for (int row : {8, 9, 11, 12, 13, 14, 15})
        EXPECT_FALSE(day.Hourly[row]) << row;
}

TEST(ResultsTextLoad, ApplyingItTakesTheDayFromTheTablesAndLeavesWhatTheFileLacks) {
    const std::vector<std::string> lines = FullLines();
    const ResultsTextLoad load = ParseResultsText(Text(lines, lines.size(), "\r\n"), "crlf.txt");
    SimState state = testing::ConfiguredState();
    state.HourlyPlantOutput[HourlyDemand][3] = 1234;
    state.RunTotals[15] = 16;
    ApplySavedDay(load.day, state, testing::Tables());
    EXPECT_EQ(state.DayIndex, 12);
    EXPECT_EQ(state.DayMonth, Month::August);
    EXPECT_EQ(state.TodaySolar, testing::Tables().SolarAugust[12]);
    EXPECT_EQ(state.TodayDemand, testing::Tables().DemandAugust[12]);
    EXPECT_EQ(state.SimMinute, 600);
    EXPECT_EQ(state.Plants[Reserve].ActCapacity, 7.5);
    EXPECT_EQ(state.Plants[Coal].NoOfUnits, 6);
    EXPECT_EQ(state.RunTotals[RunningCost], 14);
    EXPECT_EQ(state.RunTotals[15], 16);
    EXPECT_EQ(state.HourlyPlantOutput[HourlyDemand][3], 1234);

    std::vector<std::string> january = lines;
    january[1] = "300,0,-1";
    const ResultsTextLoad first = ParseResultsText(Text(january, 2), "jan.txt");
    ApplySavedDay(first.day, state, testing::Tables());
    EXPECT_EQ(state.DayMonth, Month::January);
    EXPECT_EQ(state.TodayDemand, testing::Tables().DemandJanuary[300]);
    EXPECT_EQ(state.SimMinute, 0);
}

TEST(ResultsTextLoad, AnyMonthOtherThanZeroIsAugust) {
    const std::pair<const char*, Month> cases[] = {
        {"0", Month::January},     {"-0", Month::January}, {"1", Month::August},
        {"2", Month::August},      {"0.5", Month::August}, {"-1", Month::August},
        {"1e-300", Month::August},
    };
    for (const auto& [month, expected] : cases) {
        const std::string text = std::string("1\n5,") + month + ",3\n";
        const ResultsTextLoad load = ParseResultsText(text, "month.txt");
        ASSERT_TRUE(load.day.Day) << month;
        EXPECT_EQ(load.day.Day->month, expected) << month;
        SimState state = testing::ConfiguredState();
        ApplySavedDay(load.day, state, testing::Tables());
        const ProfileTable& demand = expected == Month::January ? testing::Tables().DemandJanuary
                                                                : testing::Tables().DemandAugust;
        EXPECT_EQ(state.TodayDemand, demand[5]) << month;
    }
}

TEST(ResultsTextLoad, AShortLineStopsTheLoadWithTheEarlierLinesInEffect) {
    std::vector<std::string> lines = FullLines();
    lines[9] = "1,0,5";
    lines[10] = "9,9,9,9";  // never read: the load stops before it
    const ResultsTextLoad load = ParseResultsText(Text(lines, lines.size()), "short.txt");
    EXPECT_EQ(load.interruptedAt, 9);
    EXPECT_EQ(load.linesRead, 10);
    EXPECT_EQ(load.day.SimMinute, 600);
    EXPECT_EQ(load.day.Plants.size(), 7u);
    EXPECT_FALSE(load.day.PriorityUp);
    EXPECT_TRUE(load.day.RunTotals.empty());

    SimState state = testing::ConfiguredState();
    state.PriorityUp = {Coal, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    state.RunTotals[Production] = 5;
    ApplySavedDay(load.day, state, testing::Tables());
    EXPECT_EQ(state.Plants[Reserve].ActCapacity, 7.5);
    EXPECT_EQ(state.PriorityUp[0], -1);  // every load clears the lists
    EXPECT_EQ(state.RunTotals[Production], 5);
}

TEST(ResultsTextLoad, EachLineNeedsItsNumberOfValues) {
    const std::vector<std::string> full = FullLines();
    const int needed[23] = {1, 3,  4,  4,  4,  4,  4,  4,  4,  4,  4, 6,
                            3, 15, 24, 24, 24, 24, 24, 24, 24, 24, 24};
    for (int line = 1; line <= 22; ++line) {
        std::vector<std::string> lines = full;
        // Keep one value fewer than the line needs.
        std::size_t end = 0;
        for (int field = 0; field < needed[line] - 1; ++field)
            end = lines[line].find(',', end) + 1;
        lines[line].resize(end - 1);
        const ResultsTextLoad load = ParseResultsText(Text(lines, lines.size()), "cut.txt");
        EXPECT_EQ(load.interruptedAt, line) << lines[line];
        lines[line] = full[line];
    }
}

TEST(ResultsTextLoad, OnlyLineZeroSetsTheLanguageAndNothingElse) {
    const ResultsTextLoad load = ParseResultsText("0\n", "lang.txt");
    EXPECT_EQ(load.linesRead, 1);
    SavedDay expected;
    expected.LanguagePosition = 0;
    EXPECT_EQ(load.day, expected);
    EXPECT_EQ(ParseResultsText("1e300", "far.txt").day.LanguagePosition, -1);
}

TEST(ResultsTextCheck, ABlankLineRejectsTheFile) {
    TempFolder folder;
    const std::pair<const char*, const char*> rejected[] = {
        {"1\n\n12,1,9\n", ""},
        {"1\n12,1,9\n\n", ""},
        {"1\n12 ,1,9\n", "12 ,1,9"},
        {"1\r\n12;1;9\r\n", "12;1;9"},
    };
    for (const auto& [text, line] : rejected) {
        const std::string path = folder.File("bad.txt");
        testing::WriteBytes(path, text);
        try {
            CheckResultsText(path);
            FAIL() << text;
        } catch (const LoadError& error) {
            EXPECT_EQ(error.Problem(), LoadProblem::NotValidData);
            EXPECT_EQ(error.Detail(), line);
        }
        EXPECT_THROW(ReadResultsText(path), LoadError);
    }
    EXPECT_THROW(CheckResultsText(folder.File("missing.txt")), LoadError);
}

struct TextRefusal {
    const char* name;
    int line;
    const char* with;
    const char* named;
};

class ResultsTextRefused : public ::testing::TestWithParam<TextRefusal> {};

TEST_P(ResultsTextRefused, TheWholeFileIsRefusedAndTheStateIsUntouched) {
    const TextRefusal& c = GetParam();
    std::vector<std::string> lines = FullLines();
    lines[c.line] = c.with;
    TempFolder folder;
    const std::string path = folder.File("bad.txt");
    testing::WriteBytes(path, Text(lines, lines.size()));

    SimState state = testing::ConfiguredState();
    state.DayIndex = 3;
    state.Plants[Solar].NoOfUnits = 2;
    state.PriorityUp = {Gas, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const std::string refusal = testing::RefusedLoad(path, state);
    EXPECT_NE(refusal.find(c.named), std::string::npos) << refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsTextRefused,
    ::testing::Values(TextRefusal{"PlantIndexSeven", 4, "7,1,0,0", "line 4: the plant index 7"},
                      TextRefusal{"PlantIndexNegative", 8, "-1.5,1,0,0", "plant index -1"},
                      TextRefusal{"PriorityUpNine", 9, "1,9,5,6", "line 9: PriorityUp slot 1"},
                      TextRefusal{"PriorityDownMinusTwo", 10, "-2,5,-1,-1", "PriorityDown"},
                      TextRefusal{"DayPastTheTables", 1, "310,1,9", "day 310"},
                      TextRefusal{"LastHourPastTheDay", 1, "12,1,24", "line 1: the last hour"},
                      TextRefusal{"UnitsBeyond32Bits", 3, "1,1e12,0,0", "line 3: NoOfUnits"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace powermix
