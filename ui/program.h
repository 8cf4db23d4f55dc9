// The window program from its start to its end. The constructor does all that comes before the
// language dialog; Run() asks for the language and then runs the main window until it closes.
#pragma once

#include <memory>

#include "prompter.h"
#include "state.h"
#include "string_table.h"

namespace powermix {

class TForm1;

class Program {
  public:
    /// Needs a QApplication.
    Program();
    ~Program();

    /// The main window, which owns the language dialog and every other window.
    TForm1& Form() { return *m_form; }
    /// The exit code of the program.
    int Run();

  private:
    SimState m_state;
    StringTable m_strings;
    QtPrompter m_prompter;
    std::unique_ptr<TForm1> m_form;
};

}  // namespace powermix
