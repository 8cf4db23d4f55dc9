// powermix-server: a competition's submissions, verified by the jury's evaluation.
#include <iostream>

#include "command_line.h"

int main(int argc, char** argv) {
    return powermix::server::RunCommandLine({argv + 1, argv + argc}, std::cout, std::cerr);
}
