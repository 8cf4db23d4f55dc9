// Updating an INI text key by key, the way the platform's key-by-key INI writer does: a new
// section goes at the end, a new key at the end of its section, an existing key gets its value
// replaced in place, and every other line stays as it was. Sections and keys are found by the
// reader's own grammar of lines (ClassifyIniLine), through indexes, so that a large file is
// updated in linear time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace powermix {

class IniWriter {
  public:
    /// Starts from an existing text (empty for a new file). A text keeps its own line break
    /// ("\r\n", "\n" or "\r") and its byte-order mark; a text without any break takes
    /// `newLineBreak`.
    explicit IniWriter(std::string_view text = {}, std::string_view newLineBreak = "\n");

    /// Sets `key` in `section`; names match without regard to letter case or surrounding blanks.
    /// Key and value are written exactly as given.
    void Write(std::string_view section, std::string_view key, std::string_view value);

    /// The whole text, every line ended by a line break.
    std::string Text() const;

  private:
    /// The lines of one section, its header first; the lines before the first section are a
    /// section without a header, which the reader never looks into.
    struct Section {
        std::vector<std::string> lines;
        /// Lower-case key -> the line of its first key line.
        std::unordered_map<std::string, std::size_t> keys;
    };
    void AddLine(std::string line);
    void AppendKey(Section& section, std::string line, std::string_view key);

    std::vector<Section> m_sections;
    /// Lower-case section name -> its first section.
    std::unordered_map<std::string, std::size_t> m_index;
    std::string m_lineBreak;
    bool m_byteOrderMark = false;
};

}  // namespace powermix
