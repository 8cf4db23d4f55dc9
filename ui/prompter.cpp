// The real message boxes and file dialogs.
#include "prompter.h"

#include <QAbstractButton>
#include <QFileDialog>

namespace powermix {

// Copies the text one UTF-16 unit at a time; `run` counts the units since the last break
// opportunity. With `longestRun` 3, "abcdef" becomes "abc", a zero-width space, "def", while
// "ab/cd" gets its break right after the slash.
QString WrappableText(const QString& text, int longestRun) {
    constexpr QChar ZeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    int run = 0;
    for (QChar c : text) {
        // Tested before the character is appended, so a run of exactly `longestRun` characters at
        // the end gets no trailing break, and a space, itself a break, gets none in front of it.
        if (run >= longestRun && !c.isSpace()) {
            out.append(ZeroWidthSpace);
            run = 0;
        }
        out.append(c);
        ++run;
        if (c == '/' || c == '\\') {
            out.append(ZeroWidthSpace);
            run = 0;
        } else if (c.isSpace()) {
            run = 0;
        }
    }
    return out;
}

// Only the first "%s" is replaced, so one inside `argument` stays as it is. A message without "%s"
// still shows the argument: "Saved" with "a.ini" gives "Saved a.ini".
QString WithArgument(const std::string& message, const QString& argument) {
    QString text = QString::fromUtf8(message.data(), qsizetype(message.size()));
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    return at < 0 ? text + " " + argument : text.replace(at, 2, argument);
}

std::unique_ptr<QMessageBox> QtPrompter::MakeBox(QWidget* parent, const QString& caption,
                                                 const QString& text,
                                                 QMessageBox::StandardButtons buttons) const {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, caption, WrappableText(text),
                                             buttons, parent);
    // Left to itself, Qt guesses the format and could take a message containing tags for rich
    // text.
    box->setTextFormat(Qt::PlainText);
    // button() gives null for a button the box was not built with, so Inform's OK box passes
    // through both tests unchanged.
    if (QAbstractButton* yes = box->button(QMessageBox::Yes); yes && !m_yes.isEmpty()) {
        yes->setText(m_yes);
    }
    if (QAbstractButton* no = box->button(QMessageBox::No); no && !m_no.isEmpty()) {
        no->setText(m_no);
    }
    return box;
}

void QtPrompter::Inform(QWidget* parent, const QString& caption, const QString& text) {
    MakeBox(parent, caption, text, QMessageBox::Ok)->exec();
}

bool QtPrompter::AskYesNo(QWidget* parent, const QString& caption, const QString& text) {
    // The temporary box lives until the end of the statement, which spans the whole exec().
    return MakeBox(parent, caption, text, QMessageBox::Yes | QMessageBox::No)->exec() ==
           QMessageBox::Yes;
}

void QtPrompter::SetYesNoTexts(const QString& yes, const QString& no) {
    m_yes = yes;
    m_no = no;
}

namespace {
// Shared by the save and open dialogs; `mode` also decides whether a name that does not exist yet
// may be chosen.
std::optional<SavedFileChoice> RunFileDialog(QWidget* parent, const FileDialogOptions& options,
                                             QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, options.caption, options.directory, options.filter);
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(options.defaultSuffix);
    // Qt's option is the negative of ours, hence the "!".
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    if (!options.selectedFilter.isEmpty()) {
        dialog.selectNameFilter(options.selectedFilter);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return SavedFileChoice{dialog.selectedFiles().first(), dialog.selectedNameFilter()};
}

std::optional<QString> PathOf(const std::optional<SavedFileChoice>& choice) {
    return choice ? std::optional<QString>(choice->path) : std::nullopt;
}
}  // namespace

std::optional<QString> QtPrompter::SaveFileName(QWidget* parent, const FileDialogOptions& options) {
    return PathOf(RunFileDialog(parent, options, QFileDialog::AcceptSave));
}

std::optional<SavedFileChoice> QtPrompter::SaveFileAndFilter(QWidget* parent,
                                                             const FileDialogOptions& options) {
    return RunFileDialog(parent, options, QFileDialog::AcceptSave);
}

std::optional<QString> QtPrompter::OpenFileName(QWidget* parent, const FileDialogOptions& options) {
    return PathOf(RunFileDialog(parent, options, QFileDialog::AcceptOpen));
}

std::optional<QString> QtPrompter::FolderName(QWidget* parent, const FileDialogOptions& options) {
    const QString folder =
        QFileDialog::getExistingDirectory(parent, options.caption, options.directory);
    // Qt reports a cancelled folder dialog as an empty string.
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace powermix
