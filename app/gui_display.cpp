// The check runs before QApplication exists: Qt aborts when it finds no display.
#include "gui_display.h"

namespace powermix {

std::optional<std::string> MissingDisplayMessage(const EnvironmentReader& environment) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = environment(name);
        if (value != nullptr && *value != '\0') {
            return std::nullopt;
        }
    }
    return "powermix: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not "
           "set); start it in a desktop session, or run a day without a window with "
           "powermix-cli";
}

}  // namespace powermix
