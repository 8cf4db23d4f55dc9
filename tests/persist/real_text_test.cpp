// The real-number text of the INI files: shortest form, plain or with a bare "E" exponent.
#include <gtest/gtest.h>

#include "real_text.h"

namespace powermix {
namespace {

TEST(FormatIniReal, PlainWithinItsRangeScientificOutsideIt) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {3 * 0.6, "1.8"},
        {-0.35, "-0.35"},
        {1.0 / 3, "0.333333333333333"},
        {123456.789, "123456.789"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-5"},
        {-2.5e-12, "-2.5E-12"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1.25e100, "1.25E100"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatIniReal(value), text) << value;
}

}  // namespace
}  // namespace powermix
