// The rule for every number a box shows: its width and decimals, and no minus sign before a
// figure that shows as zero ("-0.000" and "-0.0" show as "0.000" and "0.0").
#pragma once

#include <string>
#include <string_view>

#include "no_figure_word.h"

namespace powermix::view {

/// The printf-style width and decimals of a box.
struct BoxFormat {
    int width;
    int decimals;
};

/// Powers, capacities and the summary's figures per energy: "%10.3f".
inline constexpr BoxFormat ThreeDecimals{10, 3};
/// Energies, masses and costs of the day or the hour: "%10.2f".
inline constexpr BoxFormat TwoDecimals{10, 2};
/// Shares and load factors in per cent: "%4.1f".
inline constexpr BoxFormat Percent{4, 1};
/// The storage plant's fill in per cent: "%5.2f".
inline constexpr BoxFormat FillPercent{5, 2};

/// The text of `value` in the box's format, never with a minus sign before a zero.
std::string Shown(double value, BoxFormat format);

/// Shown(value, format) of a figure; `word` (NoFigureWord) in its place when it is not finite.
std::string ShownFigure(double value, BoxFormat format, std::string_view word);

}  // namespace powermix::view
