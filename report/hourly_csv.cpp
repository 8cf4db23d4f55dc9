// The hourly table as CSV, in the plain dialect or the spreadsheet's.
#include "hourly_csv.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "csv_field.h"
#include "plain_text.h"
#include "numbers.h"
#include "report_texts.h"
#include "string_table.h"

namespace powermix {

namespace {

constexpr int ShownDecimals = 3;

using Row = std::vector<std::string>;  ///< fields as written: texts quoted where needed

// The number as a box shows it, without the box's padding. Unlike a text it never needs
// quoting: the decimal comma stands only in the dialect that separates with ";".
std::string Number(double value, CsvDialect dialect) {
    std::string text = FormatShown(value, 0, ShownDecimals);
    if (dialect == CsvDialect::Excel) {
        std::replace(text.begin(), text.end(), '.', ',');
    }
    return text;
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

Row HourRow(const SimState& state, int h, const std::string& date, CsvDialect dialect) {
    const auto& rows = state.HourlyPlantOutput;
    Row row{date, std::to_string(h), Number(rows[HourlyDemand][h], dialect)};
    for (int k = 0; k < KindCount; ++k) {
        row.push_back(Number(rows[k][h], dialect));
    }
    const std::optional<double> stored = StoredEnergyAt(state, h);
    row.push_back(stored ? Number(1000 * *stored, dialect) : std::string());
    row.push_back(Number(rows[HourlyProduction][h], dialect));
    row.push_back(Number(std::fabs(rows[HourlyDemand][h] - rows[HourlyProduction][h]), dialect));
    return row;
}

Row TotalsRow(const SimState& state, const StringTable& strings, const std::string& date,
              CsvDialect dialect) {
    const auto& t = state.RunTotals;
    Row row{date, CsvField(strings.LangString(SCsvTotalLabel)), Number(t[Demand], dialect)};
    for (int k = 0; k < KindCount; ++k) {
        row.push_back(Number(t[k], dialect));
    }
    row.push_back(std::string());  // the store at the end of an hour has no total
    row.push_back(Number(t[Production], dialect));
    row.push_back(Number(t[Deviation], dialect));
    return row;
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
    for (int h = 0; h < hours; ++h) {
        csv += Line(HourRow(state, h, date, dialect), dialect);
    }
    return csv + Line(TotalsRow(state, strings, date, dialect), dialect);
}

}  // namespace powermix
