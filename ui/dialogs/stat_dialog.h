// The statistics dialog: the day's totals, each kind's energy and share of the demand, and how
// far the installed capacities were used.
#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace powermix {

class StringTable;
struct SimState;

/// Created once and shown modally again and again; its boxes keep what they showed last.
/// `Labels`[n] is the control `Label<n>` (1..31) and `Edits`[n] is `Edit<n>` (1..29); slot 0
/// of each is empty.
class TStatDialog : public QDialog {
    Q_OBJECT

  public:
    TStatDialog(const StringTable& strings, const SimState& state, QWidget* parent = nullptr);

    /// Each activation: the captions of the chosen language, then the figures of the moment
    /// (none while the clock stands at 0).
    void FormActivate();

    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    std::array<QLabel*, 32> Labels{};
    std::array<QLineEdit*, 30> Edits{};
    QPushButton* OKBtn = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void CreateValueRows();
    void CreateLoadFactorRows();
    QLabel* AddLabel(int number, int left, int top, const QString& caption = QString());
    QLineEdit* AddEdit(int number, QRect geometry, int pixelHeight);
    void SetTexts();
    void SetEdit(int number, const std::string& text);

    const StringTable& m_strings;
    const SimState& m_state;
};

}  // namespace powermix
