// powermix: the window program.
#include <QApplication>
#include <iostream>

#include "gui_arguments.h"
#include "program.h"

int main(int argc, char** argv) {
    if (const auto answered = powermix::AnswerInfoArguments(argc, argv, std::cout)) {
        return *answered;
    }
    QApplication app(argc, argv);
    powermix::Program program;
    return program.Run();
}
