// Characters, not bytes, for columns of text.
#include "text_width.h"

#include <algorithm>

namespace powermix {

namespace {

std::string Blanks(std::string_view text, std::size_t width) {
    const std::size_t shown = TextWidth(text);
    // The sizes are unsigned, so subtracting from a smaller width would wrap to a huge count of
    // blanks.
    return std::string(width > shown ? width - shown : 0, ' ');
}

}  // namespace

std::size_t TextWidth(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Continuation bytes have the form 10xxxxxx. In "é", bytes C3 A9, C3 masks to C0 and
        // counts, A9 masks to 80 and does not.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string PadLeft(std::string_view text, std::size_t width) {
    return Blanks(text, width) + std::string(text);
}

std::string PadRight(std::string_view text, std::size_t width) {
    return std::string(text) + Blanks(text, width);
}

}  // namespace powermix
