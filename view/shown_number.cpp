// Every shown number goes through FormatShown, the form without a signed zero.
#include "shown_number.h"

#include "numbers.h"

namespace powermix::view {

std::string Shown(double value, BoxFormat format) {
    return FormatShown(value, format.width, format.decimals);
}

}  // namespace powermix::view
