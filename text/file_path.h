// File names are held in UTF-8 everywhere in the program; this turns one into the operating
// system's path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace powermix {

/// On Windows the UTF-8 is decoded to the wide form that the system's file calls take (a
/// narrow name would be read in the local code page, and "ő" would name another file);
/// elsewhere the bytes pass unchanged.
inline std::filesystem::path FilePath(std::string_view utf8) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return std::filesystem::path(utf8);
#endif
}

/// The UTF-8 form of a path, the inverse of FilePath.
inline std::string Utf8Name(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace powermix
