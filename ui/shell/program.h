// The window program from its start to its end. The constructor makes only the language
// dialog; Run() shows it, builds the main window once the dialog is on the screen, and runs the
// main window until it closes.
#pragma once

#include <memory>

#include "prompter.h"
#include "state.h"
#include "string_table.h"

namespace powermix {

class TForm1;
class TLanguageDlg;

class Program {
  public:
    /// Needs a QApplication.
    Program();
    ~Program();

    /// The first window the user sees.
    TLanguageDlg& LanguageDialog() { return *m_languageDialog; }
    /// The main window, which owns every other window; null until it is built.
    const TForm1* Form() const { return m_form.get(); }
    /// The exit code of the program.
    int Run();

  private:
    TForm1& BuildForm();

    SimState m_state;
    StringTable m_strings;
    QtPrompter m_prompter;
    std::unique_ptr<TLanguageDlg> m_languageDialog;
    std::unique_ptr<TForm1> m_form;
};

}  // namespace powermix
