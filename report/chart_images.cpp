// One chosen name, two pictures.
#include "chart_images.h"

#include "numbers.h"

namespace powermix {

// Drops one trailing ".png", whatever its letter case, then appends the two numbered endings, so
// "Day.PNG" becomes "Day-1.png" and "Day-2.png".
std::array<std::string, 2> ChartImageNames(const std::string& chosen) {
    constexpr std::string_view Extension = ".png";
    std::string base = chosen;
    if (base.size() >= Extension.size() &&
        AsciiLower(base.substr(base.size() - Extension.size())) == Extension) {
        base.resize(base.size() - Extension.size());
    }
    return {base + "-1.png", base + "-2.png"};
}

}  // namespace powermix
