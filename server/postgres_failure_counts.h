// Failed logins counted in the PostgreSQL database that several servers share.
#pragma once

#include <memory>
#include <string>

#include "failure_counts.h"

namespace powermix::server {

/// The counts in the table login_failures of the database at the `postgresql://` address
/// `url` (made when missing), on a connection of their own, made again after a break.
std::shared_ptr<FailureCounts> OpenPostgresFailureCounts(const std::string& url);

}  // namespace powermix::server
