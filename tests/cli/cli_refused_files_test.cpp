// powermix-cli and files it must not read or write: a pipe given to show returns at once, and
// a save or an export over a read-only file is refused; each with one line and exit code 2.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli_process.h"

namespace powermix {
namespace {

namespace fs = std::filesystem;

class CliRefusedFiles : public testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("powermix_cli_refused_" + std::to_string(getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    /// A read-only file holding "kept": its owner may not write it, so root may not either.
    std::string ReadOnlyFile(const std::string& name) const {
        const std::string path = Path(name);
        std::ofstream(path) << "kept";
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        return path;
    }

    static std::string Contents(const std::string& path) {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    fs::path m_dir;
};

void ExpectRefused(const CliResult& r, const std::string& named) {
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(named), std::string::npos) << "\"" << named << "\" in " << r.err;
}

TEST_F(CliRefusedFiles, ShowOnAPipeReturnsAtOnceWithOneLine) {
    for (const char* name : {"pipe.nrg", "pipe.txt", "pipe.ini"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(::mkfifo(Path(name).c_str(), 0644), 0);
        const CliResult r = RunCli({"show", Path(name)});
        ExpectRefused(r, "pipe, socket or device");
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CliRefusedFiles, SavesAndExportsOverAReadOnlyFileAreRefused) {
    const std::string results = ReadOnlyFile("day.nrg");
    const std::string jury = ReadOnlyFile("day.ini");
    ExpectRefused(RunCli({"run", "--hours", "1", "--save-results", results}), "read-only");
    ExpectRefused(RunCli({"run", "--hours", "1", "--save-jury", jury}), "read-only");

    fs::create_directories(Path("101"));
    RunCli({"run", "--hours", "1", "--save-results", Path("101/101.nrg")});
    const std::string csv = ReadOnlyFile("out.csv");
    ExpectRefused(RunCli({"jury", "--csv", csv, Path("101")}), "read-only");

    for (const std::string& path : {results, jury, csv})
        EXPECT_EQ(Contents(path), "kept") << path;
}

}  // namespace
}  // namespace powermix
