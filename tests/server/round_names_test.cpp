// What a class types: nicknames and join codes, hostile ones included, and the QR code of
// the join address.
#include <gmock/gmock.h>
#include <qrencode.h>

#include <set>

#include "join_code.h"
#include "nickname.h"
#include "qr_svg.h"
#include "secrets.h"

namespace powermix::server {
namespace {

// Checks what becomes of text a class types, and the picture of the address it scans. Nicknames,
// names and join codes each go through a function that answers the accepted form, or std::nullopt
// for a refusal, and tables pair typed text with that answer. NicknameKey is compared only with
// itself, since what counts is which nicknames share a key. The QR test builds the symbol a second
// time straight from libqrencode and holds both the symbol and its SVG against it.
TEST(Nickname, TypedNicknamesAreCleanedOrRefused) {
    struct Case {
        const char* name;
        std::string typed;
        std::optional<std::string> clean;
    };
    // An inner run of spaces becomes one space, while an accent typed apart stays two code points.
    // The NUL case gives its length, 5, because a string made from the bare literal would end
    // after "ka".
    const Case cases[] = {
        {"spaces around and inside", "  Kis   Pál ", "Kis Pál"},
        {"accents", "Ádám Éva", "Ádám Éva"},
        {"an accent typed apart", "E\u0301va", "E\u0301va"},
        {"other alphabets", "Катя 李", "Катя 李"},
        {"punctuation allowed", "kata_b-2.", "kata_b-2."},
        {"empty", "", std::nullopt},
        {"spaces only", "    ", std::nullopt},
        {"too long", std::string(21, 'k'), std::nullopt},
        {"a right-to-left override", "abc\u202Egnp.exe", std::nullopt},
        {"a right-to-left mark", "\u200Fkata", std::nullopt},
        {"a zero-width space", "ka\u200Bta", std::nullopt},
        {"a zero-width joiner", "ka\u200Dta", std::nullopt},
        {"a tab", "ka\tta", std::nullopt},
        {"a new line", "kata\n", std::nullopt},
        {"a NUL", std::string("ka\0ta", 5), std::nullopt},
        {"SQL", "Robert'); DROP TABLE x;--", std::nullopt},
        {"markup", "<b>Kata</b>", std::nullopt},
        {"a lone accent", "\u0301", std::nullopt},
        {"an emoji", "Kata \U0001F600", std::nullopt},
        {"a broken byte", "Kat\xC3", std::nullopt},
        {"an overlong slash", "a\xC0\xAF", std::nullopt},
        {"a surrogate", "a\xED\xA0\x80", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CleanNickname(c.typed), c.clean) << c.name;
    }
    // Each letter takes two bytes in UTF-8, so these 40 bytes pass only if the limit of 20 counts
    // characters; the 21st is refused.
    std::string twenty;
    for (int i = 0; i < 20; ++i) {
        twenty += "Á";
    }
    EXPECT_EQ(CleanNickname(twenty), twenty);
    EXPECT_EQ(CleanNickname(twenty + "Á"), std::nullopt);
}

TEST(Nickname, LookAlikesAndCaseAreOneNickname) {
    const std::string kata = NicknameKey("Kata");
    for (const char* same :
         {"KATA", "kata", "K\u0430ta" /* Cyrillic a */, "\u041A\u0410\u0422\u0410",
          "\u039A\u0391\u03A4\u0391" /* Greek capitals */}) {
        EXPECT_EQ(NicknameKey(same), kata) << same;
    }
    EXPECT_EQ(NicknameKey("B0b"), NicknameKey("bob"));
    // Capital I, small i, small l and the digit 1 all fold to one character of the key.
    EXPECT_EQ(NicknameKey("Ili"), NicknameKey("l1l"));
    // Folding has limits: a 4 is not an a, and an accented letter stays apart from the plain one.
    for (const char* other : {"Kati", "K4ta", "Kata2", "Káta"}) {
        EXPECT_NE(NicknameKey(other), kata) << other;
    }
}

TEST(Nickname, NamesRefuseOnlyHiddenCharacters) {
    EXPECT_EQ(CleanName("  9.B: physics (Tuesday)! ", 60), "9.B: physics (Tuesday)!");
    // The limit is inclusive: 60 characters pass and 61 are refused below.
    EXPECT_EQ(CleanName(std::string(60, 'x'), 60), std::string(60, 'x'));
    for (const std::string& bad : {std::string(""), std::string(61, 'x'), std::string("a\u202Eb"),
                                   std::string("a\nb"), std::string("a\xFF")}) {
        EXPECT_EQ(CleanName(bad, 60), std::nullopt) << bad;
    }
}

TEST(JoinCode, TypedCodesAreReadOrRefused) {
    struct Case {
        std::string typed;
        std::optional<std::string> code;
    };
    // Spaces and hyphens are dropped and small letters raised before the six characters are
    // checked. The literal with the NUL is split because "\0347" would read as the octal escape
    // \034 and a 7. The last row holds a good code, yet 200 spaces before it get it refused.
    const Case cases[] = {
        {"ACD347", "ACD347"},
        {"acd 347", "ACD347"},
        {" a-c-d 3 4 7 ", "ACD347"},
        {"ACD34", std::nullopt},
        {"ACD3477", std::nullopt},
        {"ACO347", std::nullopt},  // look-alikes are never in a code
        {"AC0347", std::nullopt},
        {"ACD3B7", std::nullopt},
        {"ACDI47", std::nullopt},
        {"ACD\u0410 47", std::nullopt},  // a Cyrillic A
        {"\uFF21CD347", std::nullopt},   // a full-width A
        {std::string("ACD\0"
                     "347",
                     7),
         std::nullopt},
        {"' OR 1=1 --", std::nullopt},
        {"ACD347'; DROP TABLE rounds; --", std::nullopt},
        {"", std::nullopt},
        {std::string(200, ' ') + "ACD347", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypedJoinCode(c.typed), c.code) << c.typed;
    }
}

TEST(JoinCode, MadeCodesHaveNoLookAlikes) {
    InitSecrets();
    for (const char alike : std::string("0O1IL5S8B2Z")) {
        // Both sides of each confusable pair are left out, so misreading 0 for O cannot give
        // another valid code.
        EXPECT_EQ(std::string(JoinCodeAlphabet).find(alike), std::string::npos) << alike;
    }
    std::set<std::string> made;
    for (int i = 0; i < 200; ++i) {
        const std::string code = RandomJoinCode();
        EXPECT_EQ(TypedJoinCode(code), code);
        made.insert(code);
    }
    // Codes are random, so a few repeats among the 200 are tolerated: at least 191 must differ.
    EXPECT_GT(made.size(), 190u);
}

// The SVG draws exactly the modules libqrencode makes of the address, with a light margin of
// four modules; the symbol is as large as the address's version needs.
TEST(QrSvg, TheSvgDrawsTheSymbolOfTheAddress) {
    const std::string url = "https://physics.example.org/?join=ACD347";
    const auto symbol = QrSymbolOf(url);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->width, 17 + 4 * symbol->version);
    // Version 0 lets libqrencode take the smallest version that fits. The caller owns the result;
    // the checks before QRcode_free do not leave the test, so it is freed even when they fail.
    QRcode* direct = QRcode_encodeString8bit(url.c_str(), 0, QR_ECLEVEL_M);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(symbol->version, direct->version);
    // 40 bytes at the medium correction fit version 3.
    EXPECT_EQ(symbol->version, 3);
    std::string modules;
    for (int i = 0; i < direct->width * direct->width; ++i) {
        // Only the lowest bit of a module's byte says dark or light; the others tell its role in
        // the symbol.
        modules += (direct->data[i] & 1) ? '1' : '0';
    }
    QRcode_free(direct);
    EXPECT_EQ(symbol->modules, modules);
    // The finder pattern's top row.
    EXPECT_EQ(symbol->modules.substr(0, 7), "1111111");

    const std::string svg = QrSvg(*symbol);
    // Four light modules on both sides: 29 + 8 = 37 for version 3.
    const std::string side = std::to_string(symbol->width + 8);
    EXPECT_TRUE(svg.starts_with("<?xml"));
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + " " +
                       side + "\""),
              std::string::npos);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    // One square a dark module, the first at the margin's corner.
    std::size_t squares = 0;
    for (std::size_t at = svg.find("h1v1h-1z"); at != std::string::npos;
         at = svg.find("h1v1h-1z", at + 1)) {
        ++squares;
    }
    EXPECT_EQ(squares, std::size_t(std::count(modules.begin(), modules.end(), '1')));
    // The symbol's top left module is dark and lands at 4,4 once the margin is added.
    EXPECT_NE(svg.find("d=\"M4,4h1v1h-1z"), std::string::npos);
}

}  // namespace
}  // namespace powermix::server
