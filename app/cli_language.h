// powermix-cli --lang: the string table a command prints in.
#pragma once

#include <string>

#include "string_table.h"

namespace powermix::cli {

/// The built-in string table of --lang ("hu" or "en"); throws UsageError for any other.
StringTable LanguageTable(const std::string& lang);

}  // namespace powermix::cli
