// Byte-order marks and line breaks.
#include "plain_text.h"

namespace powermix {

// The result is a view into the caller's bytes, not a copy. A text shorter than the mark is
// compared whole and comes back unchanged.
std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        text.remove_prefix(ByteOrderMark.size());
    }
    return text;
}

std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Steps over "\r\n" as one break, or it would add an empty line: "a\r\n\nb" gives "a", ""
        // and "b".
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

}  // namespace powermix
