// The page's files: whatever the request path, nothing outside the page's folder is served.
#include <gtest/gtest.h>

#include <filesystem>

#include "../persist/persist_fixture.h"
#include "static_files.h"

namespace powermix::server {
namespace {

using powermix::testing::TempFolder;
using powermix::testing::WriteBytes;

// The folder is laid out so that each refusal has a reason of its own: the files a bad path aims
// at mostly exist, so a nullopt shows that the path was refused and not that nothing lay there.
// Only "/missing.html" names a file that is simply absent.
TEST(StaticFiles, OnlyPlainNamesInsideTheFolderAreServed) {
    const TempFolder folder;
    const std::filesystem::path web = folder.Path() / "web";
    std::filesystem::create_directories(web / "sub");
    WriteBytes((web / "index.html").string(), "index");
    WriteBytes((web / "jury.html").string(), "jury");
    WriteBytes((web / "teach.html").string(), "teach");
    WriteBytes((web / "board.html").string(), "board");
    WriteBytes((web / "app.js").string(), "script");
    WriteBytes((web / "sub" / "x.css").string(), "style");
    WriteBytes((web / ".hidden").string(), "hidden");
    // Written beside web, not in it, so "/../secret.txt" would find a real file if ".." were
    // followed.
    WriteBytes(folder.File("secret.txt"), "secret");
    // The link has a plain name inside web and only its target lies outside, so a check of the
    // request's text alone would let it through.
    std::filesystem::create_symlink(folder.File("secret.txt"), web / "link.txt");

    struct Case {
        const char* path;
        const char* bytes;  ///< nullptr: not served
        const char* type;
    };
    // "/sub/../index.html" ends inside web at a file that exists and is still refused, so ".."
    // itself is the ground. A board address takes exactly one part after "/board/": none, or two
    // as in "x/y", gives nothing. "//etc/passwd" leaves the absolute "/etc/passwd" once its first
    // slash is dropped, and std::filesystem lets an absolute right-hand path replace the folder it
    // is joined to.
    const Case cases[] = {
        {"/", "index", "text/html; charset=utf-8"},
        {"/jury", "jury", "text/html; charset=utf-8"},
        {"/teach", "teach", "text/html; charset=utf-8"},
        {"/board/bj29gQz6n8mQNgnT", "board", "text/html; charset=utf-8"},
        {"/board/", nullptr, ""},
        {"/board/x/../../secret.txt", nullptr, ""},
        {"/board/x/y", nullptr, ""},
        {"/app.js", "script", "text/javascript; charset=utf-8"},
        {"/sub/x.css", "style", "text/css; charset=utf-8"},
        {"/../secret.txt", nullptr, ""},
        {"/sub/../../secret.txt", nullptr, ""},
        {"/sub/../index.html", nullptr, ""},
        {"//etc/passwd", nullptr, ""},
        {"/..\\secret.txt", nullptr, ""},
        {"/.hidden", nullptr, ""},
        {"/link.txt", nullptr, ""},
        {"/sub", nullptr, ""},
        {"/sub/", nullptr, ""},
        {"/missing.html", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto file = FindStaticFile(web.string(), c.path);
        // Must be an ASSERT: a file found where none is expected would otherwise reach the
        // comparison below with a null c.bytes.
        ASSERT_EQ(file.has_value(), c.bytes != nullptr);
        if (file) {
            EXPECT_EQ(file->bytes, c.bytes);
            EXPECT_EQ(file->contentType, c.type);
        }
    }
}

TEST(StaticFiles, WithoutAFolderGivenTheInstalledPageComesBeforeTheBuiltOne) {
    const TempFolder folder;
    const std::filesystem::path installed = folder.Path() / "usr" / "share" / "powermix" / "web";
    const std::filesystem::path source = folder.Path() / "src";
    const std::filesystem::path built = source / "build" / "web";
    const std::filesystem::path installedProgram =
        folder.Path() / "usr" / "bin" / "powermix-server";
    // Neither program is ever created; the paths alone are handed over, and the pages are added
    // step by step between the checks.
    const std::filesystem::path builtProgram = built.parent_path() / "server" / "powermix-server";

    EXPECT_EQ(DefaultWebFolder(installedProgram, source), std::nullopt);
    std::filesystem::create_directories(built);
    // A folder without a page is no page.
    EXPECT_EQ(DefaultWebFolder(builtProgram, source), std::nullopt);
    WriteBytes((built / "index.html").string(), "built");
    EXPECT_EQ(DefaultWebFolder(builtProgram, source), built);
    // Nothing is installed yet, so the installed program falls back to the page under the source
    // folder.
    EXPECT_EQ(DefaultWebFolder(installedProgram, source), built);
    std::filesystem::create_directories(installed);
    WriteBytes((installed / "index.html").string(), "installed");
    EXPECT_EQ(DefaultWebFolder(installedProgram, source), installed);
    // The installed page exists by now, yet the built program keeps its own: the program's place
    // decides, not merely which pages exist.
    EXPECT_EQ(DefaultWebFolder(builtProgram, source), built);
}

}  // namespace
}  // namespace powermix::server
