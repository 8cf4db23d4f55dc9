// What a save needs from the operating system beyond standard C++: a temporary file with the
// target's permissions from its first moment, a lock that tells a running save's temporary
// file from one that a killed save left, and a file's write protection.
#pragma once

#include <filesystem>
#include <string_view>

namespace powermix {

/// Whether the existing file may not be written. A file whose owner may not write it is
/// read-only for everyone, an administrator too (whom the system would let write); otherwise
/// the system's own access check decides. False when nothing of that name exists.
bool IsWriteProtected(const std::filesystem::path& file);

/// A new file beside a save's target, written and then renamed over it. It is created with
/// permissions no wider than the target's (a private file is never readable by others, not
/// even for a moment) and then given the target's owner, group and permissions where the user
/// may set them. While it is open it is locked, so that RemoveStaleTemporaries leaves it alone.
/// Every failure throws std::system_error; an uncommitted file is removed when destroyed.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::filesystem::path& target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    /// Writes all the bytes and makes them durable.
    void Write(std::string_view bytes);
    /// Renames the file over `target` in one step.
    void CommitAs(const std::filesystem::path& target);

  private:
    void Close();

    std::filesystem::path m_name;
    int m_descriptor = -1;
    bool m_committed = false;
};

/// Removes the temporary files that killed saves of `target` left behind; one that a running
/// save holds is left alone.
void RemoveStaleTemporaries(const std::filesystem::path& target);

/// Makes a rename in `folder` durable.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace powermix
