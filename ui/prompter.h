// Every message box and file dialog of the program goes through a Prompter, so that each
// window can be driven in tests without blocking (tests use a scripted fake).
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace powermix {

struct FileDialogOptions {
    QString caption;
    QString directory;      ///< starting folder
    QString filter;         ///< "Name (*.ext);;Other (*.*)"
    QString defaultSuffix;  ///< without the dot, e.g. "ini"
    bool confirmOverwrite = true;
};

class Prompter {
  public:
    virtual ~Prompter() = default;
    /// A message box with one OK button and no icon.
    virtual void Inform(QWidget* parent, const QString& caption, const QString& text) = 0;
    /// A message box with Yes and No; true only when Yes is answered.
    virtual bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    /// A save dialog; nothing when cancelled.
    virtual std::optional<QString> SaveFileName(QWidget* parent,
                                                const FileDialogOptions& options) = 0;
    /// An open dialog; nothing when cancelled.
    virtual std::optional<QString> OpenFileName(QWidget* parent,
                                                const FileDialogOptions& options) = 0;
    /// A folder dialog starting in `options.directory`; nothing when cancelled (and in a
    /// fake that does not answer it).
    virtual std::optional<QString> FolderName(QWidget* parent, const FileDialogOptions& options) {
        (void)parent;
        (void)options;
        return std::nullopt;
    }
};

/// The real boxes and dialogs (QMessageBox, QFileDialog).
class QtPrompter : public Prompter {
  public:
    void Inform(QWidget* parent, const QString& caption, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    std::optional<QString> SaveFileName(QWidget* parent, const FileDialogOptions& options) override;
    std::optional<QString> OpenFileName(QWidget* parent, const FileDialogOptions& options) override;
    std::optional<QString> FolderName(QWidget* parent, const FileDialogOptions& options) override;
};

}  // namespace powermix
