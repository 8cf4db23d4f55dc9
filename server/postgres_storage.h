// The server's data in a PostgreSQL database.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "storage.h"

namespace powermix::server {

/// Connects to the PostgreSQL database at the `postgresql://` address `url`. With
/// Access::ServerLock it holds an advisory lock on the database that one server at a time
/// may hold. A connection that breaks fails its request (StorageError) and is made again on
/// the next one. `lockWait`: how long a server waits for the lock that another one holds (a
/// server killed a moment ago holds it until PostgreSQL notices its connection is gone).
std::unique_ptr<Storage> OpenPostgresStorage(
    const std::string& url, Access access,
    std::chrono::milliseconds lockWait = std::chrono::seconds(3));

}  // namespace powermix::server
