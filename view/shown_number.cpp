// Every shown number goes through FormatShown, the form without a signed zero.
#include "shown_number.h"

#include "numbers.h"
#include "shown_figures.h"

namespace powermix::view {

std::string Shown(double value, BoxFormat format) {
    return FormatShown(value, format.width, format.decimals);
}

std::string ShownFigure(double value, BoxFormat format, std::string_view word) {
    return powermix::ShownFigure(value, format.width, format.decimals, word);
}

}  // namespace powermix::view
