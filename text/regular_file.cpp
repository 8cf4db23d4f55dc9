// Looking at a file before reading it, on POSIX systems and on Windows.
#include "regular_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "file_path.h"

namespace powermix {
namespace {

#ifdef _WIN32
using StatBuffer = struct _stat64;
int StatOf(const std::string& path, StatBuffer& info) {
    return ::_wstat64(FilePath(path).c_str(), &info);
}
int StatOf(int descriptor, StatBuffer& info) {
    return ::_fstat64(descriptor, &info);
}
bool IsRegular(const StatBuffer& info) {
    return (info.st_mode & _S_IFMT) == _S_IFREG;
}
bool IsFolder(const StatBuffer& info) {
    return (info.st_mode & _S_IFMT) == _S_IFDIR;
}
int OpenForReading(const std::string& path) {
    // Without _O_BINARY the runtime would turn "\r\n" into "\n" and take a Ctrl+Z byte as the end
    // of the file.
    return ::_wopen(FilePath(path).c_str(), _O_RDONLY | _O_BINARY);
}
long long ReadSome(int descriptor, char* into, std::size_t most) {
    // _read takes an unsigned count and returns an int, so a request is held to 2^30 bytes; a
    // shorter read does no harm, as ReadUpTo asks again.
    return ::_read(descriptor, into, static_cast<unsigned>(std::min<std::size_t>(most, 1 << 30)));
}
void CloseFile(int descriptor) {
    ::_close(descriptor);
}
#else
using StatBuffer = struct stat;
int StatOf(const std::string& path, StatBuffer& info) {
    return ::stat(FilePath(path).c_str(), &info);
}
int StatOf(int descriptor, StatBuffer& info) {
    return ::fstat(descriptor, &info);
}
bool IsRegular(const StatBuffer& info) {
    return S_ISREG(info.st_mode);
}
bool IsFolder(const StatBuffer& info) {
    return S_ISDIR(info.st_mode);
}
int OpenForReading(const std::string& path) {
    // O_NONBLOCK: opening a pipe that has no writer returns at once instead of waiting for one.
    const int descriptor =
        ::open(FilePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Not waiting matters just for the open, so the flag is taken off again and the other status
    // flags are kept.
    if (descriptor >= 0)
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}
long long ReadSome(int descriptor, char* into, std::size_t most) {
    long long got = 0;
    // A signal can interrupt a read before any byte arrives; without the retry ReadUpTo would
    // report that as a failed read.
    do {
        got = ::read(descriptor, into, most);
    } while (got < 0 && errno == EINTR);
    return got;
}
void CloseFile(int descriptor) {
    ::close(descriptor);
}
#endif

// Special is what remains after the other two tests, so a zeroed buffer also comes out as Special;
// a caller must know that StatOf succeeded.
FileKind KindOf(const StatBuffer& info) {
    if (IsRegular(info))
        return FileKind::Regular;
    return IsFolder(info) ? FileKind::Folder : FileKind::Special;
}

/// Reads an open regular file up to `limit + 1` bytes; false when a read fails.
bool ReadUpTo(int descriptor, std::size_t limit, std::string& bytes) {
    constexpr std::size_t Chunk = 1 << 16;
    // Stops after one byte more than the limit, which is how a caller sees a larger file: a limit
    // of 100000 asks for 65536 bytes, then 34465. The limit must be below the largest size_t, or
    // limit + 1 wraps to 0.
    while (bytes.size() <= limit) {
        const std::size_t had = bytes.size();
        bytes.resize(had + std::min(Chunk, limit + 1 - had));
        const long long got = ReadSome(descriptor, bytes.data() + had, bytes.size() - had);
        if (got < 0)
            return false;
        // Cuts the string back to what arrived. A short read is not the end of the file; a read of
        // 0 bytes is.
        bytes.resize(had + static_cast<std::size_t>(got));
        if (got == 0)
            break;
    }
    return true;
}

}  // namespace

FileKind KindOfFile(const std::string& path) {
    StatBuffer info{};
    // Any failure of the lookup gives Missing, including a folder on the way that may not be
    // searched.
    return StatOf(path, info) == 0 ? KindOf(info) : FileKind::Missing;
}

// A folder called "ppt.ini" does not count, so FindSettingsFile goes on to the next place.
bool FileExists(const std::string& path) {
    return KindOfFile(path) == FileKind::Regular;
}

FileBytes ReadRegularFile(const std::string& path, std::size_t limit) {
    FileBytes file;
    const FileKind kind = KindOfFile(path);
    if (kind != FileKind::Regular) {
        file.outcome =
            kind == FileKind::Special ? FileBytes::Outcome::NotRegular : FileBytes::Outcome::Failed;
        return file;
    }
    const int descriptor = OpenForReading(path);
    // The outcome is still the initial Failed here, as it is below when the opened file turns out
    // to be a folder.
    if (descriptor < 0)
        return file;
    // The name may have been given to a pipe since it was looked at.
    StatBuffer info{};
    const bool looked = StatOf(descriptor, info) == 0;
    if (!looked || !IsRegular(info)) {
        CloseFile(descriptor);
        // Without the test of looked, a failed StatOf would leave the zeroed buffer to be reported
        // as NotRegular.
        if (looked && KindOf(info) == FileKind::Special)
            file.outcome = FileBytes::Outcome::NotRegular;
        return file;
    }
    const bool read = ReadUpTo(descriptor, limit, file.bytes);
    CloseFile(descriptor);
    file.outcome = read ? FileBytes::Outcome::Read : FileBytes::Outcome::Failed;
    // A read that fails midway leaves the earlier chunks in the string; they are dropped so that
    // no partial content goes out.
    if (!read)
        file.bytes.clear();
    return file;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // One below max_size, so that the limit + 1 bytes ReadUpTo may ask for still fit a string.
    FileBytes file = ReadRegularFile(path, std::string().max_size() - 1);
    if (file.outcome != FileBytes::Outcome::Read) {
        return std::nullopt;
    }
    // A member of a local object is not moved on return by itself; without std::move the whole
    // content would be copied.
    return std::move(file.bytes);
}

}  // namespace powermix
