// The server's data in a PostgreSQL database.
#pragma once

#include <memory>
#include <string>

#include "storage.h"

namespace powermix::server {

/// Connects to the PostgreSQL database at the `postgresql://` address `url`. With
/// Access::ServerLock the tables of an earlier version are brought up to date; no lock is
/// taken: several servers may serve the database at once. A connection that breaks fails its
/// request (StorageError) and is made again on the next one.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& url, Access access);

}  // namespace powermix::server
