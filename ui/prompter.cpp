// The real message boxes and file dialogs.
#include "prompter.h"

#include <QFileDialog>
#include <QMessageBox>

namespace powermix {

void QtPrompter::Inform(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtPrompter::AskYesNo(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

namespace {
std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogOptions& options,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, options.caption, options.directory, options.filter);
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(options.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}
}  // namespace

std::optional<QString> QtPrompter::SaveFileName(QWidget* parent, const FileDialogOptions& options) {
    return RunFileDialog(parent, options, QFileDialog::AcceptSave);
}

std::optional<QString> QtPrompter::OpenFileName(QWidget* parent, const FileDialogOptions& options) {
    return RunFileDialog(parent, options, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompter::FolderName(QWidget* parent, const FileDialogOptions& options) {
    const QString folder =
        QFileDialog::getExistingDirectory(parent, options.caption, options.directory);
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace powermix
