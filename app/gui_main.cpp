// powermix: the window program.
#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "gui_arguments.h"
#include "gui_display.h"
#include "program.h"

int main(int argc, char** argv) {
    if (const auto answered = powermix::AnswerInfoArguments(argc, argv, std::cout)) {
        return *answered;
    }
    if (const auto missing = powermix::MissingDisplayMessage(std::getenv)) {
        std::cerr << *missing << '\n';
        return 1;
    }
    // The user's folders (~/.local/share/powermix, ~/.config/powermix) are named after it,
    // whatever name the program's file has.
    QApplication::setApplicationName("powermix");
    QApplication app(argc, argv);
    powermix::Program program;
    return program.Run();
}
