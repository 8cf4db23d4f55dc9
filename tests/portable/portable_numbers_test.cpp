// The web page computes with the number helpers built on fmt and fast_float; a day there is
// the desktop's day only if every conversion gives the very same text and the very same double.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "numbers.h"
#include "portable_numbers.h"

namespace {

// Gives the same numbers and texts to powermix and powermix_portable and requires both to answer
// alike. Values supplies the doubles for the first test: chosen edge cases, then a random series.
// The second test parses texts near the ends of the double range. Exact writes a double in
// hexadecimal without rounding, so a failure message identifies the value and a comparison of two
// such texts also tells 0.0 from -0.0.
std::vector<double> Values() {
    std::vector<double> values = {0.0,     -0.0,
                                  1.8,     0.1 + 0.2,
                                  0.5,     2.5,
                                  -2.5,    1e-300,
                                  5e-324,  1.7976931348623157e308,
                                  1e5,     1e15,
                                  1e16,    1e20,
                                  123.456, 123456789012345678.0,
                                  0.0001,  0.00009999999999999999};
    // The fixed seed repeats the same series in each run, so a failing value can be found again.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> gw(-40, 40);
    for (int i = 0; i < 30000; ++i) {
        const double v = gw(random);
        values.push_back(v);
        // Outputs of the day are often a few ulps beside a short decimal.
        const double shown = std::round(v * 1000) / 1000;
        // For 12.34567 the short decimal is 12.346, and these are its two neighbouring doubles.
        // The goals 100 and -100 lie outside the range drawn, so one step goes up and the other
        // down.
        values.push_back(std::nextafter(shown, 100.0));
        values.push_back(std::nextafter(shown, -100.0));
        // Random bits reach the whole range of exponents. Infinities and NaN become 1.0, since a
        // NaN would not equal itself when the parsed values are compared.
        const double any = std::bit_cast<double>(random());
        values.push_back(std::isfinite(any) ? any : 1.0);
    }
    return values;
}

std::string Exact(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", v);
    return buffer;
}

TEST(PortableNumbers, FormsAndRoundingEqualTheStandardLibrary) {
    for (double v : Values()) {
        ASSERT_EQ(powermix_portable::FormatFixed(v, 10, 3), powermix::FormatFixed(v, 10, 3))
            << Exact(v);
        ASSERT_EQ(powermix_portable::FormatFixed(v, 4, 1), powermix::FormatFixed(v, 4, 1))
            << Exact(v);
        ASSERT_EQ(powermix_portable::FormatShortest(v), powermix::FormatShortest(v)) << Exact(v);
        const double a = powermix_portable::RoundToFifteenDigits(v);
        const double b = powermix::RoundToFifteenDigits(v);
        // Compares bits because == would let 0.0 pass for -0.0.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b)) << Exact(v);
        char text[64];
        // Seventeen significant digits are enough to name one double uniquely, so the text stands
        // for v itself.
        std::snprintf(text, sizeof text, "%.17g", v);
        ASSERT_EQ(powermix_portable::ParseReal(text), powermix::ParseReal(text)) << text;
    }
}

TEST(PortableNumbers, ParsingAgreesAtTheEdgesOfRange) {
    const char* texts[] = {"1e999",
                           "-1e999",
                           "1e-400",
                           "-1e-400",
                           "4.9e-324",
                           "2e-324",
                           "0e-999",
                           "0.000",
                           "1.5",
                           "+1.5",
                           ".5",
                           "5.",
                           "0.1e-5",
                           "123456789012345678901234567890",
                           "1.0000000000000000000001",
                           "2.4703282292062328e-324",
                           "1.7976931348623159e308"};
    for (const char* text : texts) {
        const std::optional<double> a = powermix_portable::ParseReal(text);
        const std::optional<double> b = powermix::ParseReal(text);
        // Whether an out-of-range text is accepted is left open here: the two forms only have to
        // decide alike, and values are compared only when there are some.
        ASSERT_EQ(a.has_value(), b.has_value()) << text;
        if (a) {
            EXPECT_EQ(Exact(*a), Exact(*b)) << text;
        }
    }
}

}  // namespace
