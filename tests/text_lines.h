// The lines of a text, for tests that compare or pick out lines of what was written.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace powermix::test {

/// The lines of `text` without their line feeds; a last line without one counts too.
inline std::vector<std::string> Lines(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace powermix::test
