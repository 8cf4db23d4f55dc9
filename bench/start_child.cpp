// One start measured by ui_start_bench, as its own process: "window" runs the program's real
// start up to its language dialog, "bare" shows a bare Qt dialog of the same controls. Either
// ends once its dialog and every control on it have been painted, so the process's CPU time is
// that of the start.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "language_dialog.h"
#include "program.h"

namespace {

class EndOnFirstPaint : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_ending) {
            // The controls are painted after the dialog itself, in the same pass.
            m_ending = true;
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool m_ending = false;
};

int Bare() {
    QDialog dialog;
    dialog.setWindowTitle("Language");
    dialog.resize(279, 106);
    auto* list = new QComboBox(&dialog);
    list->addItems({"Magyar", "English"});
    list->setGeometry(48, 32, 89, 21);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setGeometry(180, 8, 75, 25);
    auto* cancel = new QPushButton("Cancel", &dialog);
    cancel->setGeometry(180, 38, 75, 25);
    EndOnFirstPaint end;
    dialog.installEventFilter(&end);
    return dialog.exec();
}

int Window() {
    powermix::Program program;
    // Installed after the program's own watch of the first painting, so called before it: the
    // end is queued before the main window's building, which the user does not wait for.
    EndOnFirstPaint end;
    program.LanguageDialog().installEventFilter(&end);
    return program.Run();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "window") != 0 && std::strcmp(argv[1], "bare") != 0)) {
        return 2;
    }
    QApplication app(argc, argv);
    return std::strcmp(argv[1], "window") == 0 ? Window() : Bare();
}
