// The number lists of the results text file: what counts as a number and how a line splits.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace powermix {

/// A field of a results text line as a number: optional blanks, an optional "+" or "-",
/// digits with at most one "." (at least one digit; the point may stand first or last),
/// optionally "E" or "e" with an optional sign and at least one digit, and nothing after it.
/// Nothing for any other text, and for a number too large for a double; one too small for a
/// double reads as zero.
std::optional<double> ParseListNumber(std::string_view field);

/// Splits `line` at `separator` and reads every field as a number into `parsedNumbers`.
/// Without a separator the whole line must be one number (else the list stays empty).
/// With separators the list gets one 0 per field and is filled from the left up to the first
/// field that is not a number, where the answer is false.
bool ParseNumberList(std::string_view line, char separator, std::vector<double>& parsedNumbers);

}  // namespace powermix
