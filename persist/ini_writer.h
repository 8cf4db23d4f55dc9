// Updating an INI text key by key, the way the platform's key-by-key INI writer does: a new
// section goes at the end, a new key at the end of its section, an existing key gets its value
// replaced in place, and every other line stays as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace powermix {

class IniWriter {
  public:
    /// Starts from an existing text (empty for a new file). Line breaks may be "\n" or "\r\n";
    /// a text that uses "\r\n" keeps it for every line.
    explicit IniWriter(std::string_view text = {});

    /// Sets `key` in `section`; names match without regard to letter case or surrounding blanks.
    /// Key and value are written exactly as given.
    void Write(std::string_view section, std::string_view key, std::string_view value);

    /// The whole text, every line ended by a line break.
    std::string Text() const;

  private:
    /// The line of the section's header, or m_lines.size() when there is none.
    std::size_t FindSection(std::string_view section) const;
    /// The first line after the section's lines (its header at `header`).
    std::size_t SectionEnd(std::size_t header) const;

    std::vector<std::string> m_lines;
    std::string m_lineBreak = "\n";
};

}  // namespace powermix
