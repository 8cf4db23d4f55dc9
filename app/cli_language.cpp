// The language of what a command prints, by its --lang code.
#include "cli_language.h"

#include "cli_day.h"

namespace powermix::cli {

StringTable LanguageTable(const std::string& lang) {
    int index = 0;
    if (lang == "hu") {
        index = 0;
    } else if (lang == "en") {
        index = 1;
    } else {
        throw UsageError("--lang: \"" + lang + "\" is not hu or en");
    }
    StringTable table;
    table.Load(BuiltinTables()[static_cast<std::size_t>(index)].text);
    return table;
}

}  // namespace powermix::cli
