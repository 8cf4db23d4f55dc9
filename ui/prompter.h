// Every message box and file dialog of the program goes through a Prompter, so that each
// window can be driven in tests without blocking (tests use a scripted fake).
#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace powermix {

struct FileDialogOptions {
    QString caption;
    QString directory;      ///< starting folder
    QString filter;         ///< "Name (*.ext);;Other (*.*)"
    QString defaultSuffix;  ///< without the dot, e.g. "ini"
    bool confirmOverwrite = true;
    QString selectedFilter;  ///< the entry of `filter` chosen at first; empty: the first
};

/// A file chosen in a save dialog and the filter it was chosen under.
struct SavedFileChoice {
    QString path;
    QString filter;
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
    /// A save dialog that also tells which filter was chosen (an export's format); nothing
    /// when cancelled.
    virtual std::optional<SavedFileChoice> SaveFileAndFilter(QWidget* parent,
                                                             const FileDialogOptions& options) {
        std::optional<QString> path = SaveFileName(parent, options);
        if (!path) {
            return std::nullopt;
        }
        return SavedFileChoice{*path, options.selectedFilter};
    }
    /// An open dialog; nothing when cancelled.
    virtual std::optional<QString> OpenFileName(QWidget* parent,
                                                const FileDialogOptions& options) = 0;
    /// Texts of the Yes and No buttons; empty texts leave Qt's own (translated) ones.
    virtual void SetYesNoTexts(const QString& yes, const QString& no) {
        (void)yes;
        (void)no;
    }
    /// A folder dialog starting in `options.directory`; nothing when cancelled (and in a
    /// fake that does not answer it).
    virtual std::optional<QString> FolderName(QWidget* parent, const FileDialogOptions& options) {
        (void)parent;
        (void)options;
        return std::nullopt;
    }
};

/// The text with a break opportunity (a zero-width space) after every path separator and
/// inside every run of more than `longestRun` characters without one, so that a long path
/// wraps in a message box instead of widening it past the screen.
QString WrappableText(const QString& text, int longestRun = 40);

/// A message of the string table (UTF-8) with its "%s" replaced by `argument` (a name, a path).
QString WithArgument(const std::string& message, const QString& argument);

/// The real boxes and dialogs (QMessageBox, QFileDialog).
class QtPrompter : public Prompter {
  public:
    void Inform(QWidget* parent, const QString& caption, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    std::optional<QString> SaveFileName(QWidget* parent, const FileDialogOptions& options) override;
    std::optional<SavedFileChoice> SaveFileAndFilter(QWidget* parent,
                                                     const FileDialogOptions& options) override;
    std::optional<QString> OpenFileName(QWidget* parent, const FileDialogOptions& options) override;
    std::optional<QString> FolderName(QWidget* parent, const FileDialogOptions& options) override;
    void SetYesNoTexts(const QString& yes, const QString& no) override;

    /// The box that Inform (OK) and AskYesNo (Yes and No) show.
    std::unique_ptr<QMessageBox> MakeBox(QWidget* parent, const QString& caption,
                                         const QString& text,
                                         QMessageBox::StandardButtons buttons) const;

  private:
    QString m_yes;
    QString m_no;
};

}  // namespace powermix
