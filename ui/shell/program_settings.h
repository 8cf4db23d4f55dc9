// The program's own settings in section [General] of the "ppt.ini" in effect (beside the
// program, in the user's or the system's configuration folder): the address the About box's
// link opens and the jury's access code (kept only as its SHA-256).
#pragma once

#include <QUrl>
#include <stdexcept>
#include <string>
#include <string_view>

namespace powermix {

/// A setting that is present but cannot be used; the message names the file, the key and the
/// fault.
class SettingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Where the bundled guide lives inside the program; the default of the article's address.
inline constexpr std::string_view BundledGuideUrl = "qrc:/guide/guide.html";

/// SHA-256 of the jury code used when the setting is missing, in lower-case hex.
inline constexpr std::string_view DefaultJuryCodeSHA256 =
    "aeebff1a8d3a90acf8b2512443a595139389299530c793c5506b50ed72fb8489";

/// The raw value of a key of [General] in the file `settingsFile`, trimmed of blanks and control
/// characters, or the empty text when the file, the section or the key is missing. Unlike the plant
/// parameters, "%" is no comment here: web addresses carry %-escapes. Throws SettingError when the
/// file exists but cannot be read.
std::string GeneralSetting(const std::string& settingsFile, std::string_view key);

/// The article's address (`ArticleUrl`): a web address, or a file name (relative to the folder
/// of the settings file, for a portable copy the program's own, or absolute); the bundled guide
/// when the setting is missing or empty. Throws SettingError when it is no usable address.
QUrl ArticleUrl(const std::string& settingsFile);

/// The SHA-256 of the jury code (`JuryCodeSHA256`) in lower-case hex; the default when the
/// setting is missing or empty. Throws SettingError when it is not 64 hexadecimal digits, so a
/// mistyped setting never falls back to the well-known default.
std::string JuryCodeSHA256(const std::string& settingsFile);

/// Whether the ID is the jury code: compared through its SHA-256, so character for character
/// and case-sensitively. Throws SettingError as JuryCodeSHA256.
bool IsJuryCode(const std::string& id, const std::string& settingsFile);

}  // namespace powermix
