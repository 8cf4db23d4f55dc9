// The hourly table as CSV, in the plain dialect or the spreadsheet's.
#include "hourly_csv.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "csv_field.h"
#include "plain_text.h"
#include "numbers.h"
#include "report_texts.h"
#include "shown_figures.h"
#include "string_table.h"

namespace powermix {

namespace {

constexpr int ShownDecimals = 3;

using Row = std::vector<std::string>;  ///< fields as written: texts quoted where needed

// The number as a box shows it, without the box's padding. Unlike a text it never needs
// quoting: the decimal comma stands only in the dialect that separates with ";".
// A value that is no figure (infinite or not a number) leaves its field empty.
std::string Number(double value) {
    return IsFigure(value) ? FormatShown(value, 0, ShownDecimals) : std::string();
}

std::string InDialect(std::string text, CsvDialect dialect) {
    if (dialect == CsvDialect::Excel) {
        std::replace(text.begin(), text.end(), '.', ',');
    }
    return text;
}

// The thousandths a number written by Number() stands for, exactly; nothing for an empty
// field and for one too long to add up in 64 bits.
std::optional<std::int64_t> Thousandths(const std::string& text) {
    constexpr std::size_t MostDigits = 16;  // 24 rows of them still fit 64 bits
    const bool negative = !text.empty() && text.front() == '-';
    std::int64_t value = 0;
    std::size_t digits = 0;
    for (char c : std::string_view(text).substr(negative ? 1 : 0)) {
        if (c == '.') {
            continue;
        }
        if (c < '0' || c > '9' || ++digits > MostDigits) {
            return std::nullopt;
        }
        value = 10 * value + (c - '0');
    }
    return negative ? -value : value;
}

// The sum of a column as its rows are written, so that a spreadsheet's sum of the column
// equals the totals row to the last decimal. Numbers too large to add exactly are added as
// they read back; a column with an empty field has no total.
std::string ColumnSum(const std::vector<std::string>& column) {
    std::int64_t exact = 0;
    double approximate = 0;
    bool isExact = true;
    for (const std::string& text : column) {
        if (text.empty()) {
            return {};
        }
        const std::optional<std::int64_t> thousandths = Thousandths(text);
        isExact = isExact && thousandths.has_value();
        if (isExact) {
            exact += *thousandths;
        }
        approximate += ParseReal(text).value_or(0);
    }
    if (!isExact) {
        return Number(approximate);
    }
    const std::int64_t whole = exact / 1000;
    const int part = static_cast<int>(exact % 1000);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", part < 0 ? -part : part);
    return (exact < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + fraction;
}

std::string Line(const Row& row, CsvDialect dialect) {
    const char separator = dialect == CsvDialect::Excel ? ';' : ',';
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) {
            line += separator;
        }
        line += row[i];
    }
    return line + '\n';
}

std::string KindHeader(const StringTable& strings, int k) {
    std::string text = strings.LangString(SCsvKindHead);
    const std::string name = strings.LocalKindName(k);
    if (std::size_t at = text.find("%1"); at != std::string::npos) {
        text.replace(at, 2, name);
    }
    return text;
}

Row Header(const StringTable& strings) {
    Row row;
    for (int number : {SCsvDateHead, SCsvHourHead, SCsvDemandHead}) {
        row.push_back(CsvField(strings.LangString(number)));
    }
    for (int k = 0; k < KindCount; ++k) {
        row.push_back(CsvField(KindHeader(strings, k)));
    }
    for (int number : {SCsvStoredHead, SCsvProductionHead, SCsvDeviationHead}) {
        row.push_back(CsvField(strings.LangString(number)));
    }
    return row;
}

// The numbers of an hour's row as written in the plain dialect: demand, each kind's output,
// the stored energy, production and the hour's deviation.
std::vector<std::string> HourNumbers(const SimState& state, int h) {
    const auto& rows = state.HourlyPlantOutput;
    std::vector<std::string> numbers{Number(rows[HourlyDemand][h])};
    for (int k = 0; k < KindCount; ++k) {
        numbers.push_back(Number(rows[k][h]));
    }
    const std::optional<double> stored = StoredEnergyAt(state, h);
    numbers.push_back(stored ? Number(1000 * *stored) : std::string());
    numbers.push_back(Number(rows[HourlyProduction][h]));
    numbers.push_back(Number(std::fabs(rows[HourlyDemand][h] - rows[HourlyProduction][h])));
    return numbers;
}

constexpr std::size_t StoredColumn = 1 + KindCount;  ///< among an hour's numbers

Row WithNumbers(Row row, const std::vector<std::string>& numbers, CsvDialect dialect) {
    for (const std::string& number : numbers) {
        row.push_back(InDialect(number, dialect));
    }
    return row;
}

// Each column's total is the sum of the hours above it as written (MW for an hour are MWh);
// the store at the end of an hour has no total.
std::vector<std::string> TotalNumbers(const std::vector<std::vector<std::string>>& hours) {
    std::vector<std::string> totals;
    for (std::size_t column = 0; column <= StoredColumn + 2; ++column) {
        std::vector<std::string> values;
        for (const std::vector<std::string>& hour : hours) {
            values.push_back(hour[column]);
        }
        totals.push_back(column == StoredColumn ? std::string() : ColumnSum(values));
    }
    return totals;
}

}  // namespace

std::string_view CsvDialectName(CsvDialect dialect) {
    return dialect == CsvDialect::Excel ? "excel" : "plain";
}

std::optional<CsvDialect> ParseCsvDialect(std::string_view name) {
    for (CsvDialect dialect : {CsvDialect::Plain, CsvDialect::Excel}) {
        if (name == CsvDialectName(dialect)) {
            return dialect;
        }
    }
    return std::nullopt;
}

CsvDialect DefaultCsvDialect(int languageIndex) {
    return languageIndex == 0 ? CsvDialect::Excel : CsvDialect::Plain;
}

std::optional<double> StoredEnergyAt(const SimState& state, int h) {
    if (state.AvDemand == 0) {
        return std::nullopt;
    }
    const Plant& storage = state.Plants[StorageIndex];
    const double capacity = storage.NoOfUnits * storage.max_reserve;
    const double row = state.HourlyPlantOutput[HourlyStorage][h];
    // The chart row is the store scaled to AvDemand at full; undo the scaling.
    return capacity != 0 ? row * capacity / state.AvDemand : row / state.AvDemand;
}

std::string HourlyCsv(const SimState& state, const StringTable& strings, CsvDialect dialect) {
    std::string csv(dialect == CsvDialect::Excel ? ByteOrderMark : std::string_view());
    csv += Line(Header(strings), dialect);
    const std::string date = IsoDate(state.TodaySolar.Date);
    const int hours = std::min(state.SimMinute / 60, HoursPerDay);
    std::vector<std::vector<std::string>> numbers;
    for (int h = 0; h < hours; ++h) {
        numbers.push_back(HourNumbers(state, h));
        csv += Line(WithNumbers({date, std::to_string(h)}, numbers.back(), dialect), dialect);
    }
    const Row totalsHead{date, CsvField(strings.LangString(SCsvTotalLabel))};
    return csv + Line(WithNumbers(totalsHead, TotalNumbers(numbers), dialect), dialect);
}

}  // namespace powermix
