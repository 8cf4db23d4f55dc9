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

// A text that a spreadsheet would compute (a formula, a sign that makes "-2-3" read as -5, a
// function call) is text in quotes after an apostrophe; any other text is as CsvField leaves it.
TEST(CsvField, TextCellsThatASpreadsheetWouldComputeStayText) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"-2-3", "\"'-2-3\""},
        {"=1+1", "\"'=1+1\""},
        {"+36 1 234", "\"'+36 1 234\""},
        {"@SUM(A1:A9)", "\"'@SUM(A1:A9)\""},
        {"\tx", "\"'\tx\""},
        {"=HYPERLINK(\"a\",\"b\")", "\"'=HYPERLINK(\"\"a\"\",\"\"b\"\")\""},
        {"2-3", "2-3"},
        {"a=b", "a=b"},
        {"", ""},
        {"x,y", "\"x,y\""},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(CsvTextField(text), field) << text;
    }
}

}  // namespace
}  // namespace powermix
