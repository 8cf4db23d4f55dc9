// Qt's own texts (the Yes and No buttons, the open and save dialogs, the context menus of the
// entries) in the language of the string table.
#pragma once

#include <QString>
#include <memory>

class QTranslator;

namespace powermix {

class StringTable;

/// Whether the active string table is the Hungarian one (its name, text 0, is "Magyar").
bool IsHungarianTable(const StringTable& strings);

class QtTranslation {
  public:
    /// `folder` holds Qt's translation files; by default where this Qt keeps them.
    explicit QtTranslation(QString folder = DefaultFolder());
    ~QtTranslation();
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    static QString DefaultFolder();

    /// Installs Qt's Hungarian translation for a Hungarian table and removes it for any other.
    /// False when the table is Hungarian but the translation cannot be found: the caller then
    /// gives the Yes and No buttons their texts from the string table.
    bool Follow(const StringTable& strings);
    bool Installed() const { return m_installed != nullptr; }

  private:
    QString m_folder;
    std::unique_ptr<QTranslator> m_installed;
};

}  // namespace powermix
