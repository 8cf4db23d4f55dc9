// The jury's outputs: JSON, CSV, an aligned table and a self-contained HTML page.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "ranking.h"
#include "record.h"
#include "string_table.h"

namespace powermix::jury {

/// One record with the fixed key names; every figure in its shortest round-trip form.
nlohmann::ordered_json RecordJson(const Record& record);
/// All records, in their order, as one JSON array.
nlohmann::ordered_json RecordsJson(const std::vector<Record>& records);
/// RecordsJson as text, always valid UTF-8: bytes that are no UTF-8 are replaced by U+FFFD,
/// and a path that is no UTF-8 keeps its bytes in hexadecimal in "path_bytes".
std::string RecordsJsonText(const std::vector<Record>& records);

/// A figure as the JSON writes it (round trip to the last bit), empty for none.
std::string FigureText(const std::optional<double>& value);

/// One line per record under a heading line; the problems' texts, codes and fields each
/// joined by " | " in the same order. Always valid UTF-8; a text cell that a spreadsheet would
/// take for a formula is written as text (CsvTextField). The installed capacity as shown.
void WriteCsv(std::ostream& out, const std::vector<Record>& records);

/// The ranking aligned for reading, then the problems of the files not ranked; valid UTF-8.
void WriteTable(std::ostream& out, const std::vector<Record>& records, const StringTable& strings);

/// One page that needs nothing else: how the ranking by `keys` is made, the sortable table with
/// why each file not ranked is not (its first three problems, the rest folded), the files that
/// share an ID, a section per file with its verdict and problems beside its two charts (drawn as
/// SVG by the page's script from compact hourly data). Rows of one ID carry their file names.
/// Always valid UTF-8. `languageIndex` 0 Hungarian, 1 English.
void WriteHtml(std::ostream& out, const std::vector<Record>& records, const StringTable& strings,
               int languageIndex, const std::vector<SortKey>& keys = DefaultSortKeys());

/// Text made safe inside HTML elements and double-quoted attributes, and valid UTF-8.
std::string EscapeHtml(const std::string& text);

/// The day of a record as the table shows it: "2010-08-11" or "-".
std::string DayLabel(const Record& record);
/// The units built, "Coal 5, Gas 4", in the table's language.
std::string UnitsLabel(const Record& record, const StringTable& strings);

}  // namespace powermix::jury
