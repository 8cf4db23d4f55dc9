// Every shown number goes through FormatShown, the form without a signed zero.
#include "shown_number.h"

#include <array>

#include "numbers.h"
#include "shown_figures.h"
#include "string_table.h"

namespace powermix::view {

std::string Shown(double value, BoxFormat format) {
    return FormatShown(value, format.width, format.decimals);
}

std::string NoFigureWord(const StringTable& strings) {
    return strings.LangString(NoFigureText);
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

std::string ShownFigure(double value, BoxFormat format, std::string_view word) {
    return powermix::ShownFigure(value, format.width, format.decimals, word);
}

}  // namespace powermix::view
