// The hourly table as CSV: header in the chosen language, one row per hour run, totals in MWh,
// numbers as the boxes show them, in the plain dialect and the spreadsheet's.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <vector>

#include "chart_images.h"
#include "hourly_csv.h"
#include "string_table.h"

#include "../text_lines.h"

namespace powermix {
namespace {

using test::Lines;

// UTF-8 byte order mark, three bytes long. The spreadsheet dialect must begin with it and the
// plain one must not, and its size is used below to cut it off before headers are compared.
constexpr std::string_view Bom = "\xEF\xBB\xBF";

// The shared starting state: two hours run, with figures chosen so that each expected field can be
// worked out by hand. Tests change single values in their own copy.
SimState TwoHours() {
    SimState state;
    ResetState(state);
    state.AvDemand = 6000;
    // The minute decides how many rows are written: 120 gives hours 0 and 1, 60 gives one row and
    // 0 gives none.
    state.SimMinute = 120;
    state.TodaySolar.Date = {2010, 8, 11};
    Plant& storage = state.Plants[StorageIndex];
    storage.NoOfUnits = 4;
    storage.max_reserve = 6;  // 24 GWh
    auto& rows = state.HourlyPlantOutput;
    const double hour0[] = {1500, 0, 4000, 6.5, 0, 600, -1615.25};
    for (int k = 0; k < KindCount; ++k) {
        rows[k][0] = hour0[k];
        // Hour 1 gets 0, 10, 20 up to 60, a different figure for each kind, so two swapped columns
        // would show.
        rows[k][1] = 10 * k;
    }
    rows[HourlyDemand] = {4485, 4258};
    // These match the sums of the kinds: 1500 + 4000 + 6.5 + 600 - 1615.25 = 4491.25 in hour 0,
    // and 0 + 10 + ... + 60 = 210 in hour 1.
    rows[HourlyProduction] = {4491.25, 210};
    // The row holds chart height, not energy: AvDemand / capacity × store. With 6000 MW and 24
    // GWh, 12 GWh becomes 6000 / 24 × 12 = 3000.
    rows[HourlyStorage] = {3000, 6000.0 / 24 * 0.5};  // 12 and 0.5 GWh stored
    rows[HourlyStorage][2] = 999;                     // an hour not run is left out
    for (int slot = 0; slot < HourlyRows; ++slot) {
        state.RunTotals[slot] = 100 + slot;
    }
    return state;
}

StringTable Table(int language) {
    StringTable strings;
    // Table 0 is Hungarian and table 1 English. An index outside the built-in tables throws from
    // at() rather than reading past the end.
    strings.Load(BuiltinTables().at(std::size_t(language)).text);
    return strings;
}

std::string Csv(const SimState& state, int language, CsvDialect dialect = CsvDialect::Plain) {
    return HourlyCsv(state, Table(language), dialect);
}

// The fields of a line without quoted fields.
std::vector<std::string> Fields(const std::string& line, char separator) {
    // Starting with one empty field makes n separators give n + 1 fields, so "a,,b" gives "a", ""
    // and "b", and a trailing separator gives an empty last field. The tests rely on this to see
    // fields left blank.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == separator) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

TEST(HourlyCsvTest, RowsPerHourThenTotalsWithTheHeaderOfTheLanguage) {
    const SimState state = TwoHours();
    // The last column is the size of the gap between production and demand, without a sign:
    // 4491.25 - 4485 gives 6.250, and 210 against 4258 gives 4048.000. Its total, 4054.250,
    // therefore adds the sizes and is not the gap between the two totals.
    const std::string rows =
        "2010-08-11,0,4485.000,1500.000,0.000,4000.000,6.500,0.000,600.000,-1615.250,12000.000,"
        "4491.250,6.250\n"
        "2010-08-11,1,4258.000,0.000,10.000,20.000,30.000,40.000,50.000,60.000,500.000,210.000,"
        "4048.000\n";
    // Each column's total is the sum of its rows as written; the day's own totals (100 + slot
    // here) do not enter it.
    const std::string totals =
        "8743.000,1500.000,10.000,4020.000,36.500,40.000,650.000,-1555.250,,4701.250,4054.250\n";
    EXPECT_EQ(Csv(state, 1),
              "Date,Hour,Demand (MW),Coal (MW),Gas (MW),Nuclear (MW),Wind (MW),Solar (MW),"
              "Hydro (MW),Storage (MW),Stored energy (MWh),Production (MW),Deviation (MW)\n" +
                  rows + "2010-08-11,Total (MWh)," + totals);
    // Only the headings and the label of the totals row change with the language; dates and
    // figures stay the same, even the decimal point, which belongs to the dialect.
    EXPECT_EQ(Csv(state, 0),
              "Dátum,Óra,Terhelés (MW),Szén (MW),Gáz (MW),Atom (MW),Szél (MW),Nap (MW),"
              "Víz (MW),Tározós (MW),Tárolt energia (MWh),Termelés (MW),Eltérés (MW)\n" +
                  rows + "2010-08-11,Összesen (MWh)," + totals);
}

TEST(HourlyCsvTest, TheSpreadsheetDialectIsThePlainOneWithSemicolonsDecimalCommasAndABom) {
    const SimState state = TwoHours();
    for (int language : {0, 1}) {
        const std::string plain = Csv(state, language, CsvDialect::Plain);
        const std::string excel = Csv(state, language, CsvDialect::Excel);
        ASSERT_EQ(excel.substr(0, Bom.size()), Bom);
        EXPECT_NE(plain.substr(0, Bom.size()), Bom);
        // No heading holds a separator or a decimal point, so swapping the two gives the file.
        std::string expected(Bom);
        for (char c : plain) {
            // Both swaps are decided from the original character in one pass, so a point turned
            // into a comma is not then turned into a semicolon: "4485.000,1500.000" becomes
            // "4485,000;1500,000".
            expected += c == ',' ? ';' : c == '.' ? ',' : c;
        }
        EXPECT_EQ(excel, expected) << "language " << language;
    }
}

// What an hour's demand of `value` MW shows as in each dialect.
TEST(HourlyCsvTest, NumbersAreRoundedToTheShownDecimalsWithoutExponentOrNegativeZero) {
    struct Case {
        double value;
        const char* plain;
        const char* excel;
    };
    // -0.0004 rounds to zero and must drop its sign, while -0.0006 rounds to -0.001 and keeps it.
    // The two largest sizes, 2.5e16 and 3e20, exceed a signed 64-bit integer once counted in
    // thousandths, so a total held that way would overflow.
    const Case cases[] = {
        {-114.999999999999, "-115.000", "-115,000"},
        {8173.00000000001, "8173.000", "8173,000"},
        {4.5e-13, "0.000", "0,000"},
        {-4.5e-13, "0.000", "0,000"},
        {-0.0, "0.000", "0,000"},
        {-0.0004, "0.000", "0,000"},
        {-0.0006, "-0.001", "-0,001"},
        {0.1 + 0.2, "0.300", "0,300"},
        {1234.5678, "1234.568", "1234,568"},
        {1e-7, "0.000", "0,000"},
        {2.5e16, "25000000000000000.000", "25000000000000000,000"},
        {-3e20, "-300000000000000000000.000", "-300000000000000000000,000"},
    };
    for (const Case& c : cases) {
        SimState state = TwoHours();
        state.SimMinute = 60;  // one hour: its total is the hour's figure
        state.HourlyPlantOutput[HourlyDemand][0] = c.value;
        for (auto [dialect, text, separator] : {std::tuple{CsvDialect::Plain, c.plain, ','},
                                                std::tuple{CsvDialect::Excel, c.excel, ';'}}) {
            const std::vector<std::string> lines = Lines(Csv(state, 1, dialect));
            // The header, the one hour and the totals.
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(Fields(lines[1], separator).at(2), text) << "the hour's demand " << c.value;
            EXPECT_EQ(Fields(lines[2], separator).at(2), text) << "the total demand " << c.value;
            // The header is skipped because its words contain the letter e. The English label
            // "Total (MWh)" has none, so an e found in these rows can only come from an exponent;
            // the Hungarian label would break this check.
            for (std::size_t row = 1; row < lines.size(); ++row) {
                EXPECT_EQ(lines[row].find_first_of("eE"), std::string::npos) << lines[row];
            }
        }
    }
}

// A field as a spreadsheet reads it, in exact thousandths (every number has three decimals).
long long SpreadsheetThousandths(std::string field) {
    std::replace(field.begin(), field.end(), ',', '.');
    const std::size_t point = field.find('.');
    // Dropping the point turns "-0.012" into "-0012", which reads as -12 with its sign kept. Whole
    // numbers make the sums exact, where adding doubles could drift. An empty field would make
    // stoll throw.
    std::string digits = field.substr(0, point) + field.substr(point + 1);
    return std::stoll(digits);
}

// A whole day whose hours round one way in every row: the sum of the rows as a spreadsheet
// adds them is the totals row, in both dialects, whatever the day's own totals say.
TEST(HourlyCsvTest, EveryColumnAddsUpToTheTotalsRowAsWritten) {
    SimState state = TwoHours();
    state.SimMinute = 24 * 60;
    auto& rows = state.HourlyPlantOutput;
    for (int h = 0; h < HoursPerDay; ++h) {
        rows[HourlyDemand][h] = 4000.0006 + h;  // each row shows .001 more than it holds
        rows[Coal][h] = 0.0004;                 // each row shows 0.000
        rows[Gas][h] = -1.0004 - h;
        // Twelve hours show -0.001 and twelve show 0.000, so the written rows add up to -0.012,
        // while the unrounded values add up to -0.0024 and would show -0.002.
        rows[Reserve][h] = h % 2 == 0 ? -0.0006 : 0.0004;
        rows[HourlyProduction][h] = 3999.9996 + h;
    }
    for (auto [dialect, separator] :
         {std::pair{CsvDialect::Plain, ','}, std::pair{CsvDialect::Excel, ';'}}) {
        const std::vector<std::string> lines = Lines(Csv(state, 1, dialect));
        ASSERT_EQ(lines.size(), 2u + HoursPerDay);
        const std::vector<std::string> totals = Fields(lines.back(), separator);
        // Columns 0 and 1 hold the date and the hour or the label, so the figures start at 2.
        for (std::size_t column = 2; column < totals.size(); ++column) {
            // Stored energy is a level at an hour, not a flow, so adding the hours has no meaning.
            // Its empty total must also be kept away from the number conversion below.
            if (column == 10) {
                EXPECT_EQ(totals[column], "") << "the stored energy has no total";
                continue;
            }
            long long sum = 0;
            for (int h = 0; h < HoursPerDay; ++h) {
                sum += SpreadsheetThousandths(Fields(lines[1 + h], separator).at(column));
            }
            EXPECT_EQ(sum, SpreadsheetThousandths(totals[column])) << "column " << column;
        }
        // Each row shows 4000.001 + h, so the total is 24 × 4000.001 + 276 = 96276.024. Summing
        // the unrounded values would give 96276.014.
        EXPECT_EQ(Fields(lines.back(), separator).at(2),
                  dialect == CsvDialect::Plain ? "96276.024" : "96276,024");
        EXPECT_EQ(Fields(lines.back(), separator).at(3),
                  dialect == CsvDialect::Plain ? "0.000" : "0,000");
        EXPECT_EQ(Fields(lines.back(), separator).at(9),
                  dialect == CsvDialect::Plain ? "-0.012" : "-0,012");
    }
}

// A value that is no figure leaves its field empty, and its column has no total; the other
// columns are not touched.
TEST(HourlyCsvTest, AValueThatIsNoFigureLeavesItsFieldAndItsTotalEmpty) {
    for (double odd :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        SimState state = TwoHours();
        state.HourlyPlantOutput[Coal][1] = odd;
        for (auto [dialect, separator] :
             {std::pair{CsvDialect::Plain, ','}, std::pair{CsvDialect::Excel, ';'}}) {
            const std::string csv = Csv(state, 1, dialect);
            EXPECT_EQ(csv.find("inf"), std::string::npos) << csv;
            EXPECT_EQ(csv.find("nan"), std::string::npos) << csv;
            const std::vector<std::string> lines = Lines(csv);
            EXPECT_EQ(Fields(lines[2], separator).at(3), "");
            EXPECT_EQ(Fields(lines[3], separator).at(3), "");
            EXPECT_EQ(Fields(lines[3], separator).at(2),
                      dialect == CsvDialect::Plain ? "8743.000" : "8743,000");
            // An empty field keeps its separators, otherwise the later columns would move to the
            // left.
            EXPECT_EQ(Fields(lines[3], separator).size(), Fields(lines[0], separator).size());
        }
    }
}

TEST(HourlyCsvTest, HeadingsWithASeparatorOrAQuoteAreQuoted) {
    StringTable strings;
    // %1 in S0782 stands for the kind's name, so the names from S0101 on become the column heads
    // directly.
    strings.Load(
        "[General]\nS0779=Date; day\nS0780=Hour, h\nS0781=Demand \"load\"\nS0782=%1\n"
        "S0783=Stored\nS0784=Production\nS0785=Deviation\nS1350=Total;\n"
        // A kind's column head holds the kind's name from the table: any separator in it too.
        "S0101=A, a\nS0102=B; b\nS0103=C\nS0104=D\nS0105=E\nS0106=F\nS0107=G\n");
    SimState state = TwoHours();
    state.SimMinute = 0;
    for (CsvDialect dialect : {CsvDialect::Plain, CsvDialect::Excel}) {
        const char s = dialect == CsvDialect::Excel ? ';' : ',';
        const std::vector<std::string> lines = Lines(HourlyCsv(state, strings, dialect));
        ASSERT_EQ(lines.size(), 2u);
        const std::string header = lines[0].substr(dialect == CsvDialect::Excel ? Bom.size() : 0);
        // Headings with a comma or a semicolon are quoted in both dialects, whichever of them is
        // the separator, and a quote inside a heading is doubled. The whole header is compared
        // because Fields would split inside the quotes.
        EXPECT_EQ(header, std::string("\"Date; day\"") + s + "\"Hour, h\"" + s +
                              "\"Demand \"\"load\"\"\"" + s + "\"A, a\"" + s + "\"B; b\"" + s +
                              "C" + s + "D" + s + "E" + s + "F" + s + "G" + s + "Stored" + s +
                              "Production" + s + "Deviation");
        // 20 characters: ten for the date, eight for the quoted label and two separators.
        EXPECT_EQ(lines[1].substr(0, 20), std::string("2010-08-11") + s + "\"Total;\"" + s);
    }
}

TEST(HourlyCsvTest, StoredEnergyUndoesTheChartScaling) {
    SimState state = TwoHours();
    EXPECT_DOUBLE_EQ(*StoredEnergyAt(state, 0), 12);
    state.Plants[StorageIndex].NoOfUnits = 0;  // the chart row is then AvDemand × store
    state.HourlyPlantOutput[HourlyStorage][0] = 6000 * 1.5;
    EXPECT_DOUBLE_EQ(*StoredEnergyAt(state, 0), 1.5);
    // With no average demand the scale is zero and the store cannot be worked back from the row,
    // so there is no value instead of a division by zero.
    state.AvDemand = 0;
    EXPECT_FALSE(StoredEnergyAt(state, 0).has_value());
    EXPECT_EQ(Fields(Lines(Csv(state, 1))[1], ',').at(10), "") << "no stored energy: no figure";
}

TEST(HourlyCsvTest, NoHourRunGivesTheHeaderAndTotalsOnly) {
    SimState state = TwoHours();
    state.SimMinute = 0;
    const std::vector<std::string> lines = Lines(Csv(state, 1));
    ASSERT_EQ(lines.size(), 2u);
    // 23 characters: ten for the date, eleven for the label and two separators.
    EXPECT_EQ(lines[1].substr(0, 23), "2010-08-11,Total (MWh),");
}

TEST(HourlyCsvTest, DialectsByNameAndByLanguage) {
    for (CsvDialect dialect : {CsvDialect::Plain, CsvDialect::Excel}) {
        EXPECT_EQ(ParseCsvDialect(CsvDialectName(dialect)), dialect);
    }
    EXPECT_EQ(CsvDialectName(CsvDialect::Excel), "excel");
    EXPECT_EQ(CsvDialectName(CsvDialect::Plain), "plain");
    // Names must match exactly: a capital letter, a trailing space, an empty text or the separator
    // itself is refused.
    for (const char* bad : {"", "Excel", "csv", "excel ", ";"}) {
        EXPECT_FALSE(ParseCsvDialect(bad).has_value()) << bad;
    }
    EXPECT_EQ(DefaultCsvDialect(0), CsvDialect::Excel) << "Hungarian writes a decimal comma";
    EXPECT_EQ(DefaultCsvDialect(1), CsvDialect::Plain);
}

TEST(ChartImagesTest, OneChosenNameGivesTheUpperAndTheLowerChartsPicture) {
    struct Case {
        const char* chosen;
        const char* upper;
        const char* lower;
    };
    // One ending ".png" is removed in either case before "-1.png" and "-2.png" are added. Only the
    // last one goes, so "day.png.png" keeps "day.png", and another ending such as ".jpg" stays as
    // part of the name.
    const Case cases[] = {
        {"/home/a/hu-charts.png", "/home/a/hu-charts-1.png", "/home/a/hu-charts-2.png"},
        {"hu-charts", "hu-charts-1.png", "hu-charts-2.png"},
        {"DAY.PNG", "DAY-1.png", "DAY-2.png"},
        {"day.png.png", "day.png-1.png", "day.png-2.png"},
        {"a.jpg", "a.jpg-1.png", "a.jpg-2.png"},
        {".png", "-1.png", "-2.png"},
    };
    for (const Case& c : cases) {
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the commas inside the angle brackets and braces.
        EXPECT_EQ(ChartImageNames(c.chosen), (std::array<std::string, 2>{c.upper, c.lower}))
            << c.chosen;
    }
}

}  // namespace
}  // namespace powermix
