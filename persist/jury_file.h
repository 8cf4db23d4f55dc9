// The jury state file: an INI text with the complete state, the day's statistics in fixed form
// and the load factor of each kind. Written key by key into the file (updating one that exists)
// and read back with case-blind names and trimmed values.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "saved_day.h"

namespace powermix {

/// One key of the jury file in writing order.
struct JuryEntry {
    std::string section;
    std::string key;
    std::string value;
    bool operator==(const JuryEntry&) const = default;
};

/// Every key of a captured day in writing order, values already in their text forms.
/// Throws std::invalid_argument unless the day holds seven plant groups.
std::vector<JuryEntry> JuryStateEntries(const SavedDay& day);

/// A new jury file of the day: CRLF line ends.
std::string NewJuryStateText(const SavedDay& day);

/// `existing` (the file's text, empty for a new file) with every key of the day written into
/// it, keeping its line ends. When the updated text would not read back exactly as a new file
/// of the day (duplicate sections or keys, odd lines), the text of a new file instead.
std::string UpdateJuryStateText(std::string_view existing, const SavedDay& day);

/// Writes the day into the file at `path` (updating it when it exists) through a temporary
/// file renamed over it; an old file that is no text is replaced. Throws SaveError, and then
/// leaves the old file as it was, for a file that is or would become larger than
/// TextFileLimit, which no loader would read back.
void WriteJuryStateFile(const std::string& path, const SavedDay& day);

/// Reads a jury file's text. Each plant reads the section named by its current name
/// (`plantNames`, kind order); a missing section or key takes its default. Throws LoadError
/// (Refused) naming the section, key and text of a value that is not a number of the kind
/// expected, and for an index that names no plant.
SavedDay ParseJuryState(std::string_view text, const std::array<std::string, KindCount>& plantNames,
                        const std::string& path);

/// ParseJuryState of the file; a file that does not exist reads as a text without sections.
/// LoadError: CannotOpen when it exists but cannot be read, Refused when it is empty, too
/// large, UTF-16 or binary.
SavedDay ReadJuryStateFile(const std::string& path,
                           const std::array<std::string, KindCount>& plantNames);

}  // namespace powermix
