// The page's files served from one folder; no request reaches a file outside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace powermix::server {

struct StaticFile {
    std::string bytes;
    std::string contentType;
};

/// The file of `folder` that the request path `urlPath` names ("/" is "index.html", "/jury"
/// is "jury.html", "/teach" is "teach.html", "/board/<round>" is "board.html"); nothing for a path
/// that leaves the folder, a hidden name, a folder, a link out of the folder, or a file that is not
/// there.
std::optional<StaticFile> FindStaticFile(const std::string& folder, const std::string& urlPath);

/// The page a server serves without --web: the installed one beside an installed program
/// (`program`'s folder/../share/powermix/web, as /usr/share/powermix/web for /usr/bin), else the
/// one scripts/web.sh builds in `sourceFolder`/build/web; nothing when neither holds a page.
std::optional<std::filesystem::path> DefaultWebFolder(const std::filesystem::path& program,
                                                      const std::filesystem::path& sourceFolder);

}  // namespace powermix::server
