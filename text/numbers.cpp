// Number texts without any locale: std::to_chars and std::from_chars are exact and fast.
// A standard library without their floating-point forms (the web build's) gets the same
// results from fmt and fast_float, chosen by POWERMIX_PORTABLE_NUMBERS.
#include "numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#if defined(POWERMIX_PORTABLE_NUMBERS)
#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>
#endif

namespace powermix {

namespace {

std::string PadLeft(std::string_view text, int width) {
    std::string out;
    if (static_cast<int>(text.size()) < width) {
        out.assign(static_cast<std::size_t>(width) - text.size(), ' ');
    }
    out.append(text);
    return out;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal without exponent and with at most 15 digits is N / 10^k with both exactly
// representable, so one correctly rounded division gives the nearest double, as from_chars
// would, only faster: the built-in tables hold tens of thousands of such numbers.
std::optional<double> ParsePlainDecimal(std::string_view text, std::size_t digits) {
    static constexpr double PowersOfTen[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits > 15) {
        return std::nullopt;
    }
    std::int64_t n = 0;
    std::size_t decimals = 0;
    bool afterPoint = false;
    for (char c : text) {
        if (c == '.') {
            afterPoint = true;
        } else if (IsDigit(c)) {
            n = n * 10 + (c - '0');
            decimals += afterPoint ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    return static_cast<double>(n) / PowersOfTen[decimals];
}

/// The power of ten of the leading digit of a decimal without its sign ("0.05e3" gives 1),
/// to tell a number too small for a double from one too large.
long long DecimalMagnitude(std::string_view body) {
    const std::size_t e = body.find_first_of("eE");
    const std::string_view mantissa = body.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view text = body.substr(e + 1);
        const bool negative = !text.empty() && text.front() == '-';
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            text.remove_prefix(1);
        }
        auto result = std::from_chars(text.data(), text.data() + text.size(), exponent);
        if (result.ec != std::errc()) {
            exponent = std::numeric_limits<int>::max();  // more digits than any double needs
        }
        exponent = negative ? -exponent : exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return 0;
    }
    const long long lead = first < point ? static_cast<long long>(point - first - 1)
                                         : -static_cast<long long>(first - point);
    return lead + exponent;
}

// The four floating-point conversions the helpers below need, each exact.
#if defined(POWERMIX_PORTABLE_NUMBERS)
std::string FixedText(double value, int decimals) {
    std::array<char, 400> buffer{};
    const auto end = fmt::format_to_n(buffer.data(), buffer.size(), "{:.{}f}", value, decimals);
    return std::string(buffer.data(), end.out);
}

std::string GeneralText(double value, int digits) {
    std::array<char, 64> buffer{};
    const auto end = fmt::format_to_n(buffer.data(), buffer.size(), "{:.{}g}", value, digits);
    return std::string(buffer.data(), end.out);
}

// Significant digits of the shortest text that reads back as the value.
std::size_t ShortestDigitCount(double value) {
    std::array<char, 64> buffer{};
    const auto end = fmt::format_to_n(buffer.data(), buffer.size(), "{}", value);
    const char* first = nullptr;  // the first digit other than 0
    const char* last = nullptr;   // the last digit other than 0
    std::size_t between = 0;      // digits from the first to the last such digit
    std::size_t seen = 0;
    for (const char* c = buffer.data(); c != end.out && *c != 'e'; ++c) {
        if (!IsDigit(*c)) {
            continue;
        }
        if (first != nullptr) {
            ++seen;
        }
        if (*c != '0') {
            if (first == nullptr) {
                first = c;
                seen = 1;
            }
            last = c;
            between = seen;
        }
    }
    return last == nullptr ? 1 : between;
}

bool ReadWholeDouble(std::string_view text, double& value) {
    auto result = fast_float::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    // Callers hand over plain decimal shapes only, so an infinity is a value out of range, and
    // so is a zero read from digits that are not all zero (the standard library says so too).
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    return std::isfinite(value) &&
           (value != 0 || mantissa.find_first_of("123456789") == std::string_view::npos);
}
#else
std::string FixedText(double value, int decimals) {
    std::array<char, 400> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

std::string GeneralText(double value, int digits) {
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::general, digits);
    return std::string(buffer.data(), result.ptr);
}

std::size_t ShortestDigitCount(double value) {
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::scientific);
    std::size_t digits = 0;
    for (const char* c = buffer.data(); c != result.ptr && *c != 'e'; ++c) {
        digits += IsDigit(*c) ? 1 : 0;
    }
    return digits;
}

bool ReadWholeDouble(std::string_view text, double& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}
#endif

}  // namespace

std::string FormatFixed(double value, int width, int decimals) {
    return PadLeft(FixedText(value, decimals), width);
}

std::string FormatShown(double value, int width, int decimals) {
    std::string text = FormatFixed(value, width, decimals);
    const bool shownAsZero = std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '-' || c == '.' || c == '0';
    });
    return shownAsZero ? FormatFixed(0.0, width, decimals) : text;
}

std::string FormatShortest(double value) {
    std::string text = GeneralText(value, 15);
    if (text == "-0") {
        text = "0";
    }
    return text;
}

namespace {
double RoundToFifteenDigitsUncached(double value) {
    // Most numbers already have a round-trip form of at most 15 digits and read back as
    // themselves; only the others need the slower rounding to 15 digits.
    if (ShortestDigitCount(value) <= 15) {
        return value;
    }
    return ParseReal(FormatShortest(value)).value_or(value);
}
}  // namespace

double RoundToFifteenDigits(double value) {
    // The bounds of a plant are rounded again after every hour: remember the last few.
    struct Memo {
        double in = 0;
        double out = 0;
    };
    thread_local std::array<Memo, 16> memo{};
    // The slot from the top bits of the value's bits times a large odd constant: a few
    // operations, where std::hash<double> hashes the bytes one by one.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Memo& slot = memo[(bits * 0x9E3779B97F4A7C15u) >> 60];
    if (slot.in == value && std::signbit(slot.in) == std::signbit(value)) {
        return slot.out;
    }
    slot = {value, RoundToFifteenDigitsUncached(value)};
    return slot.out;
}

std::string FormatInt(long long value, int width) {
    return PadLeft(std::to_string(value), width);
}

std::optional<double> ParseReal(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only digits, one ".", and an exponent: from_chars alone would also take "inf" and "nan".
    std::size_t digits = 0;
    std::size_t j = i;
    while (j < text.size() && IsDigit(text[j])) {
        ++j;
        ++digits;
    }
    if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && IsDigit(text[j])) {
            ++j;
            ++digits;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        std::size_t k = j + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
            ++k;
        }
        if (k >= text.size() || !IsDigit(text[k])) {
            return std::nullopt;
        }
        while (k < text.size() && IsDigit(text[k])) {
            ++k;
        }
        j = k;
    }
    if (j != text.size()) {
        return std::nullopt;
    }
    if (std::optional<double> plain = ParsePlainDecimal(text.substr(i), digits)) {
        return negative ? -*plain : *plain;
    }
    double value = 0;
    const std::string_view body = text.substr(i);
    if (!ReadWholeDouble(body, value)) {
        // The shape is a number's, so only its size was refused. Too small for a double, as
        // 2e-324 or 1e-400: it reads as zero. Too large stays refused.
        if (DecimalMagnitude(body) >= 0) {
            return std::nullopt;
        }
        value = 0;
    }
    return negative ? -value : value;
}

std::optional<int> ParseInt(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return std::nullopt;
        }
    }
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseIdNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    std::string_view digits = text.substr(i);
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
        return std::nullopt;
    }
    // Hexadecimal IDs may use all 32 bits; decimal ones must fit a signed 32-bit number.
    std::int64_t value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (base == 16 && !negative && magnitude <= 0xFFFFFFFFull) {
        return static_cast<int>(static_cast<std::uint32_t>(magnitude));
    }
    if (magnitude > 0x80000000ull || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

long long RoundHalfEven(double value) {
    // Values from a configuration may be anything: the result is held within range.
    constexpr double Limit = 9.2e18;
    if (std::isnan(value)) {
        return 0;
    }
    // The default floating-point environment rounds to nearest with halves to even.
    return static_cast<long long>(std::nearbyint(std::clamp(value, -Limit, Limit)));
}

std::string_view TrimControl(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) {
        text.remove_prefix(1);
    }
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) {
        text.remove_suffix(1);
    }
    return text;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace powermix
