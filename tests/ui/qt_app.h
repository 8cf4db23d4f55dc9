// One QApplication for the whole ui test program, made on first use. Window tests call
// EnsureQtApp() (in SetUpTestSuite or at the top of a test) before creating any widget.
#pragma once

#include <QApplication>
#include <QByteArray>

namespace powermix {

inline QApplication& EnsureQtApp() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return *existing;
    }
    // Kept for the life of the program and never destroyed: widgets of other tests may
    // outlive any scope it could be given.
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "ui_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace powermix
