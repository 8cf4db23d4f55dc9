// The plant data dialog: one plant kind in detail (parameters per unit, the current hour's
// values, picture and colour), where the contestant sets the number of units and switches the
// kind's automatic regulation. One modeless instance that stays on top of the main window.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <string>

#include "state.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace powermix {

class Prompter;

/// What the dialog needs from the main window.
struct PlantDataLinks {
    std::function<std::string(int number)> text;   ///< the string table's LangString
    std::function<bool()> timerRunning;            ///< the hour timer is on
    std::function<void()> refreshAll;              ///< the main window's RefreshAll
    std::function<QImage(int kindIndex)> picture;  ///< the full-size picture of a kind
};

class TPPTDataDlg : public QDialog {
    Q_OBJECT

  public:
    /// Throws std::invalid_argument when a link is missing.
    TPPTDataDlg(SimState& state, Prompter& prompter, PlantDataLinks links,
                QWidget* parent = nullptr);

    /// The kind shown, an index into Plants; written by the main window before it shows the
    /// dialog. Any other value leaves the dialog as it is.
    int PlantIndex = 0;

    /// Fills the dialog from Plants[PlantIndex]; also while it is hidden.
    void ShowPlant();
    /// What activating the dialog does: fill it and put the focus into the units entry.
    void FormActivate();
    /// The check that applies the number of units when the result is OK; false keeps the
    /// dialog open.
    bool FormCloseQuery();

    // Handlers of the dialog's controls.
    void OKBtnClick();
    void Button1Click();
    void Edit9Click();
    void Edit9Exit();
    void CheckBox1Click(bool checked);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void FormCreate();
    void BuildUnitParameters();
    void BuildNumberOfUnits();
    void BuildCurrentValues();
    void BuildControls();
    void SetTexts();
    void ShowPicture(const Plant& plant);
    void RefuseNumber();
    bool ValidIndex() const;

    SimState& m_state;
    Prompter& m_prompter;
    PlantDataLinks m_links;
    /// Set by Hide and Set; from then on every close request checks the number of units.
    bool m_resultOk = false;

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QLineEdit* Edit15 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QFrame* Shape1 = nullptr;
};

}  // namespace powermix
