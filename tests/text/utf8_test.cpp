// Text from outside made valid UTF-8: every byte that is not part of a well-formed character
// becomes U+FFFD, well-formed text stays as it is.
#include <gtest/gtest.h>

#include "utf8.h"

namespace powermix {
namespace {

TEST(ValidUtf8, ReplacesEachByteThatIsNoPartOfAWellFormedCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"Szén és gáz ő € 𝄞", "Szén és gáz ő € 𝄞"},
        {"17\xE9t\xFF", "17" + r + "t" + r},  // Latin-1 bytes
        {"a\xC3", "a" + r},                   // cut short at the end
        {"\xC3(", r + "("},                   // cut short by the next character
        {"\xC0\xAF", r + r},                  // an overlong "/"
        {"\xE0\x80\xAF", r + r + r},          // an overlong form of three bytes
        {"\xED\xA0\x80", r + r + r},          // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\xF0\x9F\x98", r + r + r},          // four bytes cut to three
        {"\x80x", r + "x"},                   // a lone continuation byte
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(ValidUtf8(text), valid) << text;
    }
}

}  // namespace
}  // namespace powermix
