// Rounding a figure to what it shows, without a text on the common path.
#include "shown_figures.h"

#include <algorithm>
#include <cmath>

#include "numbers.h"

namespace powermix {

namespace {

constexpr double PowersOfTen[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6};

// Scaled values beyond this hold no fraction a double can tell apart from a tie.
constexpr double ExactScaledLimit = 1e12;

// How far from a half the scaled value must be for its rounding to be certain: far above the
// error of one multiplication below ExactScaledLimit.
constexpr double TieMargin = 1e-3;

double ThroughText(double value, int decimals) {
    return ParseReal(FormatShown(value, 0, decimals)).value_or(value);
}

}  // namespace

double AsShown(double value, int decimals) {
    const double scale = PowersOfTen[decimals];
    const double scaled = value * scale;
    if (!(std::fabs(scaled) < ExactScaledLimit)) {
        return ThroughText(value, decimals);
    }
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < TieMargin) {
        // Near a half only the exact decimal value of the double decides, as printf does.
        return ThroughText(value, decimals);
    }
    // A whole number over a power of ten is rounded once, to the double nearest the decimal
    // text, which is what reading the text gives; + 0.0 turns a -0 into the 0 that shows.
    return (fraction < 0.5 ? whole : whole + 1) / scale + 0.0;
}

std::string ShownFigure(double value, int width, int decimals, std::string_view word) {
    if (IsFigure(value)) {
        return FormatShown(value, width, decimals);
    }
    const std::size_t size = static_cast<std::size_t>(std::max(width, 0));
    return std::string(word.size() < size ? size - word.size() : 0, ' ') + std::string(word);
}

std::string WrittenFigure(double value) {
    return IsFigure(value) ? FormatShortest(value) : std::string();
}

}  // namespace powermix
