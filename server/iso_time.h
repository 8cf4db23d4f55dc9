// Points in time as ISO-8601 texts with their offset from UTC.
#pragma once

#include <optional>
#include <string>

#include "storage.h"

namespace powermix::server {

/// "2026-05-10T14:00:00+02:00", "2026-05-10T12:00Z" (seconds may be left out, a blank may
/// stand for the "T"); nothing for any other text, a date that does not exist, or a time
/// without its offset (which would leave the moment to the server's time zone).
std::optional<UnixTime> ParseIsoTime(const std::string& text);

/// "2026-05-10T12:00:00Z".
std::string IsoTimeText(UnixTime time);

}  // namespace powermix::server
