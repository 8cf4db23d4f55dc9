// Number texts of the program: fixed and shortest forms, strict parsing and rounding.
// Nothing here looks at a locale: the decimal separator is always ".".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace powermix {

/// printf-style "%<width>.<decimals>f": right-aligned, wider when the number needs it.
std::string FormatFixed(double value, int width, int decimals);

/// FormatFixed for what the user reads: a value that shows as zero never carries a minus sign
/// ("-0.000" shows as "0.000"). Saved files use FormatFixed and keep their bytes.
std::string FormatShown(double value, int width, int decimals);

/// The shortest decimal form with at most 15 significant digits and no trailing zeros
/// (3 × 0.6 shows as "1.8").
std::string FormatShortest(double value);

/// The number that the shortest form (15 significant digits) reads back as.
double RoundToFifteenDigits(double value);

/// printf-style "%<width>d".
std::string FormatInt(long long value, int width = 0);

/// A real number: optional sign, digits with an optional "." and an optional exponent,
/// nothing else (no blanks, no ","). Returns nothing for any other text and for a number
/// beyond the range of a double; one too small for a double reads as zero.
std::optional<double> ParseReal(std::string_view text);

/// A decimal integer with an optional sign that fits 32 bits; nothing else.
std::optional<int> ParseInt(std::string_view text);

/// The integer conversion that decides whether an ID is a whole number: optional leading
/// blanks, an optional sign, then decimal digits, or hexadecimal digits after "$", "x", "X"
/// or "0x"; the value must fit 32 bits.
std::optional<int> ParseIdNumber(std::string_view text);

/// Nearest integer, an exact half going to the even neighbour; held within ±9.2e18, 0 for NaN.
long long RoundHalfEven(double value);

/// The value that "%.3f" of `value` reads back as: the output a panel shows.
double RoundToThreeDecimals(double value);

/// Trims blanks and control characters (codes 0 to 32) at both ends.
std::string_view TrimControl(std::string_view text);

/// Lower-case copy of ASCII letters, for names that match without regard to case.
std::string AsciiLower(std::string_view text);

}  // namespace powermix
