// Lining up texts in a terminal's columns: a UTF-8 text takes one column a character, so the
// accented letters of the Hungarian texts line up as well as plain ones.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace powermix {

/// The characters of a UTF-8 text (its bytes less the continuation bytes).
std::size_t TextWidth(std::string_view text);

/// The text with blanks before it to `width` characters; a wider text stays as it is.
std::string PadLeft(std::string_view text, std::size_t width);

/// The text with blanks after it to `width` characters; a wider text stays as it is.
std::string PadRight(std::string_view text, std::size_t width);

}  // namespace powermix
