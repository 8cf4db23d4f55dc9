// Number lists of the results text file.
#include "number_list.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "numbers.h"

namespace powermix {
namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// Moves `at` past a run of digits; tells whether there was at least one.
bool SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at > start;
}

/// True when `text` (blanks already removed) has the shape of a number.
bool HasNumberShape(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    bool digits = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits = SkipDigits(text, at) || digits;
    }
    if (!digits)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!SkipDigits(text, at))
            return false;
    }
    return at == text.size();
}

}  // namespace

std::optional<double> ParseListNumber(std::string_view field) {
    std::size_t start = 0;
    while (start < field.size() && field[start] == ' ')
        ++start;
    std::string_view text = field.substr(start);
    if (!HasNumberShape(text))
        return std::nullopt;
    // The shape is the strict reader's; it reads no locale: the point is always ".".
    return ParseReal(text);
}

bool ParseNumberList(std::string_view line, char separator, std::vector<double>& parsedNumbers) {
    parsedNumbers.clear();
    if (line.find(separator) == std::string_view::npos) {
        const std::optional<double> value = ParseListNumber(line);
        if (!value)
            return false;
        parsedNumbers.push_back(*value);
        return true;
    }
    std::size_t fields = 1;
    for (char c : line)
        fields += c == separator ? 1 : 0;
    parsedNumbers.assign(fields, 0.0);
    std::size_t start = 0;
    for (std::size_t k = 0; k < fields; ++k) {
        const std::size_t end = std::min(line.find(separator, start), line.size());
        const std::optional<double> value = ParseListNumber(line.substr(start, end - start));
        if (!value)
            return false;
        parsedNumbers[k] = *value;
        start = end + 1;
    }
    return true;
}

}  // namespace powermix
