// Whether the window program has a screen to open its windows on. Without one, Qt would print
// its own messages and abort; the program says so in one line and ends with exit code 1.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace powermix {

/// Reads one environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

/// The one line to print when neither an X display, a Wayland display nor a Qt platform
/// (QT_QPA_PLATFORM, e.g. "offscreen") is named; nothing when the window can be tried.
std::optional<std::string> MissingDisplayMessage(const EnvironmentReader& environment);

}  // namespace powermix
