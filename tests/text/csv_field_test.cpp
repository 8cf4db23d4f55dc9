// A CSV field: quoted only where a separator of either dialect, a quote or a line break would
// split it.
#include <gtest/gtest.h>

#include "csv_field.h"

namespace powermix {
namespace {

TEST(CsvField, QuotesOnlyWhatASpreadsheetWouldSplit) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Demand (MW)", "Demand (MW)"},
        {"", ""},
        {"Szén (MW)", "Szén (MW)"},
        {"a,b", "\"a,b\""},
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(CsvField(text), field) << text;
    }
}

}  // namespace
}  // namespace powermix
