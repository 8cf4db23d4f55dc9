// A file that holds secrets (the contestants' codes): readable by its owner alone, whatever the
// umask and whatever mode a file of that name had before.
#pragma once

#include <string>

namespace powermix::server {

/// Writes `bytes` to `path` with mode 0600; false when it could not be written whole.
bool WritePrivateFile(const std::string& path, const std::string& bytes);

}  // namespace powermix::server
