// The two built-in string tables, the active table of the running program and its lookups,
// and the date form that goes with the chosen language.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "day_profiles.h"

namespace powermix {

/// A table built into the program; its name is what the language list shows.
struct BuiltinTable {
    std::string_view name;
    std::string_view text;  ///< INI text, UTF-8
};

/// `Magyar` and `English`, in this order: the position is the language number.
const std::array<BuiltinTable, 2>& BuiltinTables();

/// What a lookup answers for a number that has no entry.
inline constexpr std::string_view NoEntryText = "None";

/// The text number of the plant panel's caption of kind `kind` (0 … 6, plant order).
constexpr int PanelCaptionText(int kind) {
    return 111 + kind;
}

/// The key of a text number 0..9999: "S" and four digits (7 gives "S0007").
/// Throws std::out_of_range for any other number.
std::string StringKey(int number);

/// The active string table. Empty until a language is confirmed; every lookup then answers "None".
///
/// Loading reads an INI text line by line: each line is trimmed of blanks and control
/// characters; empty lines and lines starting with ";" are skipped; "[name]" opens a section;
/// any other line is split at its first "=" into a trimmed key and text (no "=": a key with an
/// empty text) and belongs to the section opened last, lines before the first section being
/// dropped. Section names and keys match without regard to letter case; the first match wins.
class StringTable {
  public:
    /// Replaces everything the table held by the entries of an INI text.
    void Load(std::string_view text);
    bool IsEmpty() const { return m_sections.empty(); }

    /// The text stored under the number's key in section "General", or "None".
    std::string LangString(int number) const;
    /// The text of a message box's caption or message: the same lookup as LangString.
    std::string LangMessage(int number) const { return LangString(number); }

    /// The name of kind `kind` (0 … 6, plant order) in the table's language.
    std::string LocalKindName(int kind) const { return LangString(FirstLocalNameText + kind); }

  private:
    /// Texts 101 … 107 name the kinds in plant order.
    static constexpr int FirstLocalNameText = 101;

    struct Entry {
        std::string key;
        std::string text;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const Section* FindSection(std::string_view name) const;

    std::vector<Section> m_sections;
};

/// The short date of the language: 01-08-2007 in English (language 1), 2007-08-01 otherwise.
std::string ShortDate(const CalendarDate& date, int languageIndex);

}  // namespace powermix
