// Reading the INI layout of the program's configuration and saved files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace powermix {

/// One key line of a section, as it stands in the text (key and value trimmed of blanks).
struct IniEntry {
    std::string key;
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;
};

/// An INI text: a line "[name]" opens a section, "key=value" lines fill it; blanks around
/// key and value are dropped; empty lines and lines starting with ";" are ignored; section and
/// key names match without regard to case (the first of equal names wins).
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
};

/// Reads a whole file; nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace powermix
