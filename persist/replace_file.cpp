// Checking a save's target, writing its temporary file and renaming that over the target.
#include "replace_file.h"

#include <system_error>

#include "file_errors.h"
#include "file_path.h"
#include "regular_file.h"
#include "save_platform.h"
#include "temporary_name.h"

namespace powermix {
namespace {

namespace fs = std::filesystem;

/// As many links as the system itself follows before it calls it a loop.
constexpr int MostLinks = 40;

// Follows up to 40 links; a 41st, or a link that cannot be read, is refused as a loop. A name that
// does not exist is no link, so it ends the walk and is returned as the target.
fs::path FollowLinks(const std::string& path) {
    fs::path target = FilePath(path);
    std::error_code error;
    for (int hops = 0; fs::is_symlink(target, error); ++hops) {
        const fs::path link = fs::read_symlink(target, error);
        if (error || hops == MostLinks)
            throw SaveError(path, Message{LinkLoop, {}});
        // A relative link counts from the folder that holds it: "/a/b" pointing to "c/d" leads to
        // "/a/c/d".
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

}  // namespace

fs::path SaveTarget(const std::string& path) {
    const fs::path target = FollowLinks(path);
    if (KindOfFile(Utf8Name(target)) == FileKind::Special)
        throw SaveError(path, Message{NotRegularFile, {}});
    if (IsWriteProtected(target))
        throw SaveError(path, Message{ReadOnlyFile, {}});
    return target;
}

// The target is checked before anything is written. Once inside the try block, a system error
// becomes a SaveError with the system's own text, and `temporary` is destroyed before the handler
// runs.
void ReplaceFile(const std::string& path, std::string_view bytes) {
    const fs::path target = SaveTarget(path);
    RemoveStaleTemporaries(target);
    try {
        TemporaryFile temporary(target);
        temporary.Write(bytes);
        temporary.CommitAs(target);
    } catch (const std::system_error& error) {
        throw SaveError(path, error.code().message());
    }
    SyncFolder(target.parent_path());
}

std::string TemporaryNameOf(const std::string& target) {
    return Utf8Name(FreshTemporaryPath(FilePath(target)));
}

}  // namespace powermix
