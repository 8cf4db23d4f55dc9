// The list entries carry, after the name and a run of blanks, the position of their table
// among the dialog's parts (frame, OK, Cancel, list, then the tables); the list is too narrow
// to show more than the name.
#include "language_dialog.h"
#include "form_style.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>

#include "numbers.h"
#include "state.h"

namespace powermix {

namespace {

// Frame 0, OK button 1, Cancel button 2, the list 3; the tables follow.
constexpr int FirstTablePart = 4;
constexpr int BlanksAfterName = 20;

std::vector<BuiltinTable> AllBuiltinTables() {
    const auto& tables = BuiltinTables();
    return {tables.begin(), tables.end()};
}

}  // namespace

TLanguageDlg::TLanguageDlg(StringTable& stringTable, SimState& state, QWidget* parent)
    : TLanguageDlg(stringTable, state, AllBuiltinTables(), parent) {}

TLanguageDlg::TLanguageDlg(StringTable& stringTable, SimState& state,
                           std::vector<BuiltinTable> tables, QWidget* parent)
    : QDialog(parent), m_stringTable(stringTable), m_state(state), m_tables(std::move(tables)) {
    setWindowTitle("Language");
    setFixedSize(279, 106);
    SetColours(*this, Teal);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 153, 89);

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(180, 8, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(180, 38, 75, 25);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(false);
    ComboBox1->move(48, 32);
    ComboBox1->setFixedWidth(89);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The drop-down keeps the list's width too, so that only the names show.
    ComboBox1->setItemDelegate(new QStyledItemDelegate(ComboBox1));
    ComboBox1->view()->setTextElideMode(Qt::ElideNone);
    ComboBox1->view()->window()->setMaximumWidth(ComboBox1->width());

    FormCreate();
}

void TLanguageDlg::FormCreate() {
    ComboBox1->clear();
    for (std::size_t i = 0; i < m_tables.size(); ++i) {
        const QString name =
            QString::fromUtf8(m_tables[i].name.data(), qsizetype(m_tables[i].name.size()));
        const QString part = QString::fromStdString(FormatInt(FirstTablePart + int(i)));
        ComboBox1->addItem(name + QString(BlanksAfterName, ' ') + ";" + part);
    }
    // A list without a selection until the dialog is first shown.
    ComboBox1->setCurrentIndex(-1);
    m_chosenTable = nullptr;
}

const BuiltinTable* TLanguageDlg::TableOfItem(int position) const {
    if (position < 0 || position >= ComboBox1->count()) {
        return nullptr;
    }
    const QString entry = ComboBox1->itemText(position);
    const qsizetype separator = entry.indexOf(';');
    if (separator < 0) {
        return nullptr;  // the frame, part 0
    }
    const std::string number = entry.mid(separator + 1).toStdString();
    const std::optional<int> part = ParseInt(TrimControl(number));
    if (!part || *part < FirstTablePart || *part - FirstTablePart >= int(m_tables.size())) {
        return nullptr;
    }
    return &m_tables[std::size_t(*part - FirstTablePart)];
}

void TLanguageDlg::FormActivate() {
    if (ComboBox1->count() == 1) {
        m_chosenTable = TableOfItem(0);
        // Closing from inside the showing would end the modal loop before it starts.
        QMetaObject::invokeMethod(
            this, [this] { done(QDialog::Accepted); }, Qt::QueuedConnection);
        return;
    }
    ComboBox1->setCurrentIndex(0);
}

void TLanguageDlg::FormCloseQuery(int closeResult) {
    if (closeResult != QDialog::Accepted) {
        return;
    }
    const int selected = ComboBox1->currentIndex();
    if (selected >= 0) {
        m_chosenTable = TableOfItem(selected);
    }
    if (m_chosenTable != nullptr) {
        m_stringTable.Load(m_chosenTable->text);
        m_state.LanguageIndex = selected;
    }
}

void TLanguageDlg::done(int closeResult) {
    FormCloseQuery(closeResult);
    QDialog::done(closeResult);
}

void TLanguageDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;  // the window system showing it again, not a new showing
    }
    if (const QScreen* shown = screen()) {
        move(shown->availableGeometry().center() - rect().center());
    }
    FormActivate();
}

}  // namespace powermix
