// Which IDs get a results folder, and making it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "results_folder.h"

namespace powermix {
namespace {

TEST(ResultsFolder, OnlyWholeNumbersThatArePlainNamesGetAFolder) {
    struct Case {
        const char* id;
        bool folder;
    };
    const Case cases[] = {{"1234", true},  {"007", true},   {"-5", true},
                          {"$1F", true},   {"abc", false},  {"vend\xc3\xa9g", false},
                          {"", false},     {"12/3", false}, {"..", false},
                          {"1\n2", false}, {"12 ", false},  {"Kobra73", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(HasResultsFolder(c.id), c.folder) << '"' << c.id << '"';
    }
    EXPECT_FALSE(IsPlainName("a\\b"));
    EXPECT_FALSE(IsPlainName("."));
    EXPECT_TRUE(IsPlainName(" 12"));
}

TEST(ResultsFolder, CreatedOnceThenFoundExisting) {
    auto dir = std::filesystem::temp_directory_path() / "powermix_results_folder_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string programDir = dir.string() + "/";
    EXPECT_EQ(PrepareFolderFor(programDir, "007"), FolderOutcome::Created);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "007"));
    EXPECT_EQ(PrepareFolderFor(programDir, "007"), FolderOutcome::Exists);
    EXPECT_EQ(PrepareFolderFor(programDir, "abc"), FolderOutcome::NoFolder);
    EXPECT_FALSE(std::filesystem::exists(dir / "abc"));
    EXPECT_EQ(PrepareFolderFor(programDir + "missing/", "5"), FolderOutcome::Failed);

    // A plain file or a dangling link of the ID's name is no folder: it cannot be made.
    std::ofstream(dir / "42") << "not a folder";
    EXPECT_EQ(PrepareFolderFor(programDir, "42"), FolderOutcome::Failed);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "42")) << "the file is left alone";
    std::filesystem::create_symlink(dir / "nowhere", dir / "43");
    EXPECT_EQ(PrepareFolderFor(programDir, "43"), FolderOutcome::Failed);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace powermix
