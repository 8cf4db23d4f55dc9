// The code words of the reasons, as powermix-cli's JSON prints them.
#include "explain.h"

namespace powermix {

std::string_view ReasonCode(Reason reason) {
    static constexpr std::array<std::string_view, ReasonCount> codes = {
        "weather",     "no_units",   "no_flexibility", "auto_off",  "by_hand",
        "not_needed",  "not_listed", "raised",         "lowered",   "upper_limit",
        "lower_limit", "ramp_limit", "store_empty",    "store_full"};
    return codes[static_cast<int>(reason)];
}

}  // namespace powermix
