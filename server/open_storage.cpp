// Chooses the database by the form of its address.
#include "postgres_storage.h"
#include "sqlite_storage.h"
#include "storage.h"

namespace powermix::server {

std::unique_ptr<Storage> OpenStorage(const std::string& database, Access access, bool create) {
    if (database.starts_with("postgresql://") || database.starts_with("postgres://")) {
        return OpenPostgresStorage(database, access);
    }
    return OpenSqliteStorage(database, access, create);
}

}  // namespace powermix::server
