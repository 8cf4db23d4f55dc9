// The first window the user sees: the choice of the language the whole program speaks.
#pragma once

#include <QDialog>
#include <vector>

#include "string_table.h"

class QComboBox;
class QFrame;
class QPushButton;
class QShowEvent;

namespace powermix {

struct SimState;

/// Offers the built-in string tables; OK loads the chosen one into the active table and sets
/// `LanguageIndex`. Closing it any other way leaves the table empty (the program then ends).
class TLanguageDlg : public QDialog {
    Q_OBJECT

  public:
    TLanguageDlg(StringTable& stringTable, SimState& state, QWidget* parent = nullptr);
    /// A dialog that offers `tables` instead of the two built-in ones, in this order.
    TLanguageDlg(StringTable& stringTable, SimState& state, std::vector<BuiltinTable> tables,
                 QWidget* parent = nullptr);

    /// The table that the list entry at `position` names; nullptr when the entry names none
    /// (no ";" in it, a part that is no table, or no such entry).
    const BuiltinTable* TableOfItem(int position) const;
    /// The table picked so far; nullptr until one is.
    const BuiltinTable* ChosenTable() const { return m_chosenTable; }
    /// Whether the dialog was closed with OK.
    bool Confirmed() const { return result() == QDialog::Accepted; }

    /// Each showing: a single entry is taken at once; otherwise the first entry is offered.
    void FormActivate();
    /// Every close: with OK, the selected table is loaded and becomes the language.
    void FormCloseQuery(int closeResult);

    void done(int closeResult) override;

    QFrame* Bevel1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QComboBox* ComboBox1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate();

    StringTable& m_stringTable;
    SimState& m_state;
    std::vector<BuiltinTable> m_tables;
    const BuiltinTable* m_chosenTable = nullptr;
};

}  // namespace powermix
