// The jury's report as one HTML page: no network, no other file. Each contestant's section holds
// its verdict and problems as text and its hourly rows as compact data that the page's own script
// draws as two SVG charts, in the window's series and colours.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>

#include "numbers.h"
#include "ranking.h"
#include "report.h"
#include "report_html_assets.h"
#include "texts.h"
#include "utf8.h"

namespace powermix::jury {

std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : ValidUtf8(text)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

namespace {

// Text keys of the contestant's section.
constexpr int SectionProblemsText = 990;
constexpr int NoProblemsText = 991;

// One series of a chart: the hourly row it shows, its name's key and its colour (0x00BBGGRR).
struct Series {
    int row;
    int name;
    std::uint32_t colour;
};

// The charts' series in drawing order. Above, the kinds stacked from the bottom in the window's
// list order, in their kind colours. Below, the lines as the window sets them up: production
// magenta, demand yellow, storage white, drawn in this order so that storage lies on top.
// The window keeps these colours in its chart set-up; they are repeated here, not shared, until
// a Qt-free view layer holds them.
constexpr std::array<int, KindCount> UpperKinds = {Nuclear, Coal, Hydro, Wind, Solar, Gas, Reserve};
constexpr std::array<Series, 3> LowerSeries = {{{HourlyProduction, 30, 0xFF00FF},
                                                {HourlyDemand, 29, 0x00FFFF},
                                                {HourlyStorage, 28, 0xFFFFFF}}};

// Sections drawn as soon as the page opens; the others wait until they come near the view.
constexpr int DrawAtOnce = 60;

// 0x00BBGGRR, red in the low byte.
std::string Css(std::uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

// A JSON text that may stand inside a <script> element: no "</script>" can close it early.
std::string ScriptJson(const nlohmann::ordered_json& json) {
    std::string text;
    for (char c : json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) {
        text += c == '<' ? std::string("\\u003c") : std::string(1, c);
    }
    return text;
}

nlohmann::ordered_json SeriesJson(const std::string& name, std::uint32_t colour) {
    return {{"name", name}, {"colour", Css(colour)}};
}

// What the script needs once for every section: the charts' captions, series names and colours.
nlohmann::ordered_json ChartsJson(const StringTable& s) {
    nlohmann::ordered_json upper = {
        {"kind", "upper"}, {"caption", s.LangString(UpperChartText)}, {"stacked", true}};
    upper["series"] = nlohmann::ordered_json::array();
    for (int k : UpperKinds) {
        upper["series"].push_back(SeriesJson(s.LocalKindName(k), KindColours[k]));
    }
    nlohmann::ordered_json lower = {
        {"kind", "lower"}, {"caption", s.LangString(LowerChartText)}, {"stacked", false}};
    lower["series"] = nlohmann::ordered_json::array();
    for (const Series& series : LowerSeries) {
        lower["series"].push_back(SeriesJson(s.LangString(series.name), series.colour));
    }
    return {{"drawAtOnce", DrawAtOnce}, {"charts", {upper, lower}}};
}

// One row of whole MW for the hours simulated, "," between hours; empty when it stays 0.
void AppendRow(std::string& out, const std::array<double, HoursPerDay>& row, int hours) {
    const auto first = row.begin();
    if (std::all_of(first, first + hours, [](double v) { return RoundHalfEven(v) == 0; })) {
        return;
    }
    char digits[24];
    for (int h = 0; h < hours; ++h) {
        if (h > 0) {
            out += ',';
        }
        const auto end = std::to_chars(digits, digits + sizeof digits, RoundHalfEven(row[h])).ptr;
        out.append(digits, end);
    }
}

// "hours;row;row;…" with the rows of the upper chart's series, then the lower chart's.
std::string HourlyData(const Record& r) {
    const int hours = std::clamp(r.hours, 0, HoursPerDay);
    std::string data = std::to_string(hours);
    data.reserve(1024);
    for (int k : UpperKinds) {
        data += ';';
        AppendRow(data, r.hourly[k], hours);
    }
    for (const Series& series : LowerSeries) {
        data += ';';
        AppendRow(data, r.hourly[series.row], hours);
    }
    return data;
}

std::string Anchor(std::size_t index) {
    return "c" + std::to_string(index);
}

// The problems shown at once: a file that fails everything would hide the rows below it.
constexpr std::size_t ProblemsShown = 3;

void ProblemItems(std::ostream& out, const std::vector<Problem>& problems, std::size_t from,
                  std::size_t to) {
    out << "<ul>";
    for (std::size_t i = from; i < to; ++i) {
        out << "<li>" << EscapeHtml(problems[i].text) << "</li>";
    }
    out << "</ul>";
}

// The first problems, the rest folded under "and N more".
void ProblemList(std::ostream& out, const std::vector<Problem>& problems, const StringTable& s) {
    const std::size_t shown = std::min(problems.size(), ProblemsShown);
    ProblemItems(out, problems, 0, shown);
    if (shown < problems.size()) {
        out << "<details><summary>"
            << EscapeHtml(Phrase(s, MoreProblemsText, {std::to_string(problems.size() - shown)}))
            << "</summary>";
        ProblemItems(out, problems, shown, problems.size());
        out << "</details>";
    }
}

// The file's name after an ID that more than one row gives, so that the rows can be told apart.
std::string FileNote(const Record& r, const std::map<std::string, int>& rowsOfId) {
    const auto rows = rowsOfId.find(r.id);
    if (rows == rowsOfId.end() || rows->second < 2) {
        return {};
    }
    const std::size_t slash = r.path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? r.path : r.path.substr(slash + 1);
    return " <small class=\"file\">" + EscapeHtml(name) + "</small>";
}

std::map<std::string, int> RowsOfId(const std::vector<Record>& records) {
    std::map<std::string, int> rows;
    for (const Record& r : records) {
        ++rows[r.id];
    }
    return rows;
}

// The verdict, the rank, the file and the problems, beside the charts.
void Judgement(std::ostream& out, const Record& r, const StringTable& s) {
    out << "<div class=\"judgement\"><p>" << EscapeHtml(s.LangString(VerdictHeadText))
        << ": <span class=\"verdict\">"
        << EscapeHtml(s.LangString(FirstVerdictText + int(r.verdict))) << "</span>";
    if (r.rank) {
        out << " &middot; " << EscapeHtml(s.LangString(RankText)) << ": " << *r.rank;
    }
    out << "</p><p class=\"path\">" << EscapeHtml(r.path) << "</p>";
    if (r.problems.empty()) {
        out << "<p class=\"fine\">" << EscapeHtml(s.LangString(NoProblemsText)) << "</p>";
    } else {
        // All of them here: the table beside the ranking shows the first ones.
        out << "<h3>" << EscapeHtml(s.LangString(SectionProblemsText)) << "</h3>";
        ProblemItems(out, r.problems, 0, r.problems.size());
    }
    out << "</div>";
}

void Section(std::ostream& out, const Record& r, std::size_t index, const StringTable& s,
             const std::string& fileNote) {
    out << "<section class=\"contestant " << VerdictName(r.verdict) << "\" id=\"" << Anchor(index)
        << "\" data-id=\"" << EscapeHtml(r.id) << "\"><h2>" << EscapeHtml(r.id) << fileNote
        << " &middot; " << EscapeHtml(DayLabel(r)) << "</h2><div class=\"body\">";
    if (r.verdict != Verdict::Unreadable) {
        out << "<div class=\"charts\" data-h=\"" << HourlyData(r) << "\"></div>";
    }
    Judgement(out, r, s);
    out << "</div></section>\n";
}

// A cell with the value the sorting compares: numbers as numbers, none (and a figure that
// overflowed) after every number; the figure shown as the ranking reads it.
std::string NumberCell(const Record& r, SortKey key, const StringTable& s) {
    const std::string shown = EscapeHtml(ShownFigure(r, key, s));
    const std::string value = ShownNumber(r, key) ? shown : std::string();
    return "<td class=\"num\" data-v=\"" + value + "\">" + shown + "</td>";
}

std::string RankCell(const std::optional<int>& rank) {
    if (!rank) {
        return "<td class=\"num\" data-v=\"\">-</td>";
    }
    return "<td class=\"num\" data-v=\"" + std::to_string(*rank) + "\">" + std::to_string(*rank) +
           "</td>";
}

void Table(std::ostream& out, const std::vector<Record>& records, const StringTable& s,
           const std::map<std::string, int>& rowsOfId) {
    out << "<table id=\"ranking\"><thead><tr>";
    const std::array<std::pair<int, bool>, 10> heads = {{{RankText, true},
                                                         {IdText, false},
                                                         {DayText, false},
                                                         {UnitsHeadText, false},
                                                         {DeviationHeadText, true},
                                                         {Co2HeadText, true},
                                                         {CostHeadText, true},
                                                         {ExportHeadText, true},
                                                         {VerdictHeadText, false},
                                                         {NotRankedHeadText, false}}};
    for (const auto& [key, numeric] : heads) {
        out << "<th data-type=\"" << (numeric ? "num" : "text") << "\">"
            << EscapeHtml(s.LangString(key)) << "</th>";
    }
    out << "</tr></thead><tbody>\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        out << "<tr class=\"" << VerdictName(r.verdict) << "\">" << RankCell(r.rank)
            << "<td class=\"id\"><a href=\"#" << Anchor(i) << "\">" << EscapeHtml(r.id) << "</a>"
            << FileNote(r, rowsOfId) << "</td><td class=\"day\">" << EscapeHtml(DayLabel(r))
            << "</td><td>" << EscapeHtml(UnitsLabel(r, s)) << "</td>"
            << NumberCell(r, SortKey::Deviation, s) << NumberCell(r, SortKey::Co2, s)
            << NumberCell(r, SortKey::Cost, s) << NumberCell(r, SortKey::Export, s) << "<td>"
            << EscapeHtml(s.LangString(FirstVerdictText + int(r.verdict)))
            << "</td><td class=\"why\">";
        // Why a file is not ranked stands beside it, where the jury reads its row.
        if (!r.rank) {
            ProblemList(out, r.problems, s);
        }
        out << "</td></tr>\n";
    }
    out << "</tbody></table>\n";
}

// How the ranking is made, in the report's language, for the reader of a printed page.
void RuleParagraph(std::ostream& out, const StringTable& s, const std::vector<SortKey>& keys) {
    std::string names;
    for (SortKey key : keys) {
        names += (names.empty() ? "" : ", ") + s.LangString(HeadTextOf(key));
    }
    out << "<p class=\"rule\">" << EscapeHtml(Phrase(s, RankingRuleText, {names})) << ' '
        << EscapeHtml(s.LangString(ReplayedFiguresRuleText)) << "</p>\n";
}

// The files that give the same ID, each group under its ID: none is ranked until the jury
// removes the extra ones.
void Duplicates(std::ostream& out, const std::vector<Record>& records, const StringTable& s) {
    std::map<std::string, std::vector<const Record*>> byId;
    for (const Record& r : records) {
        if (!r.sameId.empty()) {
            byId[r.id].push_back(&r);
        }
    }
    if (byId.empty()) {
        return;
    }
    out << "<section id=\"duplicates\"><h2>" << EscapeHtml(s.LangString(DuplicatesHeadText))
        << "</h2>";
    for (const auto& [id, files] : byId) {
        out << "<div class=\"file\" data-id=\"" << EscapeHtml(id) << "\"><h3>" << EscapeHtml(id)
            << "</h3><ul>";
        for (const Record* r : files) {
            out << "<li>" << EscapeHtml(r->path) << " &middot; "
                << EscapeHtml(s.LangString(FirstVerdictText + int(r->verdict))) << "</li>";
        }
        out << "</ul></div>\n";
    }
    out << "</section>\n";
}

}  // namespace

void WriteHtml(std::ostream& out, const std::vector<Record>& records, const StringTable& s,
               int languageIndex, const std::vector<SortKey>& keys) {
    out << "<!DOCTYPE html>\n<html lang=\"" << (languageIndex == 1 ? "en" : "hu")
        << "\"><head><meta charset=\"utf-8\"><title>" << EscapeHtml(s.LangString(ReportTitleText))
        << "</title><style>" << ReportStyle << "</style></head><body>\n<h1>"
        << EscapeHtml(s.LangString(ReportTitleText)) << "</h1><p class=\"hint\">" << records.size()
        << ' ' << EscapeHtml(s.LangString(FilesText)) << ". "
        << EscapeHtml(s.LangString(SortHintText)) << "</p>\n";
    RuleParagraph(out, s, keys);
    const std::map<std::string, int> rowsOfId = RowsOfId(records);
    Table(out, records, s, rowsOfId);
    Duplicates(out, records, s);
    for (std::size_t i = 0; i < records.size(); ++i) {
        Section(out, records[i], i, s, FileNote(records[i], rowsOfId));
    }
    out << "<script>var PM=" << ScriptJson(ChartsJson(s)) << ";" << ReportScript
        << "</script>\n</body></html>\n";
}

}  // namespace powermix::jury
