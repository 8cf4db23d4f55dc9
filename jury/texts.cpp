// Filling the blanks of the jury's texts.
#include "texts.h"

#include <utility>

#include "state.h"

namespace powermix::jury {

// Looks up texts by number and fills in their blanks. Phrase goes through the text once and copies
// each argument straight to the result, so a "%1" inside an argument is not filled again; a blank
// without an argument stays: with one argument, "%2" remains "%2". SystemErrorText and SlotText
// first work out which number to ask for.
std::string Phrase(const StringTable& strings, int key, const std::vector<std::string>& args) {
    const std::string text = strings.LangString(key);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < args.size()) {
            out += args[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string SystemErrorText(const StringTable& strings, std::error_code error) {
    const std::pair<std::errc, int> common[] = {
        {std::errc::no_such_file_or_directory, NoSuchFileText},
        {std::errc::permission_denied, PermissionText},
        {std::errc::operation_not_permitted, PermissionText},
        {std::errc::too_many_symbolic_link_levels, LinkLoopText},
        {std::errc::not_a_directory, NotFolderText},
        {std::errc::io_error, InputOutputText},
    };
    for (const auto& [condition, key] : common) {
        // Compares by std::errc condition, so the error's category maps its own code; raw numbers
        // need not agree.
        if (error == condition) {
            return strings.LangString(key);
        }
    }
    return error.message();
}

std::string SlotText(const StringTable& strings, int slot) {
    if (slot >= 0 && slot < KindCount) {
        return Phrase(strings, EnergySlotText, {strings.LangString(101 + slot)});
    }
    // Slot 7 gives 952 + 7 - 7 = 952, and slot 14 gives 959.
    return strings.LangString(FirstSlotText + slot - KindCount);
}

StringTable LanguageTable(int languageIndex) {
    StringTable strings;
    strings.Load(BuiltinTables().at(languageIndex == 1 ? 1 : 0).text);
    return strings;
}

}  // namespace powermix::jury
