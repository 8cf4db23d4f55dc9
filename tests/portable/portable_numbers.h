// The web build's number helpers, compiled natively beside the standard ones.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace powermix_portable {
std::string FormatFixed(double value, int width, int decimals);
std::string FormatShortest(double value);
double RoundToFifteenDigits(double value);
std::optional<double> ParseReal(std::string_view text);
}  // namespace powermix_portable
