// Where a copy in a folder of its own and an installed program read their settings and write
// their files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "program_files.h"

namespace powermix {
namespace {

namespace fs = std::filesystem;

// Every path in `folders` ends in "/", because Dir adds it, so tests append file names directly.
// Tests that loop over cases call Fresh again, so nothing left by one case can decide the next.
class ProgramFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { Fresh(); }
    /// Empty folders for a program in "prefix/bin" and for the user's and system's files.
    void Fresh() {
        // The process ID keeps test processes running side by side apart. Within one process the
        // path repeats, so old content has to go first.
        m_root = fs::temp_directory_path() / ("powermix_files_" + std::to_string(getpid()));
        Remove();
        for (const char* dir : {"prefix/bin", "data", "config", "etc"}) {
            fs::create_directories(m_root / dir);
        }
        folders.programDir = Dir("prefix/bin");
        folders.userDataDir = Dir("data");
        folders.userConfigDir = Dir("config");
        folders.systemConfigDir = Dir("etc");
    }
    void TearDown() override { Remove(); }
    // A folder without write permission does not let its entries be deleted, so the owner's rights
    // come back before the removal. The error_code overloads keep a missing folder, as on the very
    // first call, from throwing.
    void Remove() const {
        std::error_code error;
        fs::permissions(m_root / "prefix/bin", fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(m_root, error);
    }
    std::string Dir(const std::string& relative) const {
        return (m_root / relative).string() + "/";
    }
    // `dir` must exist and end in a separator. The stream is a temporary, so the file is flushed
    // and closed before the code under test looks for it.
    void WriteSettings(const std::string& dir) const {
        std::ofstream(dir + "ppt.ini") << "[General]\nAvDemand=5000\n";
    }
    // This replaces the whole mode rather than removing one bit. The execute bit stays so that
    // names inside the folder can still be looked up.
    void MakeReadOnly(const std::string& dir) const {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    }

    ProgramFolders folders;

  private:
    fs::path m_root;
};

TEST_F(ProgramFilesTest, ACopyInAWritableFolderKeepsEverythingBesideItself) {
    const ProgramFiles files = LocateProgramFiles(folders);
    EXPECT_TRUE(files.BesideProgram);
    EXPECT_EQ(files.ResultsDir, folders.programDir);
    EXPECT_EQ(files.PictureFile, "picture.bmp") << "the current folder, as always";
    EXPECT_EQ(files.SettingsFile, folders.programDir + "ppt.ini");
}

TEST_F(ProgramFilesTest, AnInstalledProgramWritesIntoTheUsersDataFolder) {
    // Returning false means the case cannot be set up here, and the loop skips it.
    const auto readOnly = [this] {
        if (geteuid() == 0) {
            return false;  // root may write into any folder
        }
        MakeReadOnly(folders.programDir);
        return true;
    };
    // What root sees in /usr/bin: a writable folder, yet an installed tree's.
    const auto installedTree = [this] {
        // The program's folder stays writable, so only the documentation folder can tell this case
        // from a plain copy.
        fs::create_directories(Dir("prefix/share/doc/powermix"));
        return true;
    };
    // Two lambdas have two types; std::function gives both pairs one type, which the braced list
    // needs.
    for (const auto& [name, make] :
         {std::pair{"read-only folder", std::function<bool()>(readOnly)},
          std::pair{"installed tree", std::function<bool()>(installedTree)}}) {
        // Without this the second case would inherit the read-only folder and pass for the wrong
        // reason.
        Fresh();
        if (!make()) {
            continue;
        }
        const ProgramFiles files = LocateProgramFiles(folders);
        EXPECT_FALSE(files.BesideProgram) << name;
        EXPECT_EQ(files.ResultsDir, folders.userDataDir) << name;
        EXPECT_EQ(files.PictureFile, folders.userDataDir + "picture.bmp") << name;
        // No folder holds a ppt.ini, so the path falls back to the program's folder even though
        // results go elsewhere.
        EXPECT_EQ(files.SettingsFile, folders.programDir + "ppt.ini") << name;
    }
}

TEST_F(ProgramFilesTest, DataFolderNamesGetTheirSeparator) {
    fs::create_directories(Dir("prefix/share/doc/powermix"));
    // Drops the "/" that Dir added: ".../data" has to come back as ".../data/".
    folders.userDataDir.pop_back();
    EXPECT_EQ(LocateProgramFiles(folders).ResultsDir, folders.userDataDir + "/");
    // An empty name must stay empty, since "/" would name the root folder.
    EXPECT_EQ(WithSeparator(""), "");
    EXPECT_EQ(WithSeparator("C:\\x\\"), "C:\\x\\");
}

TEST_F(ProgramFilesTest, WithoutAKnownDataFolderTheProgramStaysBesideItself) {
    fs::create_directories(Dir("prefix/share/doc/powermix"));
    // The installed tree alone would send results to the data folder; an empty name overrides
    // that.
    folders.userDataDir.clear();
    EXPECT_EQ(LocateProgramFiles(folders).ResultsDir, folders.programDir);
}

TEST_F(ProgramFilesTest, SettingsComeFromTheFirstFolderThatHasThem) {
    // The access settings (the jury's code, the best mixes) never come from the user's own
    // folder, which a contestant can write to.
    struct Case {
        // The flags say which folders get a ppt.ini; `expected` and `access` name the folders,
        // relative to the root, that the two settings paths must point to.
        bool program, user, system;
        const char* expected;
        const char* access;
    };
    // In the third row only the user has a file: ordinary settings come from "config", while
    // access settings fall back to "prefix/bin", where no file exists.
    const Case cases[] = {
        {true, true, true, "prefix/bin", "prefix/bin"},
        {false, true, true, "config", "etc"},
        {false, true, false, "config", "prefix/bin"},
        {false, false, true, "etc", "etc"},
        {true, false, true, "prefix/bin", "prefix/bin"},
        {false, false, false, "prefix/bin", "prefix/bin"},  // none: the built-in text
    };
    for (const Case& c : cases) {
        Fresh();
        if (c.program)
            WriteSettings(folders.programDir);
        if (c.user)
            WriteSettings(folders.userConfigDir);
        if (c.system)
            WriteSettings(folders.systemConfigDir);
        const std::string expected = Dir(c.expected) + "ppt.ini";
        EXPECT_EQ(FindSettingsFile(folders), expected) << c.program << c.user << c.system;
        EXPECT_EQ(LocateProgramFiles(folders).SettingsFile, expected);
        EXPECT_EQ(LocateProgramFiles(folders).AccessSettingsFile, Dir(c.access) + "ppt.ini")
            << c.program << c.user << c.system;
    }
}

TEST_F(ProgramFilesTest, AFolderNamedPptIniIsNoSettingsFile) {
    // The user's folder is searched before the system's, so a test for mere existence would stop
    // at this directory.
    fs::create_directories(folders.userConfigDir + "ppt.ini");
    WriteSettings(folders.systemConfigDir);
    EXPECT_EQ(FindSettingsFile(folders), folders.systemConfigDir + "ppt.ini");
}

}  // namespace
}  // namespace powermix
