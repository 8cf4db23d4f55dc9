// The day's figures as the user reads them: the decimals each is shown with, and the value that
// shows. Two figures that show the same are the same everywhere figures are compared: in the
// jury's ranking and in the best mixes alike.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace powermix {

/// Relative deviation (%) is shown with three decimals.
inline constexpr int DeviationDecimals = 3;
/// CO2 per energy (t/GWh) is shown with two decimals.
inline constexpr int Co2Decimals = 2;
/// Unit cost ($/MWh) is shown with two decimals.
inline constexpr int CostDecimals = 2;
/// Export/import (GWh) is shown with two decimals.
inline constexpr int ExchangeDecimals = 2;
/// Installed capacity (GW) is shown with three decimals.
inline constexpr int CapacityDecimals = 3;

/// The number the text of FormatShown(value, 0, decimals) reads back as (0 to 6 decimals):
/// what the user sees, as a number that compares.
double AsShown(double value, int decimals);

/// Whether a value is a figure at all. An extreme set-up can overflow a figure to infinity or
/// leave it undefined; such a value is never shown as a number ("inf", "nan"): it is shown as a
/// word, written as null in JSON and as an empty CSV field.
inline bool IsFigure(double value) {
    return std::isfinite(value);
}

/// FormatShown(value, width, decimals) of a figure; `word` right-aligned in `width` otherwise.
std::string ShownFigure(double value, int width, int decimals, std::string_view word);

/// A figure as a CSV file writes it: its shortest form; empty when it is not a figure.
std::string WrittenFigure(double value);

}  // namespace powermix
