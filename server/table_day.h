// The day a competition or a round fixes for everyone: a date of one month's profile tables.
#pragma once

#include <string>

namespace powermix::server {

/// Whether `date` ("YYYY-MM-DD") is a day of the tables of `monthCode` ("jan" or "aug").
bool IsDayOfTables(const std::string& monthCode, const std::string& date);

}  // namespace powermix::server
