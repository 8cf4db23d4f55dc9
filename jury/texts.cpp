// Filling the blanks of the jury's texts.
#include "texts.h"

namespace powermix::jury {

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

StringTable LanguageTable(int languageIndex) {
    StringTable strings;
    strings.Load(BuiltinTables().at(languageIndex == 1 ? 1 : 0).text);
    return strings;
}

}  // namespace powermix::jury
