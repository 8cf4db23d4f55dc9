// A reader of the INI layout with the program's rules.
#include "ini.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "file_path.h"
#include "numbers.h"

namespace powermix {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    // A carriage return is cut at the end only, which lets lines ending in CR LF read like lines
    // ending in LF.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    return AsciiLower(a) == AsciiLower(b);
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument doc;
    IniSection* current = nullptr;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = TrimBlanks(text.substr(0, end));
        // Without a further newline the text is emptied by hand: npos + 1 wraps to 0, so substr
        // would return the same text again and the loop would never end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        // A lone "[" fails the second test, so a line that passes has at least two characters and
        // size() - 2 cannot wrap.
        if (line.front() == '[' && line.back() == ']') {
            doc.m_sections.push_back(
                {std::string(TrimBlanks(line.substr(1, line.size() - 2))), {}});
            // Taken anew after each push_back, which may move the sections and leave an older
            // pointer dangling.
            current = &doc.m_sections.back();
            continue;
        }
        std::size_t eq = line.find('=');
        // Key lines before the first section and lines without "=" are dropped silently.
        if (current == nullptr || eq == std::string_view::npos) {
            continue;
        }
        // The split is at the first "=", so "a=b=c" gives key "a" and value "b=c".
        current->entries.push_back({std::string(TrimBlanks(line.substr(0, eq))),
                                    std::string(TrimBlanks(line.substr(eq + 1)))});
    }
    return doc;
}

// The pointer leads into m_sections and holds only while the document lives unchanged. Sections of
// equal name are not merged: the keys of a later one stay out of reach of Value.
const IniSection* IniDocument::Find(std::string_view section) const {
    for (const IniSection& s : m_sections) {
        if (SameName(s.name, section)) {
            return &s;
        }
    }
    return nullptr;
}

bool IniDocument::HasSection(std::string_view section) const {
    return Find(section) != nullptr;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
    const IniSection* s = Find(section);
    if (s == nullptr) {
        return std::nullopt;
    }
    for (const IniEntry& e : s->entries) {
        if (SameName(e.key, key)) {
            return e.value;
        }
    }
    return std::nullopt;
}

std::string IniDocument::Read(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
    return Value(section, key).value_or(std::string(fallback));
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(FilePath(path), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return out.str();
}

bool FileExists(const std::string& path) {
    std::error_code error;
    // The error_code overload turns a failed query into false where the other would throw; a
    // directory is false too.
    return std::filesystem::is_regular_file(FilePath(path), error);
}

}  // namespace powermix
