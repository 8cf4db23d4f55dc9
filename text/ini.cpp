// A reader of the INI layout with the program's rules.
#include "ini.h"

#include "numbers.h"
#include "plain_text.h"

namespace powermix {

namespace {

// Splits an INI text into sections and entries and looks values up by name. Parse classifies each
// line, copies names and values into the document and notes the first place of each lower-case
// name in an index. Lookups go through Find and these indexes, so they must use the same
// IniNameKey as Parse.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

// The views in the result point into the given line, so they are valid only as long as its text.
// Sections are tested before keys, so "[a=b]" is a section.
IniLine ClassifyIniLine(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    if (text.empty()) {
        return {IniLine::Kind::Blank, {}, {}};
    }
    if (text.front() == ';') {
        return {IniLine::Kind::Comment, {}, {}};
    }
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        return {IniLine::Kind::Section, TrimBlanks(text.substr(1, text.size() - 2)), {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return {IniLine::Kind::Other, {}, {}};
    }
    // "a=b=c" gives the key "a" and the value "b=c".
    return {IniLine::Kind::Key, TrimBlanks(text.substr(0, equals)),
            TrimBlanks(text.substr(equals + 1))};
}

std::string IniNameKey(std::string_view name) {
    return AsciiLower(name);
}

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument doc;
    IniSection* current = nullptr;
    for (std::string_view raw : TextLines(WithoutByteOrderMark(text))) {
        const IniLine line = ClassifyIniLine(raw);
        if (line.kind == IniLine::Kind::Section) {
            // The index takes the number the section is about to get, so this comes before
            // push_back. A repeated name keeps its first number.
            doc.m_index.try_emplace(IniNameKey(line.name), doc.m_sections.size());
            doc.m_sections.push_back({std::string(line.name), {}, {}});
            // Taken anew after each push_back, which may move the sections.
            current = &doc.m_sections.back();
        } else if (line.kind == IniLine::Kind::Key && current != nullptr) {
            // Key lines before the first section are dropped.
            current->index.try_emplace(IniNameKey(line.name), current->entries.size());
            current->entries.push_back({std::string(line.name), std::string(line.value)});
        }
    }
    return doc;
}

const IniSection* IniDocument::Find(std::string_view section) const {
    const auto found = m_index.find(IniNameKey(section));
    return found == m_index.end() ? nullptr : &m_sections[found->second];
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
    const auto found = s->index.find(IniNameKey(key));
    if (found == s->index.end()) {
        return std::nullopt;
    }
    return s->entries[found->second].value;
}

// A key with an empty value counts as present and does not give the fallback.
std::string IniDocument::Read(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
    return Value(section, key).value_or(std::string(fallback));
}

}  // namespace powermix
