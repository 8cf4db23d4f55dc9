// Number texts of the program: fixed and shortest forms, strict parsing and rounding.
// Nothing here looks at a locale: the decimal separator is always ".".
#pragma once

#include <cmath>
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

/// The value that "%.3f" of `value` reads back as: the output a panel shows. Inline: every
/// hour of a day rounds every plant's output, and the best-mix search runs millions of days.
inline double RoundToThreeDecimals(double value) {
    // n / 1000.0 is the double nearest to the printed decimal, as reading the text back would
    // give; the rounding must decide on the exact value of 1000 × value, as printf does.
    const double p = value * 1000;
    if (!(std::fabs(p) < 0x1p52)) {
        return value;
    }
    // Adding and taking away 2^52 rounds to an integer, halves to even, without a libm call.
    double n = std::copysign(std::fabs(p) + 0x1p52 - 0x1p52, p);
    const double half = p - n;
    // Only an apparent tie can be decided by the part of the product that p lost, so the
    // exact product is split (Dekker, no fused multiply-add needed) only then: every hour
    // rounds every plant, and this keeps the common case to a few operations.
    if (half == 0.5 || half == -0.5) {
        const double split = 134217729.0 * value;
        const double high = split - (split - value);
        const double low = value - high;
        const double error = (high * 1000 - p) + low * 1000;
        if (half == 0.5 && error > 0) {
            n += 1;
        } else if (half == -0.5 && error < 0) {
            n -= 1;
        }
    }
    // A zero (of either sign) divided stays itself: most hours have plants without output.
    return n == 0 ? n : n / 1000;
}

/// Trims blanks and control characters (codes 0 to 32) at both ends.
std::string_view TrimControl(std::string_view text);

/// Lower-case copy of ASCII letters, for names that match without regard to case.
std::string AsciiLower(std::string_view text);

}  // namespace powermix
