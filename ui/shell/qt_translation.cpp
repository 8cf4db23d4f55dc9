// Qt's translations come from Debian's qt6-translations-l10n ("qtbase_hu.qm" and the
// "qt_hu.qm" that loads it).
#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "string_table.h"
#include "text_keys.h"

namespace powermix {

// Keeps at most one Qt translator installed, in step with the string table. Follow withdraws the
// previous one before it looks at the table, so it can be called again after each change of
// language.
bool IsHungarianTable(const StringTable& strings) {
    return strings.LangString(SLanguageName) == "Magyar";
}

QtTranslation::QtTranslation(QString folder) : m_folder(std::move(folder)) {}

QtTranslation::~QtTranslation() {
    if (m_installed) {
        QCoreApplication::removeTranslator(m_installed.get());
    }
}

QString QtTranslation::DefaultFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslation::Follow(const StringTable& strings) {
    if (m_installed) {
        QCoreApplication::removeTranslator(m_installed.get());
        m_installed.reset();
    }
    if (!IsHungarianTable(strings)) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qt_hu"), m_folder) &&
        !translator->load(QStringLiteral("qtbase_hu"), m_folder)) {
        // The earlier translator is already gone here, so Qt shows its built-in texts.
        return false;
    }
    // Qt does not take ownership of the translator: m_installed keeps it alive until it is
    // removed.
    QCoreApplication::installTranslator(translator.get());
    m_installed = std::move(translator);
    return true;
}

}  // namespace powermix
