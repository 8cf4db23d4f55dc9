// Shared by the harnesses that reach the views: the promises every shown figure and written
// file keeps, whatever set-up or saved day they come from.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "day_view.h"
#include "fuzz_state.h"
#include "hourly_csv.h"
#include "stat_view.h"
#include "string_table.h"
#include "summary_view.h"

namespace powermix::fuzz {

/// The built-in string table of a language (0 Magyar, 1 English).
inline const StringTable& Strings(int language) {
    static const StringTable* tables = [] {
        auto* loaded = new StringTable[2];
        for (int i = 0; i < 2; ++i)
            loaded[i].Load(BuiltinTables().at(std::size_t(i)).text);
        return loaded;
    }();
    return tables[language == 0 ? 0 : 1];
}

/// A text that shows figures never shows "inf" or "nan" for one.
inline void RequireNoNonFigure(std::string_view text) {
    for (std::string_view bad : {"inf", "nan", "INF", "NAN"})
        Require(text.find(bad) == std::string_view::npos);
}

/// The fields of one CSV line, quotes honoured.
inline std::size_t FieldCount(std::string_view line, char separator) {
    std::size_t fields = 1;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == separator && !quoted)
            ++fields;
    }
    return fields;
}

/// Every line of the hourly CSV has the header's field count, and no field is "inf" or "nan".
inline void RequireSoundHourlyCsv(const SimState& state) {
    for (CsvDialect dialect : {CsvDialect::Plain, CsvDialect::Excel}) {
        const char separator = dialect == CsvDialect::Excel ? ';' : ',';
        std::istringstream lines(HourlyCsv(state, Strings(1), dialect));
        std::string line;
        std::optional<std::size_t> fields;
        bool header = true;
        while (std::getline(lines, line)) {
            const std::size_t count = FieldCount(line, separator);
            Require(!fields || *fields == count);
            fields = count;
            if (!header)
                RequireNoNonFigure(line.substr(line.find(separator) + 1));
            header = false;
        }
    }
}

/// The window's boxes, the statistics, the CLI's table and JSON, and the CSV of a state.
inline void RequireSoundDayViews(const SimState& state) {
    const view::SummaryFigures summary = view::SummaryView(state);
    for (const std::string* text :
         {&summary.installedCapacity, &summary.storageFillText, &summary.storageCapacity,
          &summary.co2PerEnergy, &summary.unitCost, &summary.deviation, &summary.relativeDeviation})
        RequireNoNonFigure(*text);
    Require(summary.storageFill >= 0 && summary.storageFill <= summary.storageFrame);
    if (const std::optional<view::StatBoxes> boxes = view::StatView(state))
        for (const auto& [box, text] : *boxes)
            RequireNoNonFigure(text);
    std::ostringstream table;
    view::WriteDayTable(table, state);
    RequireNoNonFigure(table.str());
    RequireSoundHourlyCsv(state);
    // Plant names come from the files and may hold any bytes: the CLI's JSON replaces what is
    // not UTF-8, and figures that are not finite are null.
    const std::string json =
        view::DayJson(state).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Require(json.find("NaN") == std::string::npos);
}

}  // namespace powermix::fuzz
