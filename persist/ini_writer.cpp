// Key-by-key INI updates.
#include "ini_writer.h"

#include "file_io.h"

#include "numbers.h"

namespace powermix {
namespace {

/// The name of a section header line ("[name]"), or nothing for any other line.
std::optional<std::string_view> HeaderName(std::string_view line) {
    const std::string_view text = TrimControl(line);
    if (text.size() < 2 || text.front() != '[')
        return std::nullopt;
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return TrimControl(text.substr(1, close - 1));
}

bool SameName(std::string_view a, std::string_view b) {
    return AsciiLower(TrimControl(a)) == AsciiLower(TrimControl(b));
}

/// Where the "=" of a key line `key` stands, or npos when the line holds another key.
std::size_t KeyEquals(std::string_view line, std::string_view key) {
    const std::string_view text = TrimControl(line);
    if (text.empty() || text.front() == ';')
        return std::string_view::npos;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !SameName(line.substr(0, equals), key))
        return std::string_view::npos;
    return equals;
}

}  // namespace

IniWriter::IniWriter(std::string_view text) {
    if (text.find("\r\n") != std::string_view::npos)
        m_lineBreak = "\r\n";
    m_lines = SplitTextLines(text);
}

std::size_t IniWriter::FindSection(std::string_view section) const {
    for (std::size_t at = 0; at < m_lines.size(); ++at) {
        const std::optional<std::string_view> name = HeaderName(m_lines[at]);
        if (name && SameName(*name, section))
            return at;
    }
    return m_lines.size();
}

std::size_t IniWriter::SectionEnd(std::size_t header) const {
    std::size_t end = header + 1;
    while (end < m_lines.size() && !HeaderName(m_lines[end]))
        ++end;
    return end;
}

void IniWriter::Write(std::string_view section, std::string_view key, std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    const std::size_t header = FindSection(section);
    if (header == m_lines.size()) {
        std::string header = "[";
        header.append(section).append("]");
        m_lines.push_back(std::move(header));
        m_lines.push_back(entry);
        return;
    }
    const std::size_t end = SectionEnd(header);
    for (std::size_t at = header + 1; at < end; ++at) {
        const std::size_t equals = KeyEquals(m_lines[at], key);
        if (equals != std::string_view::npos) {
            m_lines[at] = m_lines[at].substr(0, equals + 1) + std::string(value);
            return;
        }
    }
    // After the section's last line that is not blank, so blank lines before the next
    // section stay where they are.
    std::size_t last = end;
    while (last > header + 1 && TrimControl(m_lines[last - 1]).empty())
        --last;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(last), entry);
}

std::string IniWriter::Text() const {
    std::string text;
    for (const std::string& line : m_lines)
        text += line + m_lineBreak;
    return text;
}

}  // namespace powermix
