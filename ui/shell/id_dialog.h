// The dialog that asks for the contestant's ID once, at start-up.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace powermix {

class StringTable;

/// Collects the ID in `Password`; what follows from it is the main window's business. The box
/// masks what is typed because the jury's access code is entered there too.
class TPasswordDlg : public QDialog {
    Q_OBJECT

  public:
    explicit TPasswordDlg(const StringTable& strings, QWidget* parent = nullptr);

    /// Each showing: caption, prompt and background (the texts of the chosen language).
    void FormActivate();

    QLabel* Label1 = nullptr;
    QLineEdit* Password = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    const StringTable& m_strings;
};

}  // namespace powermix
