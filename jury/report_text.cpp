// The ranking as an aligned table for a terminal.
#include "report.h"

#include <algorithm>

#include "ranking.h"
#include "text_width.h"
#include "texts.h"
#include "utf8.h"

namespace powermix::jury {

namespace {

using Row = std::vector<std::string>;

// Builds the ranking's cells as strings, heading row first, and prints them in columns. WriteTable
// makes nine cells for the heading and for each record; Print measures every row before it writes
// the first, so that all of them share one set of widths. The column order ties the two together,
// because Print chooses the alignment by column number. The problems of unranked records follow
// below the table.
void Print(std::ostream& out, const std::vector<Row>& rows) {
    std::vector<std::size_t> widths;
    for (const Row& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], TextWidth(row[c]));
        }
    }
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The first pass took the maximum with the same TextWidth, so this unsigned
            // subtraction cannot drop below zero and wrap.
            const std::string pad(widths[c] - TextWidth(row[c]), ' ');
            // Texts to the left, figures to the right.
            line += (c == 1 || c == 2 || c == 3 || c == 8) ? row[c] + pad : pad + row[c];
            line += c + 1 < row.size() ? "  " : "";
        }
        // Column 8 is padded on its right, which would leave blanks at the end of the line.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        out << line << '\n';
    }
}

}  // namespace

void WriteTable(std::ostream& out, const std::vector<Record>& records, const StringTable& strings) {
    std::vector<Row> rows;
    Row heading;
    for (int key : {RankText, IdText, DayText, UnitsHeadText, DeviationHeadText, Co2HeadText,
                    CostHeadText, ExportHeadText, VerdictHeadText}) {
        heading.push_back(strings.LangString(key));
    }
    rows.push_back(heading);
    for (const Record& r : records) {
        rows.push_back({r.rank ? std::to_string(*r.rank) : "-", ValidUtf8(r.id), DayLabel(r),
                        UnitsLabel(r, strings), ShownFigure(r, SortKey::Deviation, strings),
                        ShownFigure(r, SortKey::Co2, strings),
                        ShownFigure(r, SortKey::Cost, strings),
                        ShownFigure(r, SortKey::Export, strings),
                        strings.LangString(FirstVerdictText + int(r.verdict))});
    }
    Print(out, rows);
    bool headed = false;
    for (const Record& r : records) {
        // A ranked record is passed over here even if it has problems.
        if (r.rank || r.problems.empty()) {
            continue;
        }
        // The heading waits for the first record that qualifies, so a ranking without such records
        // ends after the table.
        if (!headed) {
            out << '\n' << strings.LangString(ProblemsHeadText) << '\n';
            headed = true;
        }
        out << ValidUtf8(r.path) << '\n';
        for (const Problem& problem : r.problems) {
            out << "  " << ValidUtf8(problem.text) << '\n';
        }
    }
}

}  // namespace powermix::jury
