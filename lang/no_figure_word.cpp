// The word is looked up once per built-in language: the views ask for it for every figure.
#include "no_figure_word.h"

#include <array>

#include "string_table.h"
#include "text_keys.h"

namespace powermix {

std::string NoFigureWord(const StringTable& strings) {
    return strings.LangString(SNoFigure);
}

std::string NoFigureWord(int languageIndex) {
    static const std::array<std::string, 2> words = [] {
        std::array<std::string, 2> built{};
        for (std::size_t i = 0; i < built.size(); ++i) {
            StringTable strings;
            strings.Load(BuiltinTables().at(i).text);
            built[i] = NoFigureWord(strings);
        }
        return built;
    }();
    return words.at(languageIndex == 0 ? 0 : 1);
}

}  // namespace powermix
