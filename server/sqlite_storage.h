// The server's data in one SQLite file (write-ahead log, every commit synced to disk).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "storage.h"

namespace powermix::server {

/// Opens (with `create`, makes) the SQLite file at `path`. With Access::ServerLock it also
/// takes the lock file beside it ("PATH.lock"), which one server at a time may hold.
/// `busyTimeout`: how long a statement waits for another program's lock before it fails.
std::unique_ptr<Storage> OpenSqliteStorage(
    const std::string& path, Access access, bool create,
    std::chrono::milliseconds busyTimeout = std::chrono::seconds(5));

}  // namespace powermix::server
