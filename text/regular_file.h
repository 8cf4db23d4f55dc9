// Reading a file only when it is a regular one: a pipe, a socket or a device would make a read
// wait for a writer that may never come, or never reach an end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace powermix {

/// What a name stands for, following symbolic links.
enum class FileKind {
    Missing,  ///< nothing of that name, or a name the system cannot follow (a link loop)
    Regular,
    Folder,
    Special,  ///< a pipe, a socket or a device
};

FileKind KindOfFile(const std::string& path);

/// Whether the name stands for a regular file (through symbolic links).
bool FileExists(const std::string& path);

struct FileBytes {
    enum class Outcome {
        Read,        ///< `bytes` holds the file's bytes, at most `limit + 1` of them
        NotRegular,  ///< a pipe, a socket or a device: refused unread
        Failed,      ///< missing, a folder, or it could not be opened or read
    };
    Outcome outcome = Outcome::Failed;
    std::string bytes;
};

/// The file's bytes, at most `limit + 1` of them, so that a caller sees that a file is larger
/// than `limit` without reading it whole. The name is looked at before it is opened, and what
/// was opened is looked at again before it is read, so a pipe put in its place in between is
/// refused too: no call here ever waits for a writer.
FileBytes ReadRegularFile(const std::string& path, std::size_t limit);

/// Reads a whole file; nothing when it cannot be opened or is a pipe, a socket or a device.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace powermix
