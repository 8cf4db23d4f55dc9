// The page's files served from one folder; no request reaches a file outside it.
#pragma once

#include <optional>
#include <string>

namespace powermix::server {

struct StaticFile {
    std::string bytes;
    std::string contentType;
};

/// The file of `folder` that the request path `urlPath` names ("/" is "index.html", "/jury"
/// is "jury.html"); nothing for a path that leaves the folder, a hidden name, a folder, a
/// link out of the folder, or a file that is not there.
std::optional<StaticFile> FindStaticFile(const std::string& folder, const std::string& urlPath);

}  // namespace powermix::server
