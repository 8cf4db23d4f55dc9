// The printable sheet of slips: plain HTML that any browser prints, cut lines between slips.
#include "contestant_sheet.h"

#include "report.h"

namespace powermix::server {

// Writes one complete HTML page, its style in the head, with a slip for each pair in the order
// given. The name, the IDs and the codes go through jury::EscapeHtml before they reach the markup.
// An empty list still gives a whole page, without slips.
void WriteContestantSheet(std::ostream& out, const std::string& competitionName,
                          const std::vector<std::pair<std::string, std::string>>& idAndCode) {
    // Escaped once for both uses, the title and each slip's heading; an empty name is replaced so
    // that neither is blank.
    const std::string name =
        jury::EscapeHtml(competitionName.empty() ? "powermix" : competitionName);
    out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" << name
        << "</title>\n<style>body{font-family:sans-serif;margin:1cm}"
           ".slip{border-bottom:1px dashed #888;padding:0.6cm 0;break-inside:avoid}"
           ".code{font-family:monospace;font-size:1.6em;letter-spacing:0.1em}"
           "dt{font-weight:bold;float:left;width:4em}dd{margin:0 0 0.3em 4em}</style>"
           "</head><body>\n";
    for (const auto& [id, code] : idAndCode) {
        out << "<div class=\"slip\"><h2>" << name << "</h2><dl><dt>ID</dt><dd class=\"code\">"
            << jury::EscapeHtml(id) << "</dd><dt>Code</dt><dd class=\"code\">"
            << jury::EscapeHtml(code) << "</dd></dl></div>\n";
    }
    out << "</body></html>\n";
}

}  // namespace powermix::server
