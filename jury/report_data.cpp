// The JSON and CSV forms of the records.
#include "report.h"

#include "numbers.h"

namespace powermix::jury {

namespace {

nlohmann::ordered_json Optional(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += (joined.empty() ? "" : " | ") + text;
    }
    return joined;
}

}  // namespace

nlohmann::ordered_json RecordJson(const Record& r) {
    nlohmann::ordered_json j;
    j["path"] = r.path;
    j["id"] = r.id;
    j["format"] = FormatName(r.format);
    j["complete"] = r.complete;
    j["month"] = r.day ? nlohmann::ordered_json(MonthName(r.day->month)) : nullptr;
    j["date"] = r.day ? nlohmann::ordered_json(IsoDate(r.day->date)) : nullptr;
    nlohmann::ordered_json units = nlohmann::ordered_json::object();
    for (int k = 0; k < KindCount; ++k) {
        units[std::string(KindNames[k])] = r.units[k];
    }
    j["units"] = units;
    j["installed_gw"] = r.installedGw;
    j["co2_per_energy"] = Optional(r.co2PerEnergy);
    j["unit_cost"] = Optional(r.unitCost);
    j["relative_deviation"] = Optional(r.relativeDeviation);
    j["export_import"] = Optional(r.exportImport);
    j["verdict"] = VerdictName(r.verdict);
    j["problems"] = r.problems;
    j["rank"] = r.rank ? nlohmann::ordered_json(*r.rank) : nullptr;
    return j;
}

nlohmann::ordered_json RecordsJson(const std::vector<Record>& records) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const Record& record : records) {
        all.push_back(RecordJson(record));
    }
    return all;
}

std::string FigureText(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(*value).dump() : std::string();
}

void WriteCsv(std::ostream& out, const std::vector<Record>& records) {
    out << "rank,id,path,format,complete,month,date";
    for (std::string_view kind : KindNames) {
        out << ",units_" << kind;
    }
    out << ",installed_gw,co2_per_energy,unit_cost,relative_deviation,export_import,verdict,"
           "problems\n";
    for (const Record& r : records) {
        out << (r.rank ? std::to_string(*r.rank) : "") << ',' << CsvField(r.id) << ','
            << CsvField(r.path) << ',' << FormatName(r.format) << ','
            << (r.complete ? "true" : "false") << ',' << (r.day ? MonthName(r.day->month) : "")
            << ',' << (r.day ? IsoDate(r.day->date) : "");
        for (int units : r.units) {
            out << ',' << units;
        }
        out << ',' << FigureText(r.installedGw) << ',' << FigureText(r.co2PerEnergy) << ','
            << FigureText(r.unitCost) << ',' << FigureText(r.relativeDeviation) << ','
            << FigureText(r.exportImport) << ',' << VerdictName(r.verdict) << ','
            << CsvField(Joined(r.problems)) << '\n';
    }
}

std::string DayLabel(const Record& record) {
    return record.day ? IsoDate(record.day->date) : "-";
}

std::string UnitsLabel(const Record& record, const StringTable& strings) {
    std::string label;
    for (int k = 0; k < KindCount; ++k) {
        if (record.units[k] != 0) {
            label += (label.empty() ? "" : ", ") + strings.LocalKindName(k) + " " +
                     std::to_string(record.units[k]);
        }
    }
    return label.empty() ? "-" : label;
}

}  // namespace powermix::jury
