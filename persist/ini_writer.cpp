// Key-by-key INI updates.
#include "ini_writer.h"

#include "ini.h"
#include "plain_text.h"

namespace powermix {
namespace {

// The first break found stands for the whole text: "a\r\nb\n" gives "\r\n", and Text() then ends
// every line that way.
std::string_view LineBreakOf(std::string_view text, std::string_view fallback) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos)
        return fallback;
    if (text[at] == '\n')
        return "\n";
    return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace

IniWriter::IniWriter(std::string_view text, std::string_view newLineBreak)
    : m_lineBreak(LineBreakOf(text, newLineBreak)) {
    m_byteOrderMark = text.substr(0, ByteOrderMark.size()) == ByteOrderMark;
    // Section 0 takes the lines before the first header, so AddLine has a section to append to
    // from the start. m_index never points at it.
    m_sections.emplace_back();
    for (std::string_view line : TextLines(WithoutByteOrderMark(text)))
        AddLine(std::string(line));
}

void IniWriter::AddLine(std::string line) {
    const IniLine kind = ClassifyIniLine(line);
    if (kind.kind == IniLine::Kind::Section) {
        // The size before the new section is added is that section's index. try_emplace keeps the
        // first of several sections with one name, so Write leaves later ones alone.
        m_index.try_emplace(IniNameKey(kind.name), m_sections.size());
        m_sections.emplace_back();
    } else if (kind.kind == IniLine::Kind::Key && m_sections.size() > 1) {
        // The line is not appended yet, so the count of lines is its position. A repeated key
        // keeps its first line.
        m_sections.back().keys.try_emplace(IniNameKey(kind.name), m_sections.back().lines.size());
    }
    m_sections.back().lines.push_back(std::move(line));
}

void IniWriter::AppendKey(Section& section, std::string line, std::string_view key) {
    // After the section's last line that is not blank, so blank lines before the next
    // section stay where they are; only blank lines move, and no key line among them.
    std::size_t last = section.lines.size();
    // Stopping at 1 keeps the header first. With a header, one key and two blank lines, last goes
    // from 4 to 2 and the new key goes in there.
    while (last > 1 && ClassifyIniLine(section.lines[last - 1]).kind == IniLine::Kind::Blank)
        --last;
    section.lines.insert(section.lines.begin() + static_cast<std::ptrdiff_t>(last),
                         std::move(line));
    section.keys.try_emplace(IniNameKey(key), last);
}

void IniWriter::Write(std::string_view section, std::string_view key, std::string_view value) {
    std::string entry = std::string(key) + "=" + std::string(value);
    const auto found = m_index.find(IniNameKey(section));
    if (found == m_index.end()) {
        std::string header = "[";
        header.append(section).append("]");
        // The header opens a new last section, which the entry that follows then joins.
        AddLine(std::move(header));
        AddLine(std::move(entry));
        return;
    }
    Section& target = m_sections[found->second];
    const auto keyLine = target.keys.find(IniNameKey(key));
    if (keyLine == target.keys.end()) {
        AppendKey(target, std::move(entry), key);
        return;
    }
    std::string& line = target.lines[keyLine->second];
    // Keeps the old spelling up to the equals sign: "Time = 5" set to "7" becomes "Time =7".
    line = line.substr(0, line.find('=') + 1) + std::string(value);
}

std::string IniWriter::Text() const {
    std::string text = m_byteOrderMark ? std::string(ByteOrderMark) : std::string();
    for (const Section& section : m_sections) {
        for (const std::string& line : section.lines)
            text.append(line).append(m_lineBreak);
    }
    return text;
}

}  // namespace powermix
