// Chooses the database by the form of its address.
#include "postgres_storage.h"
#include "sqlite_storage.h"
#include "storage.h"

namespace powermix::server {

bool IsPostgresAddress(const std::string& database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::unique_ptr<Storage> OpenStorage(const std::string& database, Access access, bool create) {
    if (IsPostgresAddress(database)) {
        return OpenPostgresStorage(database, access);
    }
    return OpenSqliteStorage(database, access, create);
}

}  // namespace powermix::server
