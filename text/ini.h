// Reading the INI layout of the program's configuration and saved files: one grammar of lines
// that the reader and the writer of these files share.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace powermix {

/// What one line of an INI text is. Blanks and tabs at both ends of the line, of a section
/// name, of a key and of a value do not count.
struct IniLine {
    enum class Kind {
        Blank,    ///< nothing but blanks and tabs
        Comment,  ///< begins with ";"
        Section,  ///< "[" name "]"
        Key,      ///< key "=" value, split at the first "="
        Other,    ///< any other line: it belongs to no key
    };
    Kind kind = Kind::Blank;
    std::string_view name;   ///< the section's name or the key
    std::string_view value;  ///< the key's value
};

/// The one grammar of INI lines: the jury file's writer finds sections and keys exactly as
/// the reader does.
IniLine ClassifyIniLine(std::string_view line);

/// Lower-case key of a name, for names that match without regard to letter case.
std::string IniNameKey(std::string_view name);

/// One key line of a section, as it stands in the text (key and value trimmed of blanks).
struct IniEntry {
    std::string key;
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;
    /// Lower-case key -> its first entry.
    std::unordered_map<std::string, std::size_t> index;
};

/// An INI text: a line "[name]" opens a section, "key=value" lines fill it; blanks around
/// key and value are dropped; empty lines and lines starting with ";" are ignored; section and
/// key names match without regard to case (the first of equal names wins). A byte-order mark
/// at the start is skipped.
class IniDocument {
  public:
    static IniDocument Parse(std::string_view text);

    const std::vector<IniSection>& Sections() const { return m_sections; }
    bool HasSection(std::string_view section) const;
    /// The value of the key, or nothing when the section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    /// The value of the key, or `fallback` when the section or the key is missing.
    std::string Read(std::string_view section, std::string_view key,
                     std::string_view fallback) const;

  private:
    const IniSection* Find(std::string_view section) const;
    std::vector<IniSection> m_sections;
    /// Lower-case name -> its first section.
    std::unordered_map<std::string, std::size_t> m_index;
};

}  // namespace powermix
