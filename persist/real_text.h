// The text form of a real number in the program's INI files.
#pragma once

#include <string>

namespace powermix {

/// The shortest text with at most 15 significant digits and no trailing zeros; plain when the
/// magnitude is at least 0.0001 and the integer part has at most 15 digits, otherwise
/// scientific as "1.5E-7" or "2E20" (capital "E", no "+", no leading zeros in the exponent).
/// Zero is "0".
std::string FormatIniReal(double value);

}  // namespace powermix
