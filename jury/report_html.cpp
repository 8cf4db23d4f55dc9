// The jury's report as one HTML page: no network, no other file; charts as inline SVG.
#include "report.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "numbers.h"
#include "texts.h"

namespace powermix::jury {

namespace {

// The series of the window's two charts: the kinds stacked above, in the window's order;
// storage, demand and production below, in the window's colours.
constexpr std::array<int, KindCount> UpperKinds = {Nuclear, Coal, Hydro, Wind, Solar, Gas, Reserve};
constexpr std::array<int, 3> LowerRows = {HourlyStorage, HourlyDemand, HourlyProduction};
constexpr std::array<std::uint32_t, 3> LowerColours = {0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr std::array<int, 3> LowerNames = {28, 29, 30};

constexpr int ChartWidth = 480;
constexpr int ChartHeight = 200;
constexpr int Left = 52;   // room for the scale's labels
constexpr int Right = 12;  // room for the last hour's label
constexpr int Top = 8;
constexpr int Bottom = 22;

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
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

// 0x00BBGGRR, red in the low byte.
std::string Css(std::uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

std::string Px(double value) {
    return FormatFixed(value, 0, 1);
}

struct Frame {
    double top = 1;  // MW at the top of the plot
    int hours = 24;
    double X(int hour) const {
        return Left + hour * double(ChartWidth - Left - Right) / HoursPerDay;
    }
    double Y(double mw) const {
        const double inner = ChartHeight - Top - Bottom;
        return Top + inner - std::clamp(mw / top, 0.0, 1.0) * inner;
    }
};

void Axes(std::ostream& out, const Frame& f) {
    for (int step = 0; step <= 4; ++step) {
        const double mw = f.top * step / 4;
        out << "<line x1=\"" << Left << "\" x2=\"" << ChartWidth - Right << "\" y1=\""
            << Px(f.Y(mw)) << "\" y2=\"" << Px(f.Y(mw)) << "\" class=\"grid\"/>"
            << "<text x=\"" << Left - 4 << "\" y=\"" << Px(f.Y(mw) + 4) << "\" text-anchor=\"end\">"
            << FormatFixed(mw, 0, 0) << "</text>";
    }
    for (int hour = 0; hour <= HoursPerDay; hour += 6) {
        out << "<text x=\"" << Px(f.X(hour)) << "\" y=\"" << ChartHeight - 6
            << "\" text-anchor=\"middle\">" << hour << "</text>";
    }
}

// The chart's frame: the plot area, the grid and the scales.
void OpenChart(std::ostream& out, const char* kind, const Frame& f) {
    out << "<svg class=\"chart\" data-chart=\"" << kind << "\" viewBox=\"0 0 " << ChartWidth << ' '
        << ChartHeight << "\" width=\"" << ChartWidth << "\" height=\"" << ChartHeight
        << "\" role=\"img\">";
    out << "<rect x=\"" << Left << "\" y=\"" << Top << "\" width=\"" << ChartWidth - Left - Right
        << "\" height=\"" << ChartHeight - Top - Bottom << "\" class=\"plot\"/>";
    Axes(out, f);
}

double RoundedTop(double value) {
    return value <= 0 ? 1000 : std::ceil(value / 1000) * 1000;
}

void UpperChart(std::ostream& out, const Record& r) {
    double highest = 0;
    for (int h = 0; h < r.hours; ++h) {
        double sum = 0;
        for (int k : UpperKinds) {
            sum += std::max(0.0, r.hourly[k][h]);  // negative outputs add nothing to the stack
        }
        highest = std::max(highest, sum);
    }
    const Frame f{RoundedTop(highest), r.hours};
    OpenChart(out, "upper", f);
    for (int h = 0; h < r.hours; ++h) {
        double level = 0;
        for (int k : UpperKinds) {
            const double value = std::max(0.0, r.hourly[k][h]);
            if (value > 0) {
                out << "<rect x=\"" << Px(f.X(h)) << "\" y=\"" << Px(f.Y(level + value))
                    << "\" width=\"" << Px(f.X(h + 1) - f.X(h)) << "\" height=\""
                    << Px(f.Y(level) - f.Y(level + value)) << "\" fill=\"" << Css(KindColours[k])
                    << "\"/>";
            }
            level += value;
        }
    }
    out << "</svg>";
}

void LowerChart(std::ostream& out, const Record& r) {
    double highest = 0;
    for (int row : LowerRows) {
        for (int h = 0; h < r.hours; ++h) {
            highest = std::max(highest, r.hourly[row][h]);
        }
    }
    const Frame f{RoundedTop(highest), r.hours};
    OpenChart(out, "lower", f);
    for (std::size_t s = 0; s < LowerRows.size(); ++s) {
        out << "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" << Css(LowerColours[s])
            << "\" points=\"";
        for (int h = 0; h < r.hours; ++h) {
            // Each hour's value in the middle of its column.
            out << Px((f.X(h) + f.X(h + 1)) / 2) << ',' << Px(f.Y(r.hourly[LowerRows[s]][h]))
                << ' ';
        }
        out << "\"/>";
    }
    out << "</svg>";
}

void Legend(std::ostream& out, const std::vector<std::pair<std::string, std::uint32_t>>& items) {
    out << "<div class=\"legend\">";
    for (const auto& [name, colour] : items) {
        out << "<span><i style=\"background:" << Css(colour) << "\"></i>" << Escape(name)
            << "</span>";
    }
    out << "</div>";
}

void Charts(std::ostream& out, const Record& r, const StringTable& s) {
    out << "<section class=\"contestant\" data-id=\"" << Escape(r.id) << "\"><h2>" << Escape(r.id)
        << " &middot; " << Escape(DayLabel(r)) << " &middot; "
        << Escape(s.LangString(FirstVerdictText + int(r.verdict))) << "</h2><div class=\"pair\">";
    out << "<figure><figcaption>" << Escape(s.LangString(UpperChartText)) << "</figcaption>";
    UpperChart(out, r);
    std::vector<std::pair<std::string, std::uint32_t>> upper;
    for (int k : UpperKinds) {
        upper.emplace_back(s.LocalKindName(k), KindColours[k]);
    }
    Legend(out, upper);
    out << "</figure><figure><figcaption>" << Escape(s.LangString(LowerChartText))
        << "</figcaption>";
    LowerChart(out, r);
    std::vector<std::pair<std::string, std::uint32_t>> lower;
    for (std::size_t i = 0; i < LowerRows.size(); ++i) {
        lower.emplace_back(s.LangString(LowerNames[i]), LowerColours[i]);
    }
    Legend(out, lower);
    out << "</figure></div></section>\n";
}

// A cell with the value the sorting compares: numbers as numbers, none after every number.
std::string NumberCell(const std::optional<double>& value) {
    if (!value) {
        return "<td class=\"num\" data-v=\"\">-</td>";
    }
    return "<td class=\"num\" data-v=\"" + FigureText(value) + "\">" + FormatFixed(*value, 0, 3) +
           "</td>";
}

std::string RankCell(const std::optional<int>& rank) {
    if (!rank) {
        return "<td class=\"num\" data-v=\"\">-</td>";
    }
    return "<td class=\"num\" data-v=\"" + std::to_string(*rank) + "\">" + std::to_string(*rank) +
           "</td>";
}

void Table(std::ostream& out, const std::vector<Record>& records, const StringTable& s) {
    out << "<table id=\"ranking\"><thead><tr>";
    const std::array<std::pair<int, bool>, 9> heads = {{{RankText, true},
                                                        {IdText, false},
                                                        {DayText, false},
                                                        {UnitsHeadText, false},
                                                        {DeviationHeadText, true},
                                                        {Co2HeadText, true},
                                                        {CostHeadText, true},
                                                        {ExportHeadText, true},
                                                        {VerdictHeadText, false}}};
    for (const auto& [key, numeric] : heads) {
        out << "<th data-type=\"" << (numeric ? "num" : "text") << "\">"
            << Escape(s.LangString(key)) << "</th>";
    }
    out << "</tr></thead><tbody>\n";
    for (const Record& r : records) {
        out << "<tr class=\"" << VerdictName(r.verdict) << "\">" << RankCell(r.rank) << "<td>"
            << Escape(r.id) << "</td><td>" << Escape(DayLabel(r)) << "</td><td>"
            << Escape(UnitsLabel(r, s)) << "</td>" << NumberCell(r.relativeDeviation)
            << NumberCell(r.co2PerEnergy) << NumberCell(r.unitCost) << NumberCell(r.exportImport)
            << "<td>" << Escape(s.LangString(FirstVerdictText + int(r.verdict))) << "</td></tr>\n";
    }
    out << "</tbody></table>\n";
}

void Problems(std::ostream& out, const std::vector<Record>& records, const StringTable& s) {
    out << "<section id=\"problems\"><h2>" << Escape(s.LangString(ProblemsHeadText)) << "</h2>";
    for (const Record& r : records) {
        if (r.rank) {
            continue;
        }
        out << "<div class=\"file\" data-id=\"" << Escape(r.id) << "\"><h3>" << Escape(r.id)
            << " <small>" << Escape(r.path) << "</small></h3><ul>";
        for (const std::string& problem : r.problems) {
            out << "<li>" << Escape(problem) << "</li>";
        }
        out << "</ul></div>\n";
    }
    out << "</section>\n";
}

constexpr const char* Style =
    R"(body{font-family:"Liberation Sans",Arial,sans-serif;margin:24px;color:#111;background:#fff}
h1{font-size:22px}h2{font-size:16px;margin:18px 0 6px}h3{font-size:14px;margin:8px 0 2px}
table{border-collapse:collapse;font-size:13px}th,td{border:1px solid #bbb;padding:3px 8px}
th{background:#008080;color:#fff;cursor:pointer;user-select:none}th.asc:after{content:" \25B2"}th.desc:after{content:" \25BC"}
td.num{text-align:right;font-variant-numeric:tabular-nums}
tr.inconsistent td,tr.unreadable td{color:#a00}tr:nth-child(even){background:#f2f2f2}
.pair{display:flex;flex-wrap:wrap;gap:16px}figure{margin:0}figcaption{font-size:12px;margin-bottom:2px}
svg.chart{background:#000;font-size:10px}svg.chart text{fill:#ddd}.plot{fill:#000}.grid{stroke:#444;stroke-width:1}
.legend{font-size:11px;display:flex;flex-wrap:wrap;gap:8px;max-width:480px}.legend i{display:inline-block;width:10px;height:10px;margin-right:3px;border:1px solid #777}
small{color:#666;font-weight:normal}.hint{font-size:12px;color:#555})";

constexpr const char* Script = R"(document.querySelectorAll('#ranking th').forEach(function(th,col){
th.addEventListener('click',function(){var body=th.closest('table').tBodies[0];
var up=!th.classList.contains('asc');th.parentNode.querySelectorAll('th').forEach(function(h){h.classList.remove('asc','desc');});
th.classList.add(up?'asc':'desc');var num=th.dataset.type==='num';
var rows=Array.prototype.slice.call(body.rows);rows.sort(function(a,b){var x=a.cells[col],y=b.cells[col];
if(num){var p=x.dataset.v,q=y.dataset.v;if(p===''&&q==='')return 0;if(p==='')return 1;if(q==='')return -1;return up?p-q:q-p;}
var s=x.textContent.localeCompare(y.textContent);return up?s:-s;});rows.forEach(function(r){body.appendChild(r);});});});)";

}  // namespace

void WriteHtml(std::ostream& out, const std::vector<Record>& records, const StringTable& s,
               int languageIndex) {
    out << "<!DOCTYPE html>\n<html lang=\"" << (languageIndex == 1 ? "en" : "hu")
        << "\"><head><meta charset=\"utf-8\"><title>" << Escape(s.LangString(ReportTitleText))
        << "</title><style>" << Style << "</style></head><body>\n<h1>"
        << Escape(s.LangString(ReportTitleText)) << "</h1><p class=\"hint\">" << records.size()
        << ' ' << Escape(s.LangString(FilesText)) << ". " << Escape(s.LangString(SortHintText))
        << "</p>\n";
    Table(out, records, s);
    for (const Record& r : records) {
        if (r.verdict != Verdict::Unreadable) {
            Charts(out, r, s);
        }
    }
    Problems(out, records, s);
    out << "<script>" << Script << "</script>\n</body></html>\n";
}

}  // namespace powermix::jury
