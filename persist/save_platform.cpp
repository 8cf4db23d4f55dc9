// The temporary file of a save on POSIX systems and on Windows.
#include "save_platform.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

#include "temporary_name.h"

namespace powermix {
namespace {

namespace fs = std::filesystem;

/// How many fresh names a save tries before it gives up.
constexpr int NameAttempts = 100;

[[noreturn]] void ThrowSystemError(int error) {
    throw std::system_error(error, std::generic_category());
}

#ifdef _WIN32

int CreateExclusive(const fs::path& name) {
    return ::_wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

long long WriteSome(int descriptor, const char* bytes, std::size_t count) {
    return ::_write(descriptor, bytes,
                    static_cast<unsigned>(std::min<std::size_t>(count, 1 << 30)));
}

int MakeDurable(int descriptor) {
    return ::_commit(descriptor);
}

void CloseDescriptor(int descriptor) {
    ::_close(descriptor);
}

#else

int CreateExclusive(const fs::path& name, mode_t mode) {
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

long long WriteSome(int descriptor, const char* bytes, std::size_t count) {
    long long written = 0;
    do {
        written = ::write(descriptor, bytes, count);
    } while (written < 0 && errno == EINTR);
    return written;
}

int MakeDurable(int descriptor) {
    return ::fsync(descriptor);
}

void CloseDescriptor(int descriptor) {
    ::close(descriptor);
}

/// Whether `name` still names the open file: a cleanup may have removed it in between.
bool StillNamed(int descriptor, const fs::path& name) {
    struct stat opened {
    }, named{};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

/// Takes the lock that marks a file as held by a running save; false when another holds it.
bool TryLock(int descriptor) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return true;
    // A file system without locks: a save that cannot lock still works.
    return errno != EWOULDBLOCK;
}

/// The target's owner, group and permissions, given to the temporary file where allowed.
void TakeOwnership(int descriptor, const struct stat& target) {
    if (::fchown(descriptor, target.st_uid, target.st_gid) != 0) {
        // Only an administrator may give a file away; the group may be any of the user's.
        [[maybe_unused]] const int ignored =
            ::fchown(descriptor, static_cast<uid_t>(-1), target.st_gid);
    }
    // Last, for a change of owner clears the set-user-ID and set-group-ID bits. A file that
    // cannot take the target's permissions would replace it with other ones: the save stops.
    if (::fchmod(descriptor, target.st_mode & 07777) != 0)
        ThrowSystemError(errno);
}

#endif

}  // namespace

#ifdef _WIN32

bool IsWriteProtected(const fs::path& file) {
    struct _stat64 info {};
    return ::_wstat64(file.c_str(), &info) == 0 && (info.st_mode & _S_IWRITE) == 0;
}

TemporaryFile::TemporaryFile(const fs::path& target) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const fs::path name = FreshTemporaryPath(target);
        m_descriptor = CreateExclusive(name);
        if (m_descriptor >= 0) {
            m_name = name;
            return;
        }
        if (errno != EEXIST)
            ThrowSystemError(errno);
    }
    ThrowSystemError(EEXIST);
}

void TemporaryFile::CommitAs(const fs::path& target) {
    // Windows renames no file that is open.
    Close();
    std::error_code error;
    fs::rename(m_name, target, error);
    if (error)
        throw std::system_error(error);
    m_committed = true;
}

void RemoveStaleTemporaries(const fs::path& target) {
    // A running save's file is open, and Windows removes no open file.
    std::error_code error;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (IsTemporaryOf(target, it->path()))
            fs::remove(it->path(), ignored);
    }
}

void SyncFolder(const fs::path&) {}

#else

bool IsWriteProtected(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return false;
    if ((info.st_mode & S_IWUSR) == 0)
        return true;
    return ::access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

TemporaryFile::TemporaryFile(const fs::path& target) {
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // The owner's alone at first: wider permissions come with the target's group, or never.
    const mode_t mode = replacing ? S_IRUSR | S_IWUSR : 0666;
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const fs::path name = FreshTemporaryPath(target);
        m_descriptor = CreateExclusive(name, mode);
        if (m_descriptor < 0) {
            if (errno == EEXIST)
                continue;
            ThrowSystemError(errno);
        }
        if (TryLock(m_descriptor) && StillNamed(m_descriptor, name)) {
            m_name = name;
            if (replacing)
                TakeOwnership(m_descriptor, old);
            return;
        }
        // A cleanup took the new file for a stale one: it is removed, try another name.
        CloseDescriptor(m_descriptor);
        m_descriptor = -1;
    }
    ThrowSystemError(EEXIST);
}

void TemporaryFile::CommitAs(const fs::path& target) {
    // Renamed while still locked, so no cleanup can take it first.
    if (::rename(m_name.c_str(), target.c_str()) != 0)
        ThrowSystemError(errno);
    m_committed = true;
    Close();
}

void RemoveStaleTemporaries(const fs::path& target) {
    std::error_code error;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& name = it->path();
        if (!IsTemporaryOf(target, name))
            continue;
        const int descriptor = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat info {};
        // A file that a running save holds stays; one whose save was killed is unlocked.
        if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && StillNamed(descriptor, name))
            ::unlink(name.c_str());
        CloseDescriptor(descriptor);
    }
}

void SyncFolder(const fs::path& folder) {
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        CloseDescriptor(descriptor);
    }
}

#endif

TemporaryFile::~TemporaryFile() {
    // Closed first: Windows removes no open file.
    Close();
    if (!m_committed && !m_name.empty()) {
        std::error_code ignored;
        fs::remove(m_name, ignored);
    }
}

void TemporaryFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const long long written = WriteSome(m_descriptor, bytes.data(), bytes.size());
        if (written <= 0)
            ThrowSystemError(written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (MakeDurable(m_descriptor) != 0)
        ThrowSystemError(errno);
}

void TemporaryFile::Close() {
    if (m_descriptor >= 0)
        CloseDescriptor(m_descriptor);
    m_descriptor = -1;
}

}  // namespace powermix
