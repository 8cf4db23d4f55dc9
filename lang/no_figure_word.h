// The word a figure that is not finite shows as ("out of range"), for every table and box of
// the window, the CLI, the page, the jury's reports and the server's live ranking.
#pragma once

#include <string>

namespace powermix {

class StringTable;

/// That word in a string table (key SNoFigure).
std::string NoFigureWord(const StringTable& strings);
/// That word in the built-in table of a language (0 Magyar, 1 English), for the views that
/// have only the state's language.
std::string NoFigureWord(int languageIndex);

}  // namespace powermix
