// Bounded reading and the replace-by-rename that every save goes through.
#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

#include "file_errors.h"
#include "file_path.h"
#include "ini.h"

namespace powermix {
namespace {

namespace fs = std::filesystem;

/// Makes the written bytes durable before the rename makes them visible.
void FlushToDisk(std::FILE* file) {
#if defined(__unix__) || defined(__APPLE__)
    ::fsync(::fileno(file));
#elif defined(_WIN32)
    ::_commit(::_fileno(file));
#else
    (void)file;
#endif
}

/// Opens a new file for writing bytes; a name that already exists is refused (EEXIST).
std::FILE* OpenNewFile(const fs::path& name) {
#ifdef _WIN32
    // The wide name reaches any folder; not every Windows C library knows fopen's "x".
    const int fd =
        ::_wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::_fdopen(fd, "wb");
    if (!file)
        ::_close(fd);
    return file;
#else
    return std::fopen(name.c_str(), "wbx");
#endif
}

/// Makes the rename itself durable.
void SyncFolder(const fs::path& folder) {
#if defined(__unix__) || defined(__APPLE__)
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
#else
    (void)folder;
#endif
}

/// The file a save to `path` replaces: a symbolic link is followed to its target.
fs::path FinalTarget(const fs::path& path) {
    fs::path target = path;
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(target, error); ++hops) {
        const fs::path link = fs::read_symlink(target, error);
        if (error)
            break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

/// Opens the temporary file beside `target`, removing a stale one of the same name first.
std::FILE* OpenTemporary(const fs::path& target, const fs::path& temporary) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (std::FILE* file = OpenNewFile(temporary))
            return file;
        if (errno != EEXIST)
            break;
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    throw SaveError(Utf8Name(target), std::strerror(errno));
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t limit) {
    std::error_code error;
    if (fs::is_directory(FilePath(path), error))
        return std::nullopt;
    std::ifstream in(FilePath(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    constexpr std::size_t Chunk = 1 << 16;
    while (in && bytes.size() <= limit) {
        const std::size_t want = std::min(Chunk, limit + 1 - bytes.size());
        const std::size_t had = bytes.size();
        bytes.resize(had + want);
        in.read(bytes.data() + had, static_cast<std::streamsize>(want));
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}

void CheckText(std::string_view bytes, const std::string& path) {
    if (bytes.size() > TextFileLimit)
        throw LoadError(LoadProblem::Refused, path,
                        Message{TooLargeFile, {std::to_string(TextFileLimit >> 20)}});
    if (bytes.empty())
        throw LoadError(LoadProblem::Refused, path, Message{EmptyFile, {}});
    const std::string_view start = bytes.substr(0, 2);
    if (start == "\xFF\xFE" || start == "\xFE\xFF")
        throw LoadError(LoadProblem::Refused, path, Message{Utf16File, {}});
    if (bytes.find('\0') != std::string_view::npos)
        throw LoadError(LoadProblem::Refused, path, Message{BinaryFile, {}});
}

std::string ReadTextFile(const std::string& path) {
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        throw LoadError(LoadProblem::CannotOpen, path, std::string());
    CheckText(*bytes, path);
    return std::move(*bytes);
}

namespace {

fs::path TemporaryPathOf(const fs::path& target) {
    fs::path name = ".";
    name += target.filename();
    name += ".powermix-save";
    return target.parent_path() / name;
}

}  // namespace

std::string TemporaryNameOf(const std::string& target) {
    return Utf8Name(TemporaryPathOf(FilePath(target)));
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
    const fs::path target = FinalTarget(FilePath(path));
    const fs::path temporary = TemporaryPathOf(target);
    std::FILE* file = OpenTemporary(target, temporary);
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    const int writeError = errno;
    if (written)
        FlushToDisk(file);
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (!written || !closed) {
        fs::remove(temporary, error);
        throw SaveError(path, std::string(std::strerror(written ? errno : writeError)));
    }
    // The new file gets the old one's permissions (a private 0600 file stays private).
    const fs::file_status old = fs::status(target, error);
    if (!error && fs::exists(old))
        fs::permissions(temporary, old.permissions(), fs::perm_options::replace, error);
    fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw SaveError(path, error.message());
    }
    SyncFolder(target.parent_path());
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::string_view line : TextLines(text))
        lines.emplace_back(line);
    return lines;
}

}  // namespace powermix
