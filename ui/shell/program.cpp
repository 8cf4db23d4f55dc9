// The language dialog comes first and alone: the main window, its dialogs and the icon are made
// while the user reads it, so that it appears about as soon as a bare dialog would.
#include "program.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QStandardPaths>
#include <QTimer>
#include <functional>

#include "language_dialog.h"
#include "main_window.h"
#include "pictures.h"
#include "text_keys.h"

namespace powermix {

namespace {

/// Runs `then` once, from the event loop, after the watched window has been painted for the
/// first time.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget& watched, std::function<void()> then)
        : QObject(&watched), m_then(std::move(then)) {
        watched.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Its controls are painted in the same pass, after the window itself.
            QTimer::singleShot(0, this, m_then);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> m_then;
};

std::string UserFolder(QStandardPaths::StandardLocation location) {
    return WithSeparator(QStandardPaths::writableLocation(location).toStdString());
}

/// The folders Qt gives this platform's programs.
ProgramFolders QtProgramFolders(const std::string& programDir) {
    ProgramFolders folders;
    folders.programDir = programDir;
    folders.userDataDir = UserFolder(QStandardPaths::AppDataLocation);
    folders.userConfigDir = UserFolder(QStandardPaths::AppConfigLocation);
#ifndef Q_OS_WIN
    folders.systemConfigDir = "/etc/powermix/";
#endif
    return folders;
}

}  // namespace

Program::Program() {
    ResetState(m_state);
    m_state.ProgramDir =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString() + "/";
    m_state.Files = LocateProgramFiles(QtProgramFolders(m_state.ProgramDir));
    if (!m_state.Files.BesideProgram) {
        // The user's data folder is new on a first start; the picture and the results
        // folders go into it.
        QDir().mkpath(QString::fromStdString(m_state.Files.ResultsDir));
    }
    m_languageDialog = std::make_unique<TLanguageDlg>(m_strings, m_state);
    new AfterFirstPaint(*m_languageDialog, [this] { BuildForm(); });
}

Program::~Program() {
    // The main window refers to the language dialog to its end.
    m_form.reset();
}

TForm1& Program::BuildForm() {
    if (!m_form) {
        // Decoded once; every window then takes it.
        QApplication::setWindowIcon(ApplicationIcon());
        m_form = std::make_unique<TForm1>(m_state, m_strings, m_prompter, m_languageDialog.get());
    }
    return *m_form;
}

int Program::Run() {
    if (m_languageDialog->exec() != QDialog::Accepted) {
        return 0;
    }
    // Built here when the dialog closed before it was painted.
    TForm1& form = BuildForm();
    form.FollowLanguage();
    if (form.ConfigurationError()) {
        m_prompter.Inform(nullptr, QString::fromStdString(m_strings.LangMessage(SErrorCaption)),
                          QString::fromStdString(*form.ConfigurationError()));
        return 1;
    }
    form.show();
    QTimer::singleShot(0, &form, [&form] {
        if (!form.FormActivate(&form)) {
            form.Quit();
        }
    });
    return QApplication::exec();
}

}  // namespace powermix
