// The choice of the day to simulate: one of the measured days of the month, or a random one.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "day_profiles.h"

class QFrame;
class QListWidget;
class QPushButton;
class QShowEvent;

namespace powermix {

class StringTable;
struct SimState;

/// What OK chose. Row −1 asks for a random working day and nothing else changes; any other
/// row is the day's row in the profile tables (`DayIndex`), with the texts of its date and
/// weekday for the main window's labels.
struct DateChoice {
    static constexpr int RandomDay = -1;
    int row = RandomDay;
    QString date;
    QString weekday;
};

/// Lists "random" and the 310 measured days of the month the main window shows. The main
/// window applies `Choice()` after an accepted showing.
class TDateSelectDlg : public QDialog {
    Q_OBJECT

  public:
    /// `chosenMonth` tells, at each showing, which month the main window has selected.
    TDateSelectDlg(const StringTable& strings, const SimState& state, const ProfileTables& tables,
                   std::function<Month()> chosenMonth, QWidget* parent = nullptr);

    /// Each showing: copies the month's days and lists them, the random entry selected.
    void FormActivate();
    /// Takes the selected entry as the choice; OK then closes the dialog.
    void OKBtnClick();
    const DateChoice& Choice() const { return m_choice; }

    QFrame* Bevel1 = nullptr;
    QListWidget* DateList1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void AddEntry(const QString& text);

    const StringTable& m_strings;
    const SimState& m_state;
    const ProfileTables& m_tables;
    std::function<Month()> m_chosenMonth;
    ProfileTable m_days{};
    DateChoice m_choice;
};

}  // namespace powermix
