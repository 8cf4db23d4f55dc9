// A figure rounded as it is shown: the number its text reads back as, to the last bit, near
// halves, for negatives and large values too.
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "numbers.h"
#include "shown_figures.h"

namespace powermix {
namespace {

// Takes a value through its shown text and back, giving the reference that AsShown must match bit
// for bit. One test does this for hand-picked values near halves, the other for random ones over
// several magnitudes, with the decimals used for deviation and CO2.
double ThroughText(double value, int decimals) {
    return *ParseReal(FormatShown(value, 0, decimals));
}

TEST(ShownFigures, EqualsTheShownTextReadBack) {
    struct Case {
        double value;
        int decimals;
        const char* shown;
    };
    // 0.125 and 0.375 are exact in binary and go to the even digit, 0.12 and 0.38. 2.675 is stored
    // slightly below its decimal value and so shows 2.67.
    const Case cases[] = {
        {1.0004, 3, "1.000"},
        {1.0006, 3, "1.001"},
        {0.0005, 3, "0.001"},
        {2.675, 2, "2.67"},
        {1.005, 2, "1.00"},
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {-0.0004, 3, "0.000"},
        {-1.2345, 3, "-1.234"},
        {-2.5, 0, "-2"},
        {123456789.125, 2, "123456789.12"},
        {1e300, 2, "1e300"},
        {469.999999, 2, "470.00"},
        {0.1, 3, "0.100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " with " + std::to_string(c.decimals));
        const double shown = AsShown(c.value, c.decimals);
        // Comparing bits also tells -0.0 from 0.0, which == would not.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(shown),
                  std::bit_cast<std::uint64_t>(ThroughText(c.value, c.decimals)));
        if (std::string(c.shown) != "1e300") {
            EXPECT_EQ(shown, *ParseReal(c.shown));
        }
    }
}

TEST(ShownFigures, AgreesWithTheTextOverEveryScaleOfFigure) {
    std::mt19937_64 random(20191);
    for (double scale : {1e-3, 1.0, 100.0, 1e5}) {
        std::uniform_real_distribution<double> figures(-scale, scale);
        for (int i = 0; i < 20000; ++i) {
            const double value = figures(random);
            for (int decimals : {DeviationDecimals, Co2Decimals}) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(AsShown(value, decimals)),
                          std::bit_cast<std::uint64_t>(ThroughText(value, decimals)))
                    << FormatShortest(value) << " with " << decimals;
            }
        }
    }
}

}  // namespace
}  // namespace powermix
