// Whole-file reading and the replace-by-rename that every save goes through.
#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

#include "file_errors.h"
#include "file_path.h"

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

/// Opens a fresh temporary file beside `target`.
std::FILE* OpenTemporary(const fs::path& target, fs::path& temporary) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp" + std::to_string(random() % 1000000000);
        if (std::FILE* file = OpenNewFile(temporary))
            return file;
        if (errno != EEXIST)
            break;
    }
    throw SaveError(Utf8Name(target), std::strerror(errno));
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(FilePath(path), error))
        return std::nullopt;
    std::ifstream in(FilePath(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
    const fs::path target = FilePath(path);
    fs::path temporary;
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
        throw SaveError(path, std::strerror(written ? errno : writeError));
    }
    fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw SaveError(path, error.message());
    }
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace powermix
