// Messages of loading and saving from the string tables.
#include "messages.h"

#include <cstdio>

#include "plant.h"
#include "string_table.h"

namespace powermix {
namespace {

// Turns a text number and its parts into a finished sentence, with the pattern taken from the
// caller's string table. FormatMessage does the filling; ConfigErrorText picks the message for a
// configuration error and nests one filled message in another where the reason is a sentence of
// its own. The file name and the offending value pass through QuoteInMessage first, so control
// characters in them show as visible escapes.
constexpr std::string_view Ellipsis = "\xE2\x80\xA6";

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

// The pattern is scanned once and inserted parts are not scanned again, so a "%1" inside a file
// name stays as it is. A placeholder without a part is kept too: with two parts, "%3" comes out as
// "%3". Only one digit counts, so "%10" is part 1 followed by "0".
std::string FormatMessage(const StringTable& table, const Message& message) {
    const std::string pattern = table.LangMessage(message.number);
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        const std::size_t part = static_cast<std::size_t>(next - '1');
        if (pattern[at] == '%' && next >= '1' && next <= '9' && part < message.parts.size()) {
            text += message.parts[part];
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

std::string ConfigErrorText(const StringTable& table, const ConfigError& error) {
    // No length limit here: the whole path is shown, but its control characters are still escaped.
    const std::string file = QuoteInMessage(error.file, std::string::npos);
    switch (error.problem) {
        case ConfigError::Problem::BadName:
            return FormatMessage(
                table, {ConfigBadName, {file, QuoteInMessage(error.value), error.section}});
        case ConfigError::Problem::Unreadable:
            return FormatMessage(
                table, {ConfigUnreadable, {file, FormatMessage(table, {FileUnreadable, {}})}});
        case ConfigError::Problem::TooLarge:
            return FormatMessage(
                table, {ConfigUnreadable, {file, FormatMessage(table, {TooLargeFile, {"1"}})}});
        case ConfigError::Problem::NotText:
            return FormatMessage(
                table, {ConfigUnreadable, {file, FormatMessage(table, {BinaryFile, {}})}});
        case ConfigError::Problem::NotRegular:
            return FormatMessage(
                table, {ConfigUnreadable, {file, FormatMessage(table, {NotRegularFile, {}})}});
        case ConfigError::Problem::MissingSection:
            return FormatMessage(table, {ConfigMissingSection, {file, error.section}});
        case ConfigError::Problem::NotNumber:
            break;
    }
    return FormatMessage(table, {ConfigNotNumber,
                                 {file, QuoteInMessage(error.value), QuoteInMessage(error.key),
                                  QuoteInMessage(error.section)}});
}

const StringTable& EnglishStrings() {
    // Built on the first call and never deleted, so the returned reference stays valid even while
    // other static objects are destroyed at exit.
    static const StringTable* const table = [] {
        auto* english = new StringTable;
        english->Load(BuiltinTables()[1].text);
        return english;
    }();
    return *table;
}

std::string QuoteInMessage(std::string_view text, std::size_t limit) {
    std::size_t end = text.size();
    if (end > limit) {
        end = limit;
        // The limit counts bytes, so a cut may fall inside a character. With limit 80 and a
        // three-byte character at bytes 79 to 81, byte 80 is a continuation byte; `end` steps back
        // to 79 and the whole character is dropped.
        while (end > 0 && IsContinuationByte(text[end]))
            --end;
    }
    std::string quoted;
    for (char c : text.substr(0, end)) {
        const auto code = static_cast<unsigned char>(c);
        if ((code < 32 && c != '\t') || code == 127) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    if (end < text.size())
        quoted += Ellipsis;
    return quoted;
}

}  // namespace powermix
