// powermix-server's commands: a bad argument is one line and changes nothing; init and
// add-contestants make what the server serves, all or nothing.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "../persist/persist_fixture.h"
#include "command_line.h"
#include "secrets.h"
#include "sqlite_storage.h"

namespace powermix::server {
namespace {

using powermix::testing::TempFolder;
using ::testing::HasSubstr;

// Holds what one command left behind. The tests expect 0 for success, 2 for a refused argument (a
// teacher's name already taken and a conflicting --hash-memory among them), and 1 when what the
// database holds, or that it cannot be used, stops the command.
struct Ran {
    int status;
    std::string out;
    std::string err;
};

// Runs the command inside the test process with string streams for its output, so that results and
// error messages are checked apart. What it changes stays in the database file, where a test reads
// it back through its own storage.
Ran Command(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = RunCommandLine(arguments, out, err);
    return {status, out.str(), err.str()};
}

// Has the length of a SHA-256 in hex, which is all that init is asked to accept here; no test
// needs a code that gives this hash.
const std::string JuryHash(64, 'a');

TEST(ServerCommands, ABadArgumentIsOneLineNamingItAndMakesNothing) {
    const TempFolder folder;
    const std::string db = folder.File("c.db");
    struct Case {
        std::vector<std::string> arguments;
        // Text the error must contain: the option at fault or missing, the refused value, or a
        // word of the reason such as "twice".
        const char* named;
    };
    // Each row breaks one thing, so the message can be tied to it. --date and --month need each
    // other, and 2007-08-11 with "jan" is refused because the two disagree. The add-contestants
    // and serve rows name a database that does not exist: status 2, not the 1 of a missing
    // database, shows that arguments are judged before it is opened.
    const Case cases[] = {
        {{"init", "--jury-code-sha256", JuryHash}, "--database"},
        {{"init", "--database", db}, "--jury-code-sha256"},
        {{"init", "--database", db, "--jury-code-sha256", JuryHash, "--random-jury-code"},
         "--random-jury-code"},
        {{"init", "--database", db, "--jury-code-sha256", "abc"}, "--jury-code-sha256"},
        {{"init", "--database", db, "--jury-code-sha256", JuryHash, "--deadline",
          "2026-05-10T14:00"},
         "--deadline"},
        {{"init", "--database", db, "--jury-code-sha256", JuryHash, "--date", "2007-08-11"},
         "--month"},
        {{"init", "--database", db, "--jury-code-sha256", JuryHash, "--month", "aug"}, "--date"},
        {{"init", "--database", db, "--jury-code-sha256", JuryHash, "--date", "2007-08-11",
          "--month", "jan"},
         "2007-08-11"},
        {{"init", "--database", db, "--jury-code-sha256", JuryHash, "--date", "11/08/2007",
          "--month", "aug"},
         "11/08/2007"},
        {{"init", "--database", db, "--jury-code-sha256", JuryHash, "--month", "feb"}, "--month"},
        {{"init", "--database", db, "--jury-code-sha256", JuryHash, "--best-mix-allowed", "1"},
         "--best-mix-allowed"},
        {{"add-contestants", "--database", db, "../../etc/passwd"}, "../../etc/passwd"},
        {{"add-contestants", "--database", db, "1' OR '1'='1"}, "1' OR '1'='1"},
        {{"add-contestants", "--database", db, "12", "13", "12"}, "twice"},
        {{"add-contestants", "--database", db, "12", "--hash-memory", "1"}, "--hash-memory"},
        {{"serve", "--database", db, "--listen", "127.0.0.1:99999"}, "--listen"},
        {{"serve", "--database", db, "--listen", "localhost"}, "--listen"},
        {{"serve", "--database", db, "--lang", "de"}, "--lang"},
        {{"serve", "--database", db, "--web", folder.File("none")}, "--web"},
        {{"serve", "--database", db, "--behind-tls"}, "--trusted-proxy"},
        {{"serve", "--database", db, "--trusted-proxy", "proxy.example"}, "proxy.example"},
        {{"start"}, "start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const Ran ran = Command(c.arguments);
        EXPECT_EQ(ran.status, 2);
        EXPECT_THAT(ran.err, HasSubstr(c.named));
        EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
        // The cases share one path, so a file left by one of them would also fail those after it.
        EXPECT_FALSE(std::filesystem::exists(db));
    }
}

TEST(ServerCommands, ContestantsGetCodesShownOnceAndStoredOnlyAsHashes) {
    const TempFolder folder;
    const std::string db = folder.File("c.db");
    const std::string sheet = folder.File("sheet.html");
    ASSERT_EQ(Command({"init", "--database", db, "--jury-code-sha256", JuryHash, "--name",
                       "Spring <round>"})
                  .status,
              0);
    // A second init on the same file has to fail with 1, as its arguments are fine and only the
    // competition already stored is in the way.
    const Ran again = Command({"init", "--database", db, "--jury-code-sha256", JuryHash});
    EXPECT_EQ(again.status, 1);
    EXPECT_THAT(again.err, HasSubstr("holds a competition already"));

    const Ran added = Command(
        {"add-contestants", "--database", db, "12", "13", "--sheet", sheet, "--hash-memory", "8"});
    ASSERT_EQ(added.status, 0) << added.err;
    std::smatch lines;
    // regex_match has to cover the whole output: the header, then one line for each ID in the
    // order given, and nothing more. The captures in lines point into added.out and do not copy
    // it, so added must outlive them.
    const std::regex csv("id,code\n12,([A-Za-z0-9]{10,})\n13,([A-Za-z0-9]{10,})\n");
    ASSERT_TRUE(std::regex_match(added.out, lines, csv)) << added.out;
    EXPECT_NE(lines[1], lines[2]);
    const std::string page = powermix::testing::ReadBytes(sheet);
    EXPECT_THAT(page, HasSubstr(lines[1].str()));
    // The competition's name was given as "Spring <round>" and must reach the HTML sheet escaped,
    // or the browser would take <round> for a tag.
    EXPECT_THAT(page, HasSubstr("Spring &lt;round&gt;"));

    const auto storage = OpenSqliteStorage(db, Access::Shared, false);
    const std::string hash = storage->CodeHash("12").value_or("");
    EXPECT_TRUE(CodeMatches(hash, lines[1]));
    EXPECT_FALSE(CodeMatches(hash, lines[2]));
    EXPECT_EQ(hash.find(lines[1].str()), std::string::npos);
    // Searches the raw bytes of the file, not just the hash column, so a code written to another
    // column there would be found too.
    EXPECT_EQ(powermix::testing::ReadBytes(db).find(lines[1].str()), std::string::npos);

    // One ID registered already: none of the list is.
    const Ran twice =
        Command({"add-contestants", "--database", db, "14", "12", "--hash-memory", "8"});
    EXPECT_EQ(twice.status, 1);
    EXPECT_THAT(twice.err, HasSubstr("\"12\" is registered already"));
    EXPECT_EQ(twice.out, "");
    // 14 stands before the taken 12 in the list, so adding the IDs one by one without undoing them
    // would leave it registered.
    EXPECT_FALSE(storage->CodeHash("14"));
}

// An unknown ID's login is checked against a hash with the limits of the registered codes:
// every code of a competition has the same.
TEST(ServerCommands, LaterContestantsGetTheLimitsOfTheFirstCodes) {
    const TempFolder folder;
    const std::string db = folder.File("c.db");
    ASSERT_EQ(Command({"init", "--database", db, "--jury-code-sha256", JuryHash}).status, 0);
    ASSERT_EQ(Command({"add-contestants", "--database", db, "12", "--hash-memory", "8"}).status, 0);
    ASSERT_EQ(Command({"add-contestants", "--database", db, "13"}).status, 0);
    // 13 named no memory and takes over the 8 MiB of 12's hash; 14 asks for 16 and is refused,
    // with the limit in force in the message.
    const Ran other = Command({"add-contestants", "--database", db, "14", "--hash-memory", "16"});
    EXPECT_EQ(other.status, 2);
    EXPECT_THAT(other.err, HasSubstr("--hash-memory"));
    EXPECT_THAT(other.err, HasSubstr("8 MiB"));
    EXPECT_EQ(other.out, "");

    const auto storage = OpenSqliteStorage(db, Access::Shared, false);
    EXPECT_EQ(LimitsOf(storage->CodeHash("13").value_or("")), InteractiveLimits(8));
    EXPECT_FALSE(storage->CodeHash("14"));
}

TEST(ServerCommands, ARandomJuryCodeIsShownOnceAndKeptOnlyAsItsArgon2idHash) {
    const TempFolder folder;
    const std::string db = folder.File("c.db");
    const Ran made = Command({"init", "--database", db, "--random-jury-code"});
    ASSERT_EQ(made.status, 0) << made.err;
    std::smatch code;
    // The wording before the code is free: only a colon, a space, exactly 16 letters or digits and
    // the line's end are fixed.
    ASSERT_TRUE(std::regex_search(made.out, code, std::regex(": ([A-Za-z0-9]{16})\n"))) << made.out;
    const std::string stored =
        OpenSqliteStorage(db, Access::Shared, false)->LoadCompetition()->juryCodeHash;
    // LimitsOf answers nullopt for a string that is no Argon2id hash, so this checks the kind of
    // hash as well as its default limits.
    EXPECT_EQ(LimitsOf(stored), InteractiveLimits());
    EXPECT_TRUE(CodeMatches(stored, code[1]));
    EXPECT_EQ(powermix::testing::ReadBytes(db).find(code[1].str()), std::string::npos);
    // Another competition gets another code.
    const Ran other = Command({"init", "--database", folder.File("d.db"), "--random-jury-code"});
    EXPECT_EQ(other.out.find(code[1].str()), std::string::npos);
}

// The database, its journals, its lock and the sheet hold codes, hashes and sessions: only
// their owner may read them, whatever the umask, even a sheet that was there before.
TEST(ServerCommands, EveryFileMadeIsReadableByItsOwnerAlone) {
    const TempFolder folder;
    const std::string db = folder.File("c.db");
    const std::string sheet = folder.File("slips.html");
    // The sheet exists beforehand with mode 0644, so add-contestants has to tighten the mode of an
    // old file; setting it at creation would not be enough.
    powermix::testing::WriteBytes(sheet, "an older sheet");
    ::chmod(sheet.c_str(), 0644);
    // With umask 022 a file created as 0666 ends up 0644, so a result of 0600 can only come from
    // the program. The umask belongs to the whole process, hence the old value is kept and put
    // back.
    const mode_t umaskBefore = ::umask(022);
    ASSERT_EQ(Command({"init", "--database", db, "--random-jury-code"}).status, 0);
    ASSERT_EQ(
        Command({"add-contestants", "--database", db, "12", "--sheet", sheet, "--hash-memory", "8"})
            .status,
        0);
    // A serving server's journals and lock, while it holds them.
    const auto serving = OpenSqliteStorage(db, Access::ServerLock, false);
    // A write makes SQLite create the -wal and -shm files. The storage must stay open until they
    // are examined, since closing the last connection normally removes them.
    serving->AddSession(std::string(64, 'a'), {Role::Jury, "", 1});
    ::umask(umaskBefore);
    for (const std::string& file : {db, db + "-wal", db + "-shm", db + ".lock", sheet}) {
        SCOPED_TRACE(file);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // The mask drops the file type bits: a regular file's 0100600 becomes 0600.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

TEST(ServerCommands, ADatabaseThatIsNoneOrHasNoCompetitionIsRefused) {
    const TempFolder folder;
    powermix::testing::WriteBytes(folder.File("text.db"), "not a database, only some text\n");
    const Ran notDatabase =
        Command({"add-contestants", "--database", folder.File("text.db"), "12"});
    EXPECT_EQ(notDatabase.status, 1);
    EXPECT_THAT(notDatabase.err, HasSubstr("cannot be used"));
    const Ran missing = Command({"serve", "--database", folder.File("missing.db")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr("cannot be opened"));
    // serve must not create the file, or a mistyped path would leave an empty database behind.
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing.db")));
}

// A teacher's code is printed once and kept as its Argon2id hash, in a database with a
// competition or without; a name taken, or one that could hide characters, is refused.
TEST(ServerCommands, AddTeacherPrintsTheCodeOnceAndKeepsItsHash) {
    const TempFolder folder;
    const std::string db = folder.File("rounds.db");
    // No init ran before, so add-teacher has to create the database itself.
    const Ran added =
        Command({"add-teacher", "--database", db, "--hash-memory", "8", "Kovács Anna"});
    ASSERT_EQ(added.status, 0) << added.err;
    std::smatch code;
    ASSERT_TRUE(std::regex_search(added.out, code, std::regex(": ([A-Za-z0-9]{16})\n$")))
        << added.out;
    const auto storage = OpenSqliteStorage(db, Access::Shared, false);
    const std::optional<std::string> hash = storage->TeacherCodeHash("Kovács Anna");
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->find(code[1].str()), std::string::npos);
    EXPECT_TRUE(CodeMatches(*hash, code[1].str()));
    EXPECT_FALSE(storage->LoadCompetition());

    // In turn: the name just taken, a leading space, U+202E, which reverses how the text after it
    // is displayed, and a name of 61 characters.
    for (const std::string& name : {std::string("Kovács Anna"), std::string(" Anna"),
                                    std::string("An\u202Ena"), std::string(61, 'x')}) {
        const Ran refused = Command({"add-teacher", "--database", db, name});
        EXPECT_EQ(refused.status, 2) << name;
        EXPECT_THAT(refused.err, HasSubstr("powermix-server: ")) << name;
    }
    // The refused second use of the name must not replace the hash, or the code already printed
    // would stop working.
    EXPECT_EQ(storage->TeacherCodeHash("Kovács Anna"), hash);
    // The competition made later keeps the rounds' tables.
    EXPECT_EQ(Command({"init", "--database", db, "--jury-code-sha256", JuryHash}).status, 0);
    // init accepts an existing file as long as it holds no competition, and must leave the
    // teachers in it alone.
    EXPECT_EQ(storage->TeacherCodeHash("Kovács Anna"), hash);
}

}  // namespace
}  // namespace powermix::server
