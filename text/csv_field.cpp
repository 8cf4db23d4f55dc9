// Quoting a CSV field where it needs it.
#include "csv_field.h"

namespace powermix {

namespace {

// Makes one CSV field of a text: CsvTextField handles first characters that could start a formula
// and leaves the rest to CsvField, which quotes only where needed.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

}  // namespace

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",;\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    return Quoted(text);
}

std::string CsvTextField(std::string_view text) {
    if (!text.empty() &&
        std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        // Quoted directly, since CsvField would leave '-2-3 without quotes.
        return Quoted("'" + std::string(text));
    }
    return CsvField(text);
}

}  // namespace powermix
