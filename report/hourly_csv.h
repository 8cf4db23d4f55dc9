// The day's hourly table as CSV: what the window's export and the page's download write and
// powermix-cli run --csv prints, so all three give the same bytes for the same day and dialect.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state.h"

namespace powermix {

class StringTable;

/// How the fields and numbers of the CSV are written.
enum class CsvDialect {
    Plain,  ///< "," between fields, "." as the decimal point, no byte-order mark
    Excel,  ///< ";" between fields, "," as the decimal point, a UTF-8 byte-order mark first:
            ///< what a spreadsheet set up for Hungarian opens column by column
};

/// The dialect's name on the command line: "plain" or "excel".
std::string_view CsvDialectName(CsvDialect dialect);
/// The dialect of a name given on the command line; nothing for any other text.
std::optional<CsvDialect> ParseCsvDialect(std::string_view name);
/// The dialect an export offers first in a language (0 Magyar, 1 English): the spreadsheet's
/// for Hungarian, which writes decimals with a comma, the plain one otherwise.
CsvDialect DefaultCsvDialect(int languageIndex);

/// The storage plant's stored energy at the end of hour h (GWh), worked back from the chart
/// row; nothing when AvDemand is 0.
std::optional<double> StoredEnergyAt(const SimState& state, int h);

/// The whole file: one row per hour simulated (date, hour, demand, each kind's output, stored
/// energy, production, the hour's deviation; MW, stored energy in MWh), then the totals row
/// (MWh, labelled so). Headers come from `strings`; every number is rounded to three decimals
/// as the boxes show them (never an exponent, never "-0.000"); each row ends with a line feed.
std::string HourlyCsv(const SimState& state, const StringTable& strings, CsvDialect dialect);

}  // namespace powermix
