// The JSON and CSV forms of the records.
#include "report.h"

#include "csv_field.h"
#include "day_figure.h"
#include "numbers.h"
#include "shown_figures.h"
#include "utf8.h"

namespace powermix::jury {

namespace {

// An empty optional becomes JSON null, so the key is still written and a missing figure can be
// told from a 0.
nlohmann::ordered_json Optional(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// The pointer to member lets one loop serve the text, code and field columns.
std::string Joined(const std::vector<Problem>& problems, std::string Problem::*part) {
    std::string joined;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        // An empty part still keeps its separators, so the same position in each of the three
        // cells means the same problem: "a", "", "c" give "a |  | c".
        joined += (i == 0 ? "" : " | ") + problems[i].*part;
    }
    return joined;
}

// The serialisation itself is the check: dump() in its default strict mode throws type_error on a
// malformed byte sequence, and its output is discarded.
bool IsUtf8(const std::string& text) {
    try {
        (void)nlohmann::ordered_json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// The bytes of a name that is no UTF-8, two hexadecimal digits each, so it can be found.
std::string HexBytes(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // The unsigned type matters: as a negative char, a byte above 0x7F would index outside the
    // digits. 0xE1 gives 14 and 1, so "e1".
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The installed capacity as the window shows it: the sum of the units' powers carries
// floating-point residue (6.499999999999999) that no one installed.
double InstalledShown(const Record& r) {
    return AsShown(r.installedGw, CapacityDecimals);
}

// A text cell of the CSV: valid UTF-8, never read as a formula.
std::string TextCell(const std::string& text) {
    return CsvTextField(ValidUtf8(text));
}

nlohmann::ordered_json ProblemsJson(const std::vector<Problem>& problems) {
    // Created as an array explicitly, so that a record without problems gives [] and not null.
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const Problem& p : problems) {
        all.push_back({{"code", p.code}, {"field", p.field}, {"text", p.text}});
    }
    return all;
}

}  // namespace

// ordered_json keeps insertion order, so the order of these assignments is the order of the keys
// in the output. Strings go in with their raw bytes; RecordsJsonText deals with malformed ones
// when it serialises.
nlohmann::ordered_json RecordJson(const Record& r) {
    nlohmann::ordered_json j;
    j["path"] = r.path;
    j["path_bytes"] =
        IsUtf8(r.path) ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(HexBytes(r.path));
    j["id"] = r.id;
    j["format"] = FormatName(r.format);
    j["complete"] = r.complete;
    j["month"] = r.day ? nlohmann::ordered_json(MonthCode(r.day->month)) : nullptr;
    j["date"] = r.day ? nlohmann::ordered_json(IsoDate(r.day->date)) : nullptr;
    nlohmann::ordered_json units = nlohmann::ordered_json::object();
    // Every kind gets its key, also with 0 units, so the object has the same shape in each record.
    for (int k = 0; k < KindCount; ++k) {
        units[std::string(KindNames[k])] = r.units[k];
    }
    j["units"] = units;
    j["installed_gw"] = InstalledShown(r);
    // The CSV heading spells its column names out as literals, so a name changed behind NamesOf
    // reaches the JSON alone.
    const auto name = [](DayFigure figure) { return std::string(NamesOf(figure).json); };
    j[name(DayFigure::Co2)] = Optional(r.co2PerEnergy);
    j[name(DayFigure::Cost)] = Optional(r.unitCost);
    j[name(DayFigure::Deviation)] = Optional(r.relativeDeviation);
    j["export_import"] = Optional(r.exportImport);
    j["verdict"] = VerdictName(r.verdict);
    j["problems"] = ProblemsJson(r.problems);
    j["same_id"] = r.sameId;
    j["rank"] = r.rank ? nlohmann::ordered_json(*r.rank) : nullptr;
    j["internal_fault"] = r.internalFault;
    return j;
}

nlohmann::ordered_json RecordsJson(const std::vector<Record>& records) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const Record& record : records) {
        all.push_back(RecordJson(record));
    }
    return all;
}

std::string RecordsJsonText(const std::vector<Record>& records) {
    // Bytes that are no UTF-8 (a file name, a line of a text file) become U+FFFD; the path's
    // own bytes stand in "path_bytes".
    return RecordsJson(records).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
           "\n";
}

// Going through the JSON library gives the CSV the same digits as the JSON. An infinite or NaN
// value comes out as "null", an absent one as empty text.
std::string FigureText(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(*value).dump() : std::string();
}

void WriteCsv(std::ostream& out, const std::vector<Record>& records) {
    out << "rank,id,path,format,complete,month,date";
    // The heading takes its unit columns from KindNames and the rows take theirs from r.units, so
    // both must keep the same order and length.
    for (std::string_view kind : KindNames) {
        out << ",units_" << kind;
    }
    out << ",installed_gw,co2_per_energy,unit_cost,relative_deviation,export_import,verdict,"
           "problems,problem_codes,problem_fields\n";
    for (const Record& r : records) {
        // A missing rank or day leaves its cells empty but keeps the commas, so later columns stay
        // in place.
        out << (r.rank ? std::to_string(*r.rank) : "") << ',' << TextCell(r.id) << ','
            << TextCell(r.path) << ',' << FormatName(r.format) << ','
            << (r.complete ? "true" : "false") << ',' << (r.day ? MonthCode(r.day->month) : "")
            << ',' << (r.day ? IsoDate(r.day->date) : "");
        for (int units : r.units) {
            out << ',' << units;
        }
        // Problems are joined before TextCell, which thus treats the finished cell as one text.
        out << ',' << FigureText(InstalledShown(r)) << ',' << FigureText(r.co2PerEnergy) << ','
            << FigureText(r.unitCost) << ',' << FigureText(r.relativeDeviation) << ','
            << FigureText(r.exportImport) << ',' << VerdictName(r.verdict) << ','
            << TextCell(Joined(r.problems, &Problem::text)) << ','
            << TextCell(Joined(r.problems, &Problem::code)) << ','
            << TextCell(Joined(r.problems, &Problem::field)) << '\n';
    }
}

std::string DayLabel(const Record& record) {
    return record.day ? IsoDate(record.day->date) : "-";
}

std::string UnitsLabel(const Record& record, const StringTable& strings) {
    std::string label;
    for (int k = 0; k < KindCount; ++k) {
        if (record.units[k] != 0) {
            // The comma depends on the label so far, not on k, because kinds without units are
            // skipped: counts 0, 5, 4 give two entries and one comma.
            label += (label.empty() ? "" : ", ") + strings.LocalKindName(k) + " " +
                     std::to_string(record.units[k]);
        }
    }
    return label.empty() ? "-" : label;
}

}  // namespace powermix::jury
