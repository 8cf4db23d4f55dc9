// The results file: its byte layout, the round trip through the state, and refused files.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "file_errors.h"
#include "file_io.h"
#include "numbers.h"
#include "persist_fixture.h"
#include "results_file.h"
#include "saved_file.h"

namespace powermix {
namespace {

using testing::KnownState;
using testing::LowerChecks;
using testing::TempFolder;
using testing::UpperChecks;

/// The double at a byte offset, assembled little-endian whatever the host is.
double At(const std::string& bytes, std::size_t offset) {
    std::uint64_t bits = 0;
    for (int byte = 7; byte >= 0; --byte)
        bits = (bits << 8) | static_cast<unsigned char>(bytes.at(offset + byte));
    return std::bit_cast<double>(bits);
}

void Put(std::string& bytes, std::size_t offset, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int byte = 0; byte < 8; ++byte)
        bytes.at(offset + byte) = static_cast<char>((bits >> (8 * byte)) & 0xFF);
}

std::string KnownBytes() {
    return ResultsFileBytes(CaptureSavedDay(KnownState(), UpperChecks, LowerChecks));
}

TEST(ResultsFileLayout, EveryBlockStandsAtItsOffset) {
    const SimState state = KnownState();
    const std::string bytes = KnownBytes();
    ASSERT_EQ(bytes.size(), 3744u);

    EXPECT_EQ(At(bytes, 0), 600.0);
    for (int k = 0; k < KindCount; ++k) {
        const std::size_t group = 8 + 32 * k;
        EXPECT_EQ(At(bytes, group), k);
        EXPECT_EQ(At(bytes, group + 8), state.Plants[k].NoOfUnits);
        EXPECT_EQ(At(bytes, group + 16), state.Plants[k].ActPower);
        EXPECT_EQ(At(bytes, group + 24), state.Plants[k].ActCapacity);
    }
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(At(bytes, 232 + 8 * slot), state.PriorityUp[slot]) << slot;
        EXPECT_EQ(At(bytes, 312 + 8 * slot), state.PriorityDown[slot]) << slot;
    }
    // Seven upper rows then four 0.0; three lower rows then eight 0.0.
    const double upper[11] = {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    const double lower[11] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int row = 0; row < 11; ++row) {
        EXPECT_EQ(At(bytes, 392 + 8 * row), upper[row]) << row;
        EXPECT_EQ(At(bytes, 480 + 8 * row), lower[row]) << row;
    }
    for (int slot = 0; slot < 13; ++slot)
        EXPECT_EQ(At(bytes, 568 + 8 * slot), state.RunTotals[slot]) << slot;
    for (int row = 0; row < HourlyRows; ++row) {
        for (int hour = 0; hour < HoursPerDay; ++hour)
            EXPECT_EQ(At(bytes, 672 + 8 * (24 * row + hour)), state.HourlyPlantOutput[row][hour])
                << row << " " << hour;
    }
}

TEST(ResultsFileLayout, NumbersAreLittleEndianDoubles) {
    const std::string bytes = KnownBytes();
    // 600.0 is 0x4082C00000000000; the first row flag 1.0 is 0x3FF0000000000000 and the
    // empty priority slot -1.0 is 0xBFF0000000000000.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\0\0\0\xC0\x82\x40", 8));
    EXPECT_EQ(bytes.substr(392, 8), std::string("\0\0\0\0\0\0\xF0\x3F", 8));
    EXPECT_EQ(bytes.substr(232 + 8 * 4, 8), std::string("\0\0\0\0\0\0\xF0\xBF", 8));
}

TEST(ResultsFileLayout, MoreThanElevenChartRowsWriteOnlyTheFirstEleven) {
    SavedDay day = CaptureSavedDay(KnownState(), std::vector<bool>(14, true), {});
    const std::string bytes = ResultsFileBytes(day);
    ASSERT_EQ(bytes.size(), 3744u);
    EXPECT_EQ(At(bytes, 392 + 8 * 10), 1.0);
    EXPECT_EQ(At(bytes, 480), 0.0);
}

TEST(ResultsFileRoundTrip, SaveThenLoadGivesTheSameState) {
    TempFolder folder;
    const std::string path = folder.File("1234.nrg");
    const SimState saved = KnownState();
    WriteResultsFile(path, CaptureSavedDay(saved, UpperChecks, LowerChecks));

    SimState loaded = testing::ConfiguredState();
    loaded.RunTotals[RunningCost] = 42;  // not in the file: must stay
    const LoadedFile file = LoadSavedFile(path, PlantNames(loaded));
    ASSERT_EQ(file.kind, SavedFileKind::Results);
    ApplySavedDay(file.day, loaded, testing::Tables());

    EXPECT_EQ(loaded.SimMinute, saved.SimMinute);
    for (int k = 0; k < KindCount; ++k) {
        EXPECT_EQ(loaded.Plants[k].NoOfUnits, saved.Plants[k].NoOfUnits) << k;
        EXPECT_EQ(loaded.Plants[k].ActPower, saved.Plants[k].ActPower) << k;
        EXPECT_EQ(loaded.Plants[k].ActCapacity, saved.Plants[k].ActCapacity) << k;
        EXPECT_EQ(OutputText(loaded.Plants[k]), FormatFixed(saved.Plants[k].ActPower, 10, 3));
    }
    EXPECT_EQ(loaded.PriorityUp, saved.PriorityUp);
    EXPECT_EQ(loaded.PriorityDown, saved.PriorityDown);
    for (int slot = 0; slot < 13; ++slot)
        EXPECT_EQ(loaded.RunTotals[slot], saved.RunTotals[slot]) << slot;
    EXPECT_EQ(loaded.RunTotals[RunningCost], 42);
    EXPECT_EQ(loaded.HourlyPlantOutput, saved.HourlyPlantOutput);

    std::vector<bool> upper(UpperChecks);
    upper.resize(11, false);
    std::vector<bool> lower(LowerChecks);
    lower.resize(11, false);
    EXPECT_EQ(file.day.UpperRows, upper);
    EXPECT_EQ(file.day.LowerRows, lower);
}

TEST(ResultsFileRead, TheIndexInTheGroupDecidesThePlantAndFractionsAreCut) {
    std::string bytes = KnownBytes();
    // Group 0 now goes to plant 5 with 2.9 units; a later group for plant 5 would win, so
    // group 5 is pointed at plant 0 in exchange.
    Put(bytes, 8, 5.9);
    Put(bytes, 16, 2.9);
    Put(bytes, 8 + 32 * 5, 0);
    Put(bytes, 232, -1.5);          // PriorityUp slot 0: cut to -1
    Put(bytes, 240, 6.99);          // slot 1: cut to 6
    Put(bytes, 392 + 8, 0.999999);  // an upper row checked only by exactly 1
    Put(bytes, 480 + 8, 1.0);
    Put(bytes, 0, -0.5);  // SimMinute: cut to 0

    const SavedDay day = ParseResultsFile(bytes, "cut.nrg");
    SimState state = testing::ConfiguredState();
    ApplySavedDay(day, state, testing::Tables());
    const SimState known = KnownState();
    EXPECT_EQ(state.Plants[Hydro].NoOfUnits, 2);
    EXPECT_EQ(state.Plants[Hydro].ActPower, known.Plants[Coal].ActPower);
    EXPECT_EQ(state.Plants[Coal].NoOfUnits, known.Plants[Hydro].NoOfUnits);
    EXPECT_EQ(state.PriorityUp[0], -1);
    EXPECT_EQ(state.PriorityUp[1], 6);
    EXPECT_EQ(state.SimMinute, 0);
    EXPECT_FALSE(day.UpperRows[1]);
    EXPECT_TRUE(day.LowerRows[1]);
}

struct RefusedCase {
    const char* name;
    std::size_t size;  ///< the file's length
    std::size_t offset;
    double value;
    const char* named;  ///< the message names the problem with this text
};

class ResultsFileRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ResultsFileRefused, TheWholeFileIsRefusedAndTheStateIsUntouched) {
    const RefusedCase& c = GetParam();
    std::string bytes = KnownBytes();
    bytes.resize(c.size, '\0');
    if (c.offset + 8 <= bytes.size())
        Put(bytes, c.offset, c.value);
    TempFolder folder;
    const std::string path = folder.File("bad.nrg");
    testing::WriteBytes(path, bytes);

    SimState state = testing::ConfiguredState();
    state.Plants[Gas].NoOfUnits = 7;
    state.PriorityUp = {Coal, Gas, -1, -1, -1, -1, -1, -1, -1, -1};
    state.SimMinute = 180;
    state.RunTotals[Production] = 99;
    const std::string refusal = testing::RefusedLoad(path, state);
    EXPECT_NE(refusal.find(c.named), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(path), std::string::npos) << refusal;
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsFileRefused,
    ::testing::Values(RefusedCase{"Empty", 0, 0, 0, "0 bytes"},
                      RefusedCase{"OneByteShort", 3743, 0, 0, "3743 bytes"},
                      RefusedCase{"OneByteLong", 3745, 0, 0, "3745 bytes"},
                      RefusedCase{"PlantIndexSeven", 3744, 8 + 32 * 3, 7, "plant index 7"},
                      RefusedCase{"PlantIndexMinusOne", 3744, 8 + 32 * 6, -1, "plant index -1"},
                      RefusedCase{"PriorityUpSeven", 3744, 232 + 8 * 2, 7, "PriorityUp slot 2"},
                      RefusedCase{"PriorityDownMinusTwo", 3744, 312 + 8 * 9, -2,
                                  "PriorityDown slot 9"},
                      RefusedCase{"ClockNotANumber", 3744, 0, NaN, "SimMinute (byte 0)"},
                      RefusedCase{"ClockPastTheDay", 3744, 0, 1500, "minute 1500"},
                      RefusedCase{"UnitsInfinite", 3744, 16, Inf, "Plants[0].NoOfUnits (byte 16)"},
                      RefusedCase{"UnitsBeyond32Bits", 3744, 16, 3e9, "Plants[0].NoOfUnits"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultsFileRead, AFileThatCannotBeOpenedSaysSo) {
    TempFolder folder;
    try {
        ReadResultsFile(folder.File("missing.nrg"));
        FAIL() << "read";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.Problem(), LoadProblem::CannotOpen);
    }
}

TEST(ResultsFileSave, ReplacesTheOldFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder.File("1234.nrg");
    testing::WriteBytes(path, "an older and longer file than this one will be");
    WriteResultsFile(path, CaptureSavedDay(KnownState(), UpperChecks, LowerChecks));
    EXPECT_EQ(testing::ReadBytes(path), KnownBytes());
    EXPECT_EQ(testing::FileNames(folder.Path()), std::vector<std::string>{"1234.nrg"});
}

TEST(ResultsFileSave, AFailedSaveKeepsWhatStoodThereAndLeavesNoTemporaryFile) {
    TempFolder folder;
    // A folder cannot be replaced by a file: the rename fails after the data were written.
    const std::string path = folder.File("taken.nrg");
    std::filesystem::create_directory(path);
    testing::WriteBytes(folder.File("taken.nrg/inside"), "kept");
    EXPECT_THROW(WriteResultsFile(path, CaptureSavedDay(KnownState(), {}, {})), SaveError);
    EXPECT_EQ(testing::ReadBytes(folder.File("taken.nrg/inside")), "kept");
    EXPECT_EQ(testing::FileNames(folder.Path()), std::vector<std::string>{"taken.nrg"});

    EXPECT_THROW(
        WriteResultsFile(folder.File("no/such/folder.nrg"), CaptureSavedDay(KnownState(), {}, {})),
        SaveError);
}

TEST(ResultsFileSave, KeepsTheModeWritesThroughALinkAndClearsAStaleTemporaryFile) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const std::string target = folder.File("private.nrg");
    testing::WriteBytes(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    const std::string link = folder.File("link.nrg");
    fs::create_symlink("private.nrg", link);
    // What a save killed mid-way left behind.
    testing::WriteBytes(TemporaryNameOf(target), "half a file");

    WriteResultsFile(link, CaptureSavedDay(KnownState(), UpperChecks, LowerChecks));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testing::ReadBytes(target), KnownBytes());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(testing::FileNames(folder.Path()),
              (std::vector<std::string>{"link.nrg", "private.nrg"}));
}

}  // namespace
}  // namespace powermix
