// Before the language dialog only the windows are built: the kind pictures are decoded after the
// language is chosen, and the icon once, while the language dialog is shown.
#include "program.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include "main_window.h"
#include "pictures.h"

namespace powermix {

Program::Program() {
    ResetState(m_state);
    m_state.ProgramDir =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString() + "/";
    m_form = std::make_unique<TForm1>(m_state, m_strings, m_prompter);
}

Program::~Program() = default;

int Program::Run() {
    TForm1& form = *m_form;
    // Decoded once the language dialog is up, so that it appears sooner; every window then
    // takes the icon.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(ApplicationIcon()); });
    if (!form.AskLanguage()) {
        return 0;
    }
    if (form.ConfigurationError()) {
        m_prompter.Inform(nullptr, QString::fromStdString(m_strings.LangMessage(25)),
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
