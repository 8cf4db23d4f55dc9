// The built-in tables come from data/lang and are embedded at build time. The table has its
// own small reader: unlike the configuration files, a key line without "=" still counts (as an
// empty text) and every control character around a line, key or text is dropped.
#include "string_table.h"

#include <charconv>
#include <stdexcept>

#include "lang_data.h"
#include "numbers.h"

namespace powermix {

namespace {

// Reads INI text into sections of keys and texts, and answers lookups by number from them. Load
// stores the entries in the order of the text; LangString then finds the section, has StringKey
// turn the number into a key and walks the entries one by one. Nothing is indexed, so a lookup
// costs time in proportion to the entries before its match.
constexpr int EnglishIndex = 1;
constexpr std::string_view TableSection = "General";

// Zero-padded decimal digits, never through a locale.
std::string Digits(int value, int width) {
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    // A negative value is left unpadded, since the zeros would land in front of its minus sign.
    if (value >= 0 && int(text.size()) < width) {
        text.insert(0, std::size_t(width) - text.size(), '0');
    }
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    return AsciiLower(a) == AsciiLower(b);
}

}  // namespace

const std::array<BuiltinTable, 2>& BuiltinTables() {
    static const std::array<BuiltinTable, 2> tables{{
        {"Magyar", data::Magyar},
        {"English", data::English},
    }};
    return tables;
}

std::string StringKey(int number) {
    if (number < 0 || number > 9999) {
        throw std::out_of_range("text number " + std::to_string(number) + " is outside 0..9999");
    }
    // The last four digits of number + 10000.
    std::string key = "S";
    // 7 becomes 10007, and cutting the first digit leaves "0007". The range check above keeps the
    // sum at five digits.
    key += Digits(number + 10000, 5).substr(1);
    return key;
}

void StringTable::Load(std::string_view text) {
    m_sections.clear();
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimControl(text.substr(0, end));
        // Without a newline the rest must be emptied explicitly: npos + 1 wraps to 0, so substr
        // would return the same text again and the loop would not end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        // A single character cannot be both brackets, so the line has at least two here and size()
        // - 2 cannot wrap.
        if (line.front() == '[' && line.back() == ']') {
            const std::string_view name = line.substr(1, line.size() - 2);
            m_sections.push_back({std::string(TrimControl(name)), {}});
            continue;
        }
        if (m_sections.empty()) {
            continue;
        }
        const std::size_t equals = line.find('=');
        // With no "=", equals is npos and the whole line becomes the key.
        const std::string_view key = line.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
        // Keys and texts are copied into strings, so the table does not depend on the loaded text
        // staying alive.
        m_sections.back().entries.push_back(
            {std::string(TrimControl(key)), std::string(TrimControl(value))});
    }
}

const StringTable::Section* StringTable::FindSection(std::string_view name) const {
    for (const Section& section : m_sections) {
        if (SameName(section.name, name)) {
            return &section;
        }
    }
    return nullptr;
}

std::string StringTable::LangString(int number) const {
    const Section* section = FindSection(TableSection);
    // StringKey throws outside 0..9999; testing the number first makes such a lookup answer
    // NoEntryText instead.
    if (section == nullptr || number < 0 || number > 9999) {
        return std::string(NoEntryText);
    }
    const std::string key = StringKey(number);
    for (const Entry& entry : section->entries) {
        if (SameName(entry.key, key)) {
            return entry.text;
        }
    }
    return std::string(NoEntryText);
}

std::string ShortDate(const CalendarDate& date, int languageIndex) {
    const std::string year = Digits(date.year, 4);
    const std::string month = Digits(date.month, 2);
    const std::string day = Digits(date.day, 2);
    const bool dayFirst = languageIndex == EnglishIndex;
    std::string text = dayFirst ? day : year;
    text.append("-").append(month).append("-").append(dayFirst ? year : day);
    return text;
}

}  // namespace powermix
