// Number texts: the shown rounding must equal printf's, without any locale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "numbers.h"

namespace powermix {
namespace {

std::string Printf(const char* format, double v) {
    // Room for any double in the formats used here: the largest has 309 digits before the point,
    // and snprintf would cut a longer text without failing.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

TEST(Numbers, RoundingToThreeDecimalsMatchesPrintfIncludingHalves) {
    // A fixed seed gives the same values on each run with the same library, so a failure can be
    // repeated.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> any(-30, 30);
    std::vector<double> values;
    // Steps of 0.0005 from -20 to 20, so an odd k lands on a half of the third decimal. k = 125
    // gives 0.0625, an exact tie that goes to the even digit, 0.062; k = 1 gives 0.0005, whose
    // double lies slightly above the half and becomes 0.001.
    for (int k = -40000; k <= 40000; ++k) {
        // Halves of the last digit: some exact (multiples of 1/16), most just beside.
        double half = k / 2000.0;
        values.push_back(half);
        // The nearest doubles on both sides of the half must round apart. 100 and -100 only give
        // the direction, being beyond all the values.
        values.push_back(std::nextafter(half, 100.0));
        values.push_back(std::nextafter(half, -100.0));
        values.push_back(k / 16.0);
    }
    for (int i = 0; i < 200000; ++i) {
        values.push_back(any(random));
    }
    for (double v : values) {
        double expected = std::strtod(Printf("%.3f", v).c_str(), nullptr);
        // -0.0 equals 0.0 here, so this line can't see a lost sign; the text compared on the next
        // line can, as "-0.000" differs from "0.000".
        ASSERT_EQ(RoundToThreeDecimals(v), expected) << Printf("%.20g", v);
        ASSERT_EQ(FormatFixed(v, 10, 3), Printf("%10.3f", v));
    }
}

TEST(Numbers, FixedAndShortestForms) {
    EXPECT_EQ(FormatFixed(0, 10, 3), "     0.000");
    // An exact tie, so the last digit stays the even 2. The result has 11 characters: the width is
    // a minimum and never cuts a number.
    EXPECT_EQ(FormatFixed(12345678.125, 10, 2), "12345678.12");
    EXPECT_EQ(FormatFixed(-0.04, 4, 1), "-0.0");
    EXPECT_EQ(FormatFixed(50, 5, 2), "50.00");
    // 3 * 0.6 is 1.7999999999999998 as a double. The form drops such noise in the last digits, so
    // reading it back need not give the same double.
    EXPECT_EQ(FormatShortest(3 * 0.6), "1.8");
    EXPECT_EQ(FormatShortest(1.6), "1.6");
    EXPECT_EQ(FormatShortest(-2), "-2");
    EXPECT_EQ(FormatShortest(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatInt(100, 5), "  100");
    EXPECT_EQ(FormatInt(123456, 5), "123456");
}

TEST(Numbers, ShownFormsNeverCarryANegativeZero) {
    struct Case {
        double value;
        int width, decimals;
        const char* shown;
    };
    // The sign goes only when all shown digits are zero: -0.0004 loses it at three decimals, while
    // -0.0005 rounds to -0.001 and keeps it. The blank takes the place of the sign, so the width
    // holds; width 0 pads nothing.
    const Case cases[] = {
        {-0.0, 10, 3, "     0.000"},
        {-0.0004, 10, 3, "     0.000"},
        {-0.0005, 10, 3, "    -0.001"},
        {-0.04, 4, 1, " 0.0"},
        {-0.04, 0, 1, "0.0"},
        {-0.049, 10, 2, "     -0.05"},
        {-1e-300, 5, 2, " 0.00"},
        {-12.5, 10, 1, "     -12.5"},
        {0.0, 4, 1, " 0.0"},
        {-1000.0001, 14, 1, "       -1000.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatShown(c.value, c.width, c.decimals), c.shown) << c.value;
        // The saved form keeps the sign of the value.
        if (std::signbit(c.value)) {
            // signbit also picks -0.0, which "< 0" would miss. The comparison with false asks that
            // a minus is present.
            EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals).find('-') == std::string::npos,
                      false);
        }
    }
}

TEST(Numbers, FifteenDigitRoundingReadsBackAsTheShortestForm) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> any(-50, 50);
    std::vector<double> values = {3 * 0.6, 3 * 0.2, 0.1 + 0.2, 1e-7 / 3, 123456789.123456789, 0};
    for (int i = 0; i < 100000; ++i) {
        values.push_back(any(random));
        // Multiples of 0.3 with the error of two products in their last digits: 6 * 0.1 * 3 gives
        // 1.8000000000000003, which must come back as the double nearest to 1.8.
        values.push_back(std::round(any(random) * 10) * 0.1 * 3);
    }
    for (double v : values) {
        ASSERT_EQ(RoundToFifteenDigits(v), std::strtod(Printf("%.15g", v).c_str(), nullptr))
            << Printf("%.17g", v);
    }
}

TEST(Numbers, ParseRealAcceptsOnlyPlainNumbers) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // An empty {} means refused. strtod would skip the blank in " 1", take "inf", "nan" and
    // "0x10", and read "1e" as 1, so ParseReal has to be stricter than strtod on each of these.
    const Case cases[] = {{"1.5", 1.5},  {"-0.5", -0.5},   {"+2", 2},   {".5", 0.5},  {"5.", 5},
                          {"1e3", 1000}, {"2.5E-1", 0.25}, {"1,5", {}}, {"", {}},     {" 1", {}},
                          {"1 ", {}},    {"inf", {}},      {"nan", {}}, {"0x10", {}}, {"1e", {}},
                          {"--1", {}},   {"abc", {}},      {".", {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(Numbers, ParsedDecimalsAreTheNearestDouble) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 200000; ++i) {
        std::string text = std::to_string(random() % 100000000000000ull);
        // The point falls before one of the digits, never after the last: "123" becomes ".123",
        // "1.23" or "12.3". The text has at least one digit, so the remainder is never taken by
        // zero.
        text.insert(random() % text.size(), ".");
        ASSERT_EQ(ParseReal(text), std::strtod(text.c_str(), nullptr)) << text;
        ASSERT_EQ(ParseReal("-" + text), -std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(Numbers, IntegersAndIdNumbers) {
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_EQ(ParseInt("-3"), -3);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_EQ(ParseInt("1.0"), std::nullopt);
    // Too large for a 32-bit int: refused, neither wrapped nor cut to the limit.
    EXPECT_EQ(ParseInt("99999999999"), std::nullopt);
    EXPECT_EQ(ParseInt(""), std::nullopt);
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // "$", "x" and "0x" each mark a hexadecimal number, while leading zeros do not make one octal.
    // Blanks may lead but not follow. Both ends of the int range are tried: 2147483648 is one too
    // many, and -2147483648 is still taken, written as a difference because 2147483648 itself is
    // no int.
    const Case ids[] = {{"007", 7},
                        {"  12", 12},
                        {"-5", -5},
                        {"$1F", 31},
                        {"x10", 16},
                        {"0x10", 16},
                        {"abc", {}},
                        {"12 ", {}},
                        {"", {}},
                        {"2147483648", {}},
                        {"1.5", {}},
                        {"vend\xc3\xa9g", {}},
                        {"-2147483648", -2147483647 - 1}};
    for (const Case& c : ids) {
        EXPECT_EQ(ParseIdNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(Numbers, RoundHalfEvenAndTrimming) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(15.000000001), 15);
    // NaN and 1e300 have no 64-bit integer value, and converting such a double directly is
    // undefined, so both need an answer of their own: 0 for NaN, a huge positive number for 1e300.
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    EXPECT_GT(RoundHalfEven(1e300), 9'000'000'000'000'000'000);
    // Blanks and control characters go from both ends; the blank between x and y stays.
    EXPECT_EQ(TrimControl("\t\r\n x y \x01"), "x y");
    EXPECT_EQ(AsciiLower("ReSeRvE"), "reserve");
}

}  // namespace
}  // namespace powermix
