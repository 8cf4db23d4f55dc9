// The names of the two chart pictures that one chosen name becomes, for the window's save and
// the page's downloads alike.
#pragma once

#include <array>
#include <string>

namespace powermix {

/// NAME.png (or NAME, the extension in any case) gives NAME-1.png for the upper chart and
/// NAME-2.png for the lower one; a path keeps its folder.
std::array<std::string, 2> ChartImageNames(const std::string& chosen);

}  // namespace powermix
