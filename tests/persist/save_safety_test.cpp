// Saves never lose what stood there: a jury file that is or would grow too large to read back,
// a read-only file and a private file all keep what they were; two saves at once each report
// truthfully; a temporary file that a killed save left is never data and is cleaned up.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "file_errors.h"
#include "file_io.h"
#include "jury_file.h"
#include "persist_fixture.h"
#include "results_file.h"
#include "save_platform.h"
#include "saved_file.h"
#include "temporary_name.h"

namespace powermix {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Runs saves against files in a temporary folder and compares the bytes, mode, group and file
// names found afterwards with what stood there before. KnownDay captures the same state for the
// tests that need a day, so expected bytes can be had by calling it again. A refusal arrives as
// SaveError, which SaveErrorOf turns into text that a test can search. To look at a save under
// way, some tests hold a TemporaryFile open beside the target, and the last one lets two threads
// write to one path.
SavedDay KnownDay() {
    return CaptureSavedDay(testing::KnownState(), testing::UpperChecks, testing::LowerChecks);
}

/// A jury file of notes that the day's keys are written beside, `size` bytes long.
std::string NotesOfSize(std::size_t size) {
    const std::string head = "[Notes]\r\nn=";
    // The head takes 11 bytes and the closing line end 2, so a size of 100 gets 87 letters. A size
    // below 13 would wrap the unsigned subtraction.
    return head + std::string(size - head.size() - 2, 'a') + "\r\n";
}

// An empty result means that the save went through. Only SaveError is caught: another exception
// leaves this function and fails the test.
std::string SaveErrorOf(const std::function<void()>& save) {
    try {
        save();
    } catch (const SaveError& error) {
        return error.what();
    }
    return "";
}

TEST(JurySaveLimit, AFileThatGrowsToTheLimitIsSavedAndOnePastItIsLeftAsItWas) {
    const SavedDay day = KnownDay();
    // Updating adds the same keys whatever the notes hold.
    const std::size_t added = UpdateJuryStateText(NotesOfSize(100), day).size() - 100;
    TempFolder folder;
    const std::string path = folder.File("jury.ini");

    // Fills the file so that notes and added keys come to the limit exactly: if the keys took 600
    // bytes, the notes would be 600 short of it.
    testing::WriteBytes(path, NotesOfSize(TextFileLimit - added));
    WriteJuryStateFile(path, day);
    EXPECT_EQ(fs::file_size(path), TextFileLimit);
    // Reading the file back shows that the reader accepts the largest size the writer lets
    // through.
    EXPECT_EQ(
        ReadJuryStateFile(path, {"Coal", "Gas", "Nuclear", "Wind", "Solar", "Hydro", "Reserve"})
            .SimMinute,
        day.SimMinute);

    // One byte more of notes. The file on disk is still below the limit by all but one of the
    // added bytes, so the refusal has to come from the size of the result, not of what stands
    // there.
    const std::string tooMuch = NotesOfSize(TextFileLimit - added + 1);
    testing::WriteBytes(path, tooMuch);
    const std::string error = SaveErrorOf([&] { WriteJuryStateFile(path, day); });
    EXPECT_NE(error.find("would be larger than 4 MB"), std::string::npos) << error;
    EXPECT_NE(error.find("save under another name"), std::string::npos) << error;
    EXPECT_EQ(testing::ReadBytes(path), tooMuch);
    // The folder listing shows that the refused save left no temporary file either.
    EXPECT_EQ(testing::FileNames(folder.Path()), std::vector<std::string>{"jury.ini"});
}

TEST(JurySaveLimit, AFileAlreadyTooLargeToReadIsNeverReplaced) {
    TempFolder folder;
    const std::string path = folder.File("jury.ini");
    const std::string tooLarge = NotesOfSize(TextFileLimit + 1);
    testing::WriteBytes(path, tooLarge);
    const std::string error = SaveErrorOf([&] { WriteJuryStateFile(path, KnownDay()); });
    // The message must blame the existing file, which tells this refusal from that of a file which
    // would only grow too large.
    EXPECT_NE(error.find("existing file is larger than 4 MB"), std::string::npos) << error;
    EXPECT_EQ(testing::ReadBytes(path), tooLarge);
}

TEST(ReadOnlySave, EverySaveRefusesAFileItsOwnerMayNotWrite) {
    // The owner's write permission decides, so the refusal holds for root as well.
    const SavedDay day = KnownDay();
    const std::function<void(const std::string&)> saves[] = {
        [&](const std::string& path) { WriteResultsFile(path, day); },
        [&](const std::string& path) { WriteJuryStateFile(path, day); },
        [](const std::string& path) { ReplaceFile(path, "an export"); },
    };
    for (const auto& save : saves) {
        TempFolder folder;
        const std::string path = folder.File("kept.nrg");
        testing::WriteBytes(path, "kept");
        // The mode is changed after the contents are written, because an ordinary user could no
        // longer write them afterwards.
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        const std::string error = SaveErrorOf([&] { save(path); });
        EXPECT_NE(error.find("read-only"), std::string::npos) << error;
        EXPECT_EQ(testing::ReadBytes(path), "kept");
        // Catches a save that makes the file writable for its own use and does not put the mode
        // back.
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read);
        EXPECT_EQ(testing::FileNames(folder.Path()), std::vector<std::string>{"kept.nrg"});
    }
}

/// A group of the user other than the one new files get, when there is one.
std::optional<gid_t> AnotherGroup() {
    // Root may give a file to a group by number without belonging to it, so any number but its own
    // will do: group 0 yields 1, and group 1 yields 2.
    if (::geteuid() == 0)
        return ::getegid() == 1 ? 2 : 1;
    gid_t groups[256];
    // On failure, as with more than 256 groups, getgroups returns -1. The loop then does not run
    // and the result is empty.
    const int count = ::getgroups(256, groups);
    for (int i = 0; i < count; ++i) {
        if (groups[i] != ::getegid())
            return groups[i];
    }
    return std::nullopt;
}

// A failed stat is recorded as a test failure and yields a zeroed struct, so the caller's
// comparisons still have defined values.
struct stat StatOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

fs::path OnlyTemporaryOf(const fs::path& target) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(target.parent_path())) {
        if (IsTemporaryOf(target, entry.path()))
            found.push_back(entry.path());
    }
    EXPECT_EQ(found.size(), 1u);
    // With nothing found the failure is already recorded, and the empty path avoids calling
    // front() on an empty vector.
    return found.empty() ? fs::path() : found.front();
}

TEST(SavePermissions, TheTemporaryFileAndTheSavedFileHaveTheTargetsModeAndGroup) {
    const std::optional<gid_t> group = AnotherGroup();
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
        SCOPED_TRACE(mode);
        TempFolder folder;
        const fs::path target = folder.File("private.ini");
        testing::WriteBytes(target, "old");
        // An explicit chmod makes the mode exact whatever the user's mask is. With a mask of 022,
        // a file merely created as 0664 would end up as 0644.
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        if (group) {
            // A user id of -1 leaves the owner as it is, so only the group changes.
            ASSERT_EQ(::chown(target.c_str(), static_cast<uid_t>(-1), *group), 0);
        }
        {
            // What a save killed while writing would leave.
            TemporaryFile temporary(target);
            // Looks at the temporary file before anything is written to it: mode and group must be
            // right from then on, or a private file's contents could be read by others during the
            // save.
            const struct stat written = StatOf(OnlyTemporaryOf(target));
            EXPECT_EQ(written.st_mode & 07777, mode);
            if (group) {
                EXPECT_EQ(written.st_gid, *group);
            }
        }
        WriteJuryStateFile(target, KnownDay());
        const struct stat saved = StatOf(target);
        EXPECT_EQ(saved.st_mode & 07777, mode);
        if (group) {
            EXPECT_EQ(saved.st_gid, *group);
        }
    }
    // Skipping comes last, so that the modes have been checked before the missing group is
    // reported.
    if (!group)
        GTEST_SKIP() << "the user has no second group: only the modes were checked";
}

TEST(SavePermissions, ANewSaveHasTheModeTheUsersMaskLeaves) {
    struct Case {
        mode_t mask;
        mode_t mode;
    };
    // New files start from 0666 less the mask: 0666 without 022 is 0644, without 077 it is 0600,
    // and without 002 it is 0664.
    const Case cases[] = {{022, 0644}, {077, 0600}, {002, 0664}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        TempFolder folder;
        // The mask belongs to the whole process, so the old one is kept and put back once both
        // files are written.
        const mode_t before = ::umask(c.mask);
        WriteResultsFile(folder.File("new.nrg"), KnownDay());
        WriteJuryStateFile(folder.File("new.ini"), KnownDay());
        ::umask(before);
        EXPECT_EQ(StatOf(folder.File("new.nrg")).st_mode & 07777, c.mode);
        EXPECT_EQ(StatOf(folder.File("new.ini")).st_mode & 07777, c.mode);
    }
}

TEST(SaveTemporaryFiles, LeftoversOfKilledSavesAreCleanedButARunningSavesFileIsKept) {
    TempFolder folder;
    const fs::path target = folder.File("4711.nrg");
    // This name begins with the target's whole name, so a cleanup that compared only the beginning
    // would take the other file's leftover too.
    const fs::path other = folder.File("4711.nrg.bak");
    // A killed save of this version, one of an earlier version, and one of another file.
    testing::WriteBytes(TemporaryNameOf(target.string()), "half a file");
    testing::WriteBytes(folder.File(".4711.nrg.powermix-save"), "half a file");
    testing::WriteBytes(TemporaryNameOf(other.string()), "another file's");
    // Lives to the end of the test, so its file is present while the save below cleans up.
    TemporaryFile running(target);

    WriteResultsFile(target, KnownDay());
    EXPECT_EQ(testing::ReadBytes(target), ResultsFileBytes(KnownDay()));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        if (IsTemporaryOf(target, entry.path()))
            left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left.size(), 1u) << "only the running save's file";
    // The three are the saved file, the running save's temporary file and the leftover that
    // belongs to the other target.
    EXPECT_EQ(testing::FileNames(folder.Path()).size(), 3u);
}

TEST(SaveTemporaryFiles, NoLoaderTakesATemporaryFileForASavedFile) {
    const std::string name = TemporaryNameOf("/results/4711/4711.nrg");
    EXPECT_EQ(name.rfind("/results/4711/.4711.nrg.powermix-save.", 0), 0u) << name;
    EXPECT_NE(fs::path(name).extension(), ".nrg");
    EXPECT_NE(KindOfSavedFile(name), SavedFileKind::Results);
    // Asking twice for the same target gives two names, so two saves at once do not write into one
    // temporary file.
    EXPECT_NE(TemporaryNameOf("/results/4711/4711.nrg"), name);
}

TEST(ConcurrentSaves, TwoSavesToOneFileEachLandWholeOrSaySo) {
    TempFolder folder;
    const std::string path = folder.File("both.nrg");
    SavedDay second = KnownDay();
    // The clock is what tells the two days' bytes apart.
    second.SimMinute = 60;
    const std::string contents[2] = {ResultsFileBytes(KnownDay()), ResultsFileBytes(second)};
    const SavedDay days[2] = {KnownDay(), second};
    // A race does not show in every run, hence the many rounds. The first starts without a file,
    // and later ones replace the file left by the round before.
    for (int round = 0; round < 50; ++round) {
        // Each thread sets only its own element and the test reads them after the joins, so no
        // lock is needed. A SaveError leaves the element false, which is an allowed outcome.
        bool saved[2] = {false, false};
        std::thread savers[2];
        for (int s = 0; s < 2; ++s) {
            savers[s] = std::thread([&, s] {
                try {
                    WriteResultsFile(path, days[s]);
                    saved[s] = true;
                } catch (const SaveError&) {
                }
            });
        }
        for (std::thread& saver : savers)
            saver.join();
        const std::string stands = testing::ReadBytes(path);
        // Both saves may report success, and then either content may stand. If both fail, the
        // check fails, so at least one save must land in each round.
        ASSERT_TRUE((saved[0] && stands == contents[0]) || (saved[1] && stands == contents[1]))
            << "round " << round << ": the file is whole and of a save that said it landed";
        ASSERT_EQ(testing::FileNames(folder.Path()), std::vector<std::string>{"both.nrg"});
    }
}

}  // namespace
}  // namespace powermix
