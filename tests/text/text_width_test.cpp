// Columns of text: accented letters take one column as plain ones do.
#include <gtest/gtest.h>

#include "text_width.h"

namespace powermix {
namespace {

TEST(TextWidth, CountsCharactersNotBytes) {
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"", 0}, {"Coal", 4}, {"Szén", 4}, {"Önköltségi", 10}, {"–", 1}, {"CO2 t/GWh", 9},
    };
    for (const auto& [text, width] : cases) {
        EXPECT_EQ(TextWidth(text), width) << text;
    }
}

TEST(TextWidth, PadsToTheColumnsAndLeavesAWiderTextWhole) {
    EXPECT_EQ(PadLeft("Gáz", 5), "  Gáz");
    EXPECT_EQ(PadRight("Gáz", 5), "Gáz  ");
    EXPECT_EQ(PadLeft("Tározós", 3), "Tározós");
    EXPECT_EQ(PadRight("Tározós", 7), "Tározós");
}

}  // namespace
}  // namespace powermix
