// --help and --version are answered before any window exists, so they work without a display.
#include "gui_arguments.h"

#include <string_view>

namespace powermix {

namespace {

constexpr std::string_view Help =
    "Usage: powermix [--help | --version]\n"
    "\n"
    "powermix simulates a national electricity system over one day: build a generation mix\n"
    "of seven plant kinds, order the priority lists and run a January or August day hour by\n"
    "hour. The window asks for the language (Magyar or English) and the contestant's ID.\n"
    "\n"
    "  -h, --help     show this help and end\n"
    "  --version      show the version and end\n"
    "\n"
    "Any other argument is ignored. The same day without a window: powermix-cli --help.\n"
    "The manual: man powermix.\n";

}  // namespace

// Starts at 1 because argv[0] is the program's own name. Help returns at once, whereas a version
// request is only remembered until the loop ends, so "--version --help" prints the help whichever
// comes first.
std::optional<int> AnswerInfoArguments(int argc, const char* const* argv, std::ostream& out) {
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            out << Help;
            return 0;
        }
        version = version || arg == "--version";
    }
    if (version) {
        out << "powermix " << POWERMIX_VERSION << '\n';
        return 0;
    }
    // An empty result differs from exit code 0: the caller ends the program on any value, even 0,
    // and goes on to the window only without one.
    return std::nullopt;
}

}  // namespace powermix
