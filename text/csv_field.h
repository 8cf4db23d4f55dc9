// A text as one field of a CSV line, for every CSV the program writes.
#pragma once

#include <string>
#include <string_view>

namespace powermix {

/// The text as it is, or in double quotes (a quote doubled) when it holds a separator of
/// either dialect ("," or ";"), a quote or a line break, so that a spreadsheet that guesses
/// the separator still reads it whole.
std::string CsvField(std::string_view text);

/// A text cell (a name, an ID, a path, a sentence), never a number: CsvField, and a text that
/// begins with "=", "+", "-" or "@" (or a tab or a carriage return) goes in double quotes after
/// an apostrophe ("'-2-3"), so that a spreadsheet takes it as text, never as a formula that
/// computes or reaches out.
std::string CsvTextField(std::string_view text);

}  // namespace powermix
