// Names checked code point by code point with the C.UTF-8 character classes, which know every
// alphabet whatever locale the server runs in.
#include "nickname.h"

#include <locale.h>
#include <wctype.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace powermix::server {

namespace {

// Built on the first call and shared from then on without being freed. The language lets one
// thread build it while others wait, and if newlocale fails the throw leaves it unbuilt, so the
// next call tries again.
locale_t Utf8Classes() {
    static const locale_t classes = [] {
        const locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        if (made == locale_t{}) {
            throw std::runtime_error("the C.UTF-8 character classes are not available");
        }
        return made;
    }();
    return classes;
}

// The code points of valid UTF-8 (no overlong forms, no surrogates); nothing otherwise.
std::optional<std::vector<char32_t>> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The first byte gives the length. 0x80 to 0xBF only continue a character, 0xC0 and 0xC1
        // could only begin overlong forms, and from 0xF5 on the value would pass 0x10FFFF: all of
        // these get 0 and are refused.
        const int length = lead < 0x80                   ? 1
                           : lead >= 0xC2 && lead < 0xE0 ? 2
                           : lead >= 0xE0 && lead < 0xF0 ? 3
                           : lead >= 0xF0 && lead < 0xF5 ? 4
                                                         : 0;
        // Checked before the inner loop, which may then read length bytes without passing the end
        // of a text cut off in mid-character.
        if (length == 0 || i + std::size_t(length) > text.size()) {
            return std::nullopt;
        }
        // The mask keeps the value bits of the first byte. For C3 A9 the length is 2 and the mask
        // 0x1F, so 0xC3 gives 3; the loop then makes (3 << 6) | 0x29 = 0xE9, which is é.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by length, with entry 0 unused. E0 80 80 passes the bit checks but gives 0,
        // below the 0x800 that three bytes must reach, so it is refused as overlong.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return std::nullopt;
        }
        points.push_back(point);
        i += std::size_t(length);
    }
    return points;
}

// The reverse of CodePoints for values up to 0x10FFFF; it checks nothing itself. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
std::string Utf8(const std::vector<char32_t>& points) {
    std::string text;
    for (const char32_t p : points) {
        if (p < 0x80) {
            text += char(p);
        } else if (p < 0x800) {
            text += char(0xC0 | (p >> 6));
            text += char(0x80 | (p & 0x3F));
        } else if (p < 0x10000) {
            text += char(0xE0 | (p >> 12));
            text += char(0x80 | ((p >> 6) & 0x3F));
            text += char(0x80 | (p & 0x3F));
        } else {
            text += char(0xF0 | (p >> 18));
            text += char(0x80 | ((p >> 12) & 0x3F));
            text += char(0x80 | ((p >> 6) & 0x3F));
            text += char(0x80 | (p & 0x3F));
        }
    }
    return text;
}

// Characters that change what the text around them looks like without being seen: controls,
// bidirectional marks and overrides, zero-width and other formatting characters.
bool IsHidden(char32_t p) {
    return p < 0x20 || (p >= 0x7F && p <= 0x9F) || p == 0xAD || p == 0x061C ||
           (p >= 0x180B && p <= 0x180E) || (p >= 0x200B && p <= 0x200F) ||
           (p >= 0x2028 && p <= 0x202E) || (p >= 0x2060 && p <= 0x206F) || p == 0xFEFF ||
           (p >= 0xFFF9 && p <= 0xFFFB) || (p >= 0xE0000 && p <= 0xE007F) ||
           !iswprint_l(wint_t(p), Utf8Classes());
}

// Tells only the block of accents typed after their letter. A letter with its accent in one code
// point is left to the alphabet test.
bool IsCombiningAccent(char32_t p) {
    return p >= 0x300 && p <= 0x36F;
}

// The text trimmed, each run of spaces inside made one; nothing for bytes that are no UTF-8.
std::optional<std::vector<char32_t>> Trimmed(const std::string& typed) {
    const auto points = CodePoints(typed);
    if (!points) {
        return std::nullopt;
    }
    std::vector<char32_t> kept;
    // A space is kept only after a character that is not one, so at most one is left at the end
    // for the pop below. "  Ann   B " is first kept as "Ann B " and then becomes "Ann B". Only
    // U+0020 counts as a space here.
    for (const char32_t p : *points) {
        if (p == U' ' && (kept.empty() || kept.back() == U' ')) {
            continue;
        }
        kept.push_back(p);
    }
    if (!kept.empty() && kept.back() == U' ') {
        kept.pop_back();
    }
    return kept;
}

// The accent clause needs the code point just before to be a letter, which stops an accent from
// standing on a space, a digit or the start of the name.
bool NicknameCharacter(char32_t p, char32_t before) {
    const locale_t classes = Utf8Classes();
    return iswalpha_l(wint_t(p), classes) || (p >= U'0' && p <= U'9') || p == U' ' || p == U'-' ||
           p == U'_' || p == U'.' || (IsCombiningAccent(p) && iswalpha_l(wint_t(before), classes));
}

// Letters of other alphabets, and digits, that look like a Latin small letter.
const std::map<char32_t, char32_t>& LookAlikes() {
    // The keys are small letters and digits because NicknameKey lowers each character before it
    // looks here. The lookup is made once, so each entry must name its final letter: the Cyrillic
    // і goes straight to l, not to i.
    static const std::map<char32_t, char32_t> table{
        {U'0', U'o'},
        {U'1', U'l'},
        {U'i', U'l'},
        {U'|', U'l'},
        // Cyrillic
        {U'а', U'a'},
        {U'в', U'b'},
        {U'е', U'e'},
        {U'к', U'k'},
        {U'м', U'm'},
        {U'н', U'h'},
        {U'о', U'o'},
        {U'р', U'p'},
        {U'с', U'c'},
        {U'т', U't'},
        {U'у', U'y'},
        {U'х', U'x'},
        {U'і', U'l'},
        {U'ј', U'j'},
        {U'ѕ', U's'},
        // Greek
        {U'α', U'a'},
        {U'β', U'b'},
        {U'ε', U'e'},
        {U'ζ', U'z'},
        {U'η', U'h'},
        {U'ι', U'l'},
        {U'κ', U'k'},
        {U'μ', U'm'},
        {U'ν', U'v'},
        {U'ο', U'o'},
        {U'ρ', U'p'},
        {U'τ', U't'},
        {U'υ', U'y'},
        {U'χ', U'x'},
    };
    return table;
}

}  // namespace

std::optional<std::string> CleanNickname(const std::string& typed) {
    const auto points = Trimmed(typed);
    // The length is measured after trimming and in code points, not bytes: a letter followed by a
    // separate accent takes two of the NicknameLength places.
    if (!points || points->empty() || points->size() > std::size_t(NicknameLength)) {
        return std::nullopt;
    }
    // Zero is no letter, so the first character has nothing before it that could carry an accent.
    char32_t before = 0;
    for (const char32_t p : *points) {
        if (IsHidden(p) || !NicknameCharacter(p, before)) {
            return std::nullopt;
        }
        before = p;
    }
    return Utf8(*points);
}

// Unlike CleanNickname it has no list of allowed characters, so punctuation and symbols pass as
// long as IsHidden does not catch them.
std::optional<std::string> CleanName(const std::string& typed, int maxCharacters) {
    const auto points = Trimmed(typed);
    if (!points || points->empty() || points->size() > std::size_t(maxCharacters)) {
        return std::nullopt;
    }
    for (const char32_t p : *points) {
        if (IsHidden(p)) {
            return std::nullopt;
        }
    }
    return Utf8(*points);
}

std::string NicknameKey(const std::string& nickname) {
    std::vector<char32_t> key;
    // Bytes that are no UTF-8 give an empty key, so two such texts would compare equal: pass names
    // that CleanNickname has accepted.
    for (const char32_t p : CodePoints(nickname).value_or(std::vector<char32_t>{})) {
        // Lowered first, then replaced: "Ivo10" becomes "ivo10" and then "lvolo", the same key as
        // that of "lvo1O".
        const auto lower = char32_t(towlower_l(wint_t(p), Utf8Classes()));
        const auto alike = LookAlikes().find(lower);
        key.push_back(alike == LookAlikes().end() ? lower : alike->second);
    }
    return Utf8(key);
}

}  // namespace powermix::server
