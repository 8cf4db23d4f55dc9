// The page's files: the request path checked by name first, then the file's real path checked
// to lie inside the folder (a link may point anywhere).
#include "static_files.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace powermix::server {

namespace {

// The extension is compared with its case, so ".HTML" gets the general binary type. FindStaticFile
// passes the resolved path, so for a link the target's extension decides.
std::string ContentTypeOf(const std::filesystem::path& path) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".wasm", "application/wasm"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".webmanifest", "application/manifest+json"},
    };
    const auto found = types.find(path.extension().string());
    return found == types.end() ? "application/octet-stream" : found->second;
}

// Plain names only: no "..", no hidden files, no back slashes, no empty parts.
bool IsPlainRelative(const std::string& relative) {
    std::istringstream parts(relative);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // The leading-dot test covers ".", ".." and hidden names. A zero byte would cut the path
        // short in the system calls.
        if (part.empty() || part.front() == '.' || part.find('\\') != std::string::npos ||
            part.find('\0') != std::string::npos) {
            return false;
        }
    }
    // getline yields no empty part after a final slash, and no part at all for empty text, so both
    // are refused here.
    return !relative.empty() && relative.back() != '/';
}

}  // namespace

std::optional<StaticFile> FindStaticFile(const std::string& folder, const std::string& urlPath) {
    // A board's address names its round; the page reads the id from it.
    const bool board = urlPath.starts_with("/board/") && urlPath.size() > 7 &&
                       urlPath.find('/', 7) == std::string::npos;
    std::string relative = urlPath == "/"        ? "index.html"
                           : urlPath == "/jury"  ? "jury.html"
                           : urlPath == "/teach" ? "teach.html"
                           : board               ? "board.html"
                                                 : urlPath;
    // Only one slash is removed. "//etc" becomes "/etc", whose empty first part is refused; joined
    // to root, an absolute path would replace it.
    if (relative.starts_with('/')) {
        relative.erase(0, 1);
    }
    if (!IsPlainRelative(relative)) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(folder, error);
    if (error) {
        return std::nullopt;
    }
    const std::filesystem::path file = std::filesystem::canonical(root / relative, error);
    // Compares whole path components: for the root "/srv/web", the file "/srv/web2/a" differs at
    // "web2", though a text prefix would match.
    const auto [rootEnd, fileAt] =
        std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (error || rootEnd != root.end() || !std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The input stream is tested, not the output: copying an empty file sets the failure flag on
    // bytes, and that file is still served.
    if (!in) {
        return std::nullopt;
    }
    return StaticFile{bytes.str(), ContentTypeOf(file)};
}

// The installed folder goes before the build folder: for "/opt/x/bin/server" it is
// "/opt/x/share/powermix/web". A folder counts only if it holds index.html.
std::optional<std::filesystem::path> DefaultWebFolder(const std::filesystem::path& program,
                                                      const std::filesystem::path& sourceFolder) {
    const std::filesystem::path candidates[] = {
        program.parent_path().parent_path() / "share" / "powermix" / "web",
        sourceFolder / "build" / "web",
    };
    for (const std::filesystem::path& folder : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / "index.html", error)) {
            return folder;
        }
    }
    return std::nullopt;
}

}  // namespace powermix::server
