// The folder search: nothing silently dropped, nothing silently doubled, nothing that blocks.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "collect.h"
#include "jury_fixture.h"
#include "ranking.h"
#include "texts.h"

namespace powermix::jury::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds real folder trees under a temporary folder, runs CollectFiles over them and checks which
// rows come out and why. Where verdicts, IDs or ranks matter, the candidates go on to EvaluateAll
// and then Rank, the order a batch needs. The tests write their trees with Results, File and plain
// filesystem calls, and share nothing but the constant Context.
class JuryCollect : public ::testing::Test {
  protected:
    static const Context& English() {
        static const Context context(std::nullopt, 1);
        return context;
    }

    std::string At(const std::string& relative) const {
        return (fs::path(m_folder.Path()) / relative).string();
    }

    // Row picks the day from the profile table, so files written with different rows hold
    // different days. The day is run with the same Context that later evaluates it, which is why
    // such a file can replay.
    void Results(const std::string& relative, int row = 101) {
        fs::create_directories(fs::path(At(relative)).parent_path());
        DaySetup setup;
        setup.row = row;
        WriteResultsFile(At(relative), SaveOf(RunSetup(English(), setup)));
    }

    void File(const std::string& relative, const std::string& text = "x") {
        fs::create_directories(fs::path(At(relative)).parent_path());
        WriteText(At(relative), text);
    }

    // What was found, by path relative to the folder.
    std::map<std::string, Candidate> Collected(const std::vector<std::string>& paths) {
        // Keyed by path, so the checks do not depend on the order of the search. Two candidates
        // with the same path would merge here, so tests about doubled files count the list itself.
        std::map<std::string, Candidate> found;
        for (const Candidate& c : CollectFiles(paths)) {
            // Compares path text alone and never touches the disk, so it works for broken links
            // and pipes too.
            found[fs::path(c.path).lexically_relative(m_folder.Path()).string()] = c;
        }
        return found;
    }

    TempFolder m_folder;
};

TEST_F(JuryCollect, EveryFileOfAContestantsFolderIsARowAndResultsFilesAreFoundInAnyCase) {
    Results("12/12.nrg");
    File("12/12.bmp");                 // the program's picture beside it
    File("12/12-copy.pdf");            // a renamed file
    Results("13/13.NRG");              // the extension in capitals
    Results("other/16.Nrg");           // outside a contestant's folder too
    File("other/readme.txt");          // outside a contestant's folder: not the jury's business
    fs::create_directories(At("14"));  // a contestant who saved nothing
    const auto found = Collected({m_folder.Path()});

    std::map<std::string, std::pair<Found, std::string>> kinds;
    for (const auto& [path, c] : found) {
        kinds[path] = {c.found, c.id};
    }
    using F = jury::Found;
    // The whole map is compared, so an unwanted row for 12.bmp or readme.txt fails as surely as a
    // missing one. A folder without results stands under its own path, and 16.Nrg takes its ID
    // from the file, not from "other".
    EXPECT_EQ(kinds, (std::map<std::string, std::pair<F, std::string>>{
                         {"12/12.nrg", {F::File, "12"}},
                         {"12/12-copy.pdf", {F::NotResults, "12"}},
                         {"13/13.NRG", {F::File, "13"}},
                         {"14", {F::NoResults, "14"}},
                         {"other/16.Nrg", {F::File, "16"}},
                     }));
    EXPECT_EQ(found.at("13/13.NRG").format, Format::Results);

    const std::vector<Record> records = EvaluateAll(English(), CollectFiles({m_folder.Path()}), 2);
    std::map<std::string, std::string> codes;
    for (const Record& r : records) {
        // A record without problems is shown by its verdict, any other by its first problem, so
        // "replayed" below also means that nothing was found wrong.
        codes[fs::path(r.path).filename().string()] =
            r.problems.empty() ? VerdictName(r.verdict) : r.problems.front().code;
    }
    EXPECT_EQ(codes["13.NRG"], "replayed");
    EXPECT_EQ(codes["12-copy.pdf"], "not-a-results-file");
    EXPECT_EQ(codes["14"], "no-results-file");
}

TEST_F(JuryCollect, LinksThatLeadNowhereAndSpecialFilesAreUnreadableRowsThatNeverBlock) {
    Results("12/12.nrg");
    fs::create_directories(At("13"));
    fs::create_symlink(At("nowhere.nrg"), At("13/13.nrg"));
    // Each link points at the other, so resolving either one never ends at a file. A link may be
    // created before its target exists.
    fs::create_symlink(At("loop-b.nrg"), At("loop-a.nrg"));
    fs::create_symlink(At("loop-a.nrg"), At("loop-b.nrg"));
    // Following this link would reach 12/12.nrg again as 12/back/12/12.nrg, and so on without end;
    // the expected map has no such row.
    fs::create_directory_symlink(m_folder.Path(), At("12/back"));  // a folder loop
    // Opening a pipe for reading waits for a writer, and none ever comes: code that opened it
    // would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(At("pipe.nrg").c_str(), 0600), 0);
    const auto found = Collected({m_folder.Path()});

    std::map<std::string, Found> kinds;
    for (const auto& [path, c] : found) {
        kinds[path] = c.found;
    }
    EXPECT_EQ(kinds, (std::map<std::string, Found>{{"12/12.nrg", Found::File},
                                                   {"13/13.nrg", Found::Unreadable},
                                                   {"loop-a.nrg", Found::Unreadable},
                                                   {"loop-b.nrg", Found::Unreadable},
                                                   {"pipe.nrg", Found::Special}}));
    EXPECT_TRUE(found.at("loop-a.nrg").error == std::errc::too_many_symbolic_link_levels);

    // Named on the command line, a pipe is refused at once as well.
    const std::vector<Record> records =
        EvaluateAll(English(), CollectFiles({At("pipe.nrg"), At("13/13.nrg")}), 1);
    ASSERT_EQ(records.size(), 2u);
    // The pipe was named first, yet the broken link's record comes first: records need not follow
    // the order of the arguments.
    EXPECT_EQ(records[0].verdict, Verdict::Unreadable);
    EXPECT_EQ(records[0].problems.front().code, "unreadable");
    EXPECT_THAT(records[0].problems.front().text, HasSubstr("no such file or folder"));
    EXPECT_EQ(records[1].problems.front().code, "special-file");
    EXPECT_EQ(Evaluate(English(), At("pipe.nrg")).problems.front().code, "special-file");
}

TEST_F(JuryCollect, AFolderThatCannotBeReadIsARowWithItsReason) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not hold for root";
    }
    Results("12/12.nrg");
    fs::create_directories(At("15/inner"));
    fs::permissions(At("15"), fs::perms::none);
    const auto found = Collected({m_folder.Path()});
    // Restored before the first ASSERT, which would leave the test at once and keep a folder that
    // cannot be listed or emptied.
    fs::permissions(At("15"), fs::perms::owner_all);
    ASSERT_EQ(found.count("15"), 1u);
    EXPECT_EQ(found.at("15").found, Found::Unreadable);
    EXPECT_EQ(found.at("15").id, "15");
    EXPECT_EQ(SystemErrorText(LanguageTable(1), found.at("15").error), "permission denied");
}

TEST_F(JuryCollect, APathThatYieldsNothingIsRefusedNamingIt) {
    Results("12/12.nrg");
    fs::create_directories(At("empty/deeper"));
    for (const std::string& path : {At("empty"), At("missing")}) {
        try {
            // The good folder 12 stands beside the bad path, so one fruitful argument does not
            // excuse another that yields nothing.
            CollectFiles({At("12"), path});
            ADD_FAILURE() << path;
        } catch (const CollectError& e) {
            EXPECT_THAT(e.what(), HasSubstr(path));
        }
    }
    // The same folder named twice, or through a link, is searched once and refused for neither.
    fs::create_directory_symlink(At("12"), At("twelve"));
    EXPECT_EQ(CollectFiles({At("12"), At("12"), At("twelve")}).size(), 1u);
}

// A file is what it is, however it is spelled: one row, its ID from its folder, ranked.
TEST_F(JuryCollect, OneFileNamedInTwoWaysIsOneRankedRow) {
    Results("roomA/50004/50004.NRG");
    Results("roomA/50005/50005.nrg", 104);
    const std::string file = At("roomA/50004/50004.NRG");
    const std::vector<std::vector<std::string>> cases = {
        {"roomA", "./roomA/50004/50004.NRG"},
        {At("roomA"), "roomA/50004/50004.NRG"},
        {"roomA/50004/50004.NRG", file},
        {"roomA/50004/", "roomA/50004/../50004/50004.NRG"},
        {"roomA", "roomA/50004/link.nrg"},  // a link beside the file, to it
        {"50004.NRG", "."},                 // from inside the contestant's folder
    };
    // The target is relative to the link's own folder, so it holds whatever the current folder is.
    fs::create_symlink("50004.NRG", At("roomA/50004/link.nrg"));
    const fs::path before = fs::current_path();
    for (const std::vector<std::string>& paths : cases) {
        SCOPED_TRACE(paths[0] + " " + paths[1]);
        // Relative arguments resolve against the current folder: the contestant's own for the "."
        // case, the top of the tree for the others.
        fs::current_path(paths[1] == "." ? fs::path(At("roomA/50004")) : fs::path(m_folder.Path()));
        std::vector<Record> records = EvaluateAll(English(), CollectFiles(paths), 1);
        // The current folder belongs to the whole process, so it is put back only after the files
        // are read, but before any check.
        fs::current_path(before);
        Rank(records, DefaultSortKeys());
        std::size_t rows = 0;
        for (const Record& r : records) {
            // Searching all of roomA also finds 50005, which is not counted here.
            if (r.id != "50004") {
                continue;
            }
            ++rows;
            // Had the file been taken twice, its two records would name each other in sameId and
            // neither would get a rank.
            EXPECT_EQ(r.rank.has_value(), true);
            EXPECT_THAT(r.sameId, IsEmpty());
        }
        EXPECT_EQ(rows, 1u);
    }
}

TEST_F(JuryCollect, FilesGivingTheSameIdNameEachOtherAndAreNotRanked) {
    Results("12/12.nrg");
    Results("12/12-second.nrg", 102);  // a contestant's folder with two results files
    Results("again/12/12.nrg", 103);   // the same ID in another folder
    Results("13/13.nrg", 104);
    std::vector<Record> records = EvaluateAll(English(), CollectFiles({m_folder.Path()}), 2);
    Rank(records, DefaultSortKeys());
    ASSERT_EQ(records.size(), 4u);
    // The duplicates take no place in the ranking, so 13 gets rank 1 and stands before them.
    EXPECT_EQ(records[0].id, "13");
    EXPECT_EQ(records[0].rank, 1);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const Record& r = records[i];
        SCOPED_TRACE(r.path);
        EXPECT_EQ(r.id, "12");
        EXPECT_FALSE(r.rank.has_value());
        // Three files give the ID 12, so each names the other two. EvaluateAll fills sameId by
        // comparing the records of one call, so files that may clash must be evaluated together.
        EXPECT_EQ(r.sameId.size(), 2u);
        EXPECT_EQ(r.problems.back().code, "duplicate-id");
        for (const std::string& other : r.sameId) {
            EXPECT_NE(other, r.path);
            EXPECT_THAT(r.problems.back().text, HasSubstr(other));
        }
    }
}

}  // namespace
}  // namespace powermix::jury::testing
