// powermix: the window program.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include "main_window.h"
#include "pictures.h"
#include "prompter.h"
#include "string_table.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitPictureResources();
    QApplication::setWindowIcon(QIcon(":/pictures/icon.png"));

    powermix::SimState state;
    powermix::ResetState(state);
    state.ProgramDir =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString() + "/";
    powermix::StringTable strings;
    powermix::QtPrompter prompter;

    powermix::TForm1 form(state, strings, prompter);
    if (!form.AskLanguage()) {
        return 0;
    }
    if (form.ConfigurationError()) {
        prompter.Inform(nullptr, QString::fromStdString(strings.LangMessage(25)),
                        QString::fromStdString(*form.ConfigurationError()));
        return 1;
    }
    form.show();
    QTimer::singleShot(0, &form, [&form] {
        if (!form.FormActivate(&form)) {
            form.Quit();
        }
    });
    return app.exec();
}
