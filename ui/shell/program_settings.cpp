// The jury code itself is never stored, shown or written anywhere: only its hash is compared.
#include "program_settings.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

#include "ini.h"
#include "numbers.h"
#include "regular_file.h"

namespace powermix {

namespace {

constexpr std::string_view Section = "General";
constexpr int Sha256HexDigits = 64;

std::string Sha256Hex(std::string_view text) {
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(text.data(), qsizetype(text.size())), QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

bool IsHexDigits(std::string_view text) {
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit && !letter) {
            return false;
        }
    }
    return true;
}

std::string Problem(const std::string& settingsFile, std::string_view key, std::string_view fault) {
    return settingsFile + ", [General] " + std::string(key) + ": " + std::string(fault);
}

}  // namespace

std::string GeneralSetting(const std::string& settingsFile, std::string_view key) {
    const std::string& path = settingsFile;
    if (!FileExists(path)) {
        return {};
    }
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        throw SettingError(path + ": the file cannot be read");
    }
    const IniDocument ini = IniDocument::Parse(*text);
    return std::string(TrimControl(ini.Read(Section, key, "")));
}

QUrl ArticleUrl(const std::string& settingsFile) {
    const std::string value = GeneralSetting(settingsFile, "ArticleUrl");
    if (value.empty()) {
        return QUrl(QString::fromUtf8(BundledGuideUrl.data(), qsizetype(BundledGuideUrl.size())));
    }
    const QString text = QString::fromStdString(value);
    // An address with a scheme is taken as written; a bare file name is looked for beside the
    // settings file and a bare host name becomes http. Two letters at least, so that a
    // drive letter is no scheme.
    static const QRegularExpression withScheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    const QUrl url =
        withScheme.match(text).hasMatch()
            ? QUrl(text)
            : QUrl::fromUserInput(text,
                                  QFileInfo(QString::fromStdString(settingsFile)).absolutePath());
    if (!url.isValid() || url.scheme().isEmpty()) {
        throw SettingError(Problem(settingsFile, "ArticleUrl",
                                   "\"" + value + "\" is no web address or file name"));
    }
    return url;
}

std::string JuryCodeSHA256(const std::string& settingsFile) {
    const std::string value = GeneralSetting(settingsFile, "JuryCodeSHA256");
    if (value.empty()) {
        return std::string(DefaultJuryCodeSHA256);
    }
    if (value.size() != Sha256HexDigits || !IsHexDigits(value)) {
        // The value is not repeated: someone may have written the code itself there.
        throw SettingError(Problem(settingsFile, "JuryCodeSHA256",
                                   "the value is not a SHA-256 hash (64 hexadecimal digits)"));
    }
    return AsciiLower(value);
}

bool IsJuryCode(const std::string& id, const std::string& settingsFile) {
    return Sha256Hex(id) == JuryCodeSHA256(settingsFile);
}

}  // namespace powermix
