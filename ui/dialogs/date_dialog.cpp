// Entry 0 of the list is the random day; entry k stands for row k − 1 of the day table. The
// table's last row holds no day and is not offered.
#include "date_dialog.h"
#include "form_style.h"

#include <QFont>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "state.h"
#include "string_table.h"
#include "text_keys.h"

namespace powermix {

namespace {

// Offers the days of one month in a list and keeps the day taken with OK. Each showing runs
// FormActivate, which copies the month's table into m_days, resets m_choice and refills the list.
// OKBtnClick reads the date and weekday from that same copy, so entries and rows stay in step.
// After Cancel the choice is still the reset one, the random day.
constexpr int RowHeight = 15;
}  // namespace

TDateSelectDlg::TDateSelectDlg(const StringTable& strings, const SimState& state,
                               const ProfileTables& tables, std::function<Month()> chosenMonth,
                               QWidget* parent)
    : QDialog(parent),
      m_strings(strings),
      m_state(state),
      m_tables(tables),
      m_chosenMonth(std::move(chosenMonth)) {
    setWindowTitle("Select date");
    setFixedSize(240, 606);
    setFont(BoldArial(12));
    SetColours(*this, Teal);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 145, 585);

    DateList1 = new QListWidget(this);
    DateList1->setObjectName("DateList1");
    DateList1->setGeometry(20, 16, 121, 569);
    DateList1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Holds because AddEntry gives each entry the same height.
    DateList1->setUniformItemSizes(true);
    QPalette black = DateList1->palette();
    black.setColor(QPalette::Text, Qt::black);
    DateList1->setPalette(black);

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(156, 8, 75, 25);
    OKBtn->setDefault(true);
    // The choice is taken before accept(), so it is ready when the dialog reports acceptance.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        OKBtnClick();
        accept();
    });

    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(156, 38, 75, 25);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TDateSelectDlg::FormActivate() {
    m_days = SolarTable(m_tables, m_chosenMonth());
    m_choice = DateChoice{};
    DateList1->clear();
    AddEntry(FromUtf8(m_strings.LangString(SRandomDay)));
    for (int row = 0; row < ProfileDays; ++row) {
        AddEntry(FromUtf8(ShortDate(m_days[std::size_t(row)].Date, m_state.LanguageIndex)));
    }
    DateList1->setCurrentRow(0);
}

void TDateSelectDlg::AddEntry(const QString& text) {
    // The constructor appends the entry to the list, which owns it; clear() in FormActivate
    // deletes it.
    auto* entry = new QListWidgetItem(text, DateList1);
    entry->setSizeHint(QSize(0, RowHeight));
}

void TDateSelectDlg::OKBtnClick() {
    // This is -1 when no entry is current; the test entry <= 0 comes first, so item() is asked
    // only for a day's entry.
    const int entry = DateList1->currentRow();
    // An entry can be unselected with Ctrl and a click; that asks for no particular day.
    if (entry <= 0 || !DateList1->item(entry)->isSelected()) {
        m_choice = DateChoice{};
        return;
    }
    // Takes off the random entry: entry 1 is row 0 of m_days.
    const int row = entry - 1;
    const DayProfile& day = m_days[std::size_t(row)];
    m_choice.row = row;
    m_choice.date = FromUtf8(ShortDate(day.Date, m_state.LanguageIndex));
    m_choice.weekday = FromUtf8(m_strings.LangString(SWeekdays + day.Weekday));
}

void TDateSelectDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored;
    // refilling the list then would lose the selection.
    if (event->spontaneous()) {
        return;
    }
    if (const QScreen* shown = screen()) {
        move(shown->availableGeometry().center() - rect().center());
    }
    FormActivate();
}

}  // namespace powermix
