// The statistics dialog's layout; its figures come from the view layer.
#include "stat_dialog.h"
#include "form_style.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "stat_view.h"
#include "string_table.h"
#include "text_keys.h"

namespace powermix {

namespace {

// Builds a dialog at fixed pixel positions from two tables and fills it with the figures of
// view::StatView. The constructor creates the labels and boxes and stores each in Labels or Edits
// under its number, and SetTexts and SetEdit find them again by that number. FormActivate sets the
// captions and then the figures; it runs at each showing and whenever the window becomes active.
constexpr int CaptionLeft = 24;
constexpr int ValueLeft = 290;
constexpr int ValueHeight = 24;
constexpr int ValuePixels = 13;
constexpr int SmallPixels = 12;  // the percentage and load-factor columns
constexpr int PercentWidth = 50;
constexpr int SmallHeight = 23;
constexpr int PercentSignLeft = 422;
constexpr int LoadCaptionLeft = 457;
constexpr int LoadLeft = 557;
constexpr int LoadWidth = 40;
constexpr int CaptionTexts = 400;  // Label<n> shows text 400 + n

// The numbers label, edit, share and sign are indexes into Labels and Edits. Zero can stand for
// "no percentage box" because slot 0 of Edits holds no control.
struct ValueRow {
    int label, labelTop;
    int edit, editTop, editWidth;
    int share = 0, shareLeft = 0, shareTop = 0;  // 0: no percentage box
    int sign = 0, signTop = 0;                   // the "%" label beside it
};

// The row that starts with 13 reads: Label13 at height 89, Edit13 at 84 and 70 wide, its
// percentage in Edit22 at (365, 84), and the sign Label22 at 89. Rows of five numbers leave share
// at 0. With LoadRows and the labels 23 and 24, each of Label1..31 and Edit1..29 is made once; a
// number left out would leave a null slot, which SetTexts or SetEdit uses without a test.
constexpr ValueRow ValueRows[] = {
    {1, 32, 1, 29, 125},
    {2, 59, 2, 56, 125},
    {13, 89, 13, 84, 70, 22, 365, 84, 22, 89},
    {3, 115, 3, 112, 69, 21, 365, 112, 21, 117},
    {4, 142, 4, 139, 125},
    {5, 169, 5, 166, 125},
    {6, 196, 6, 193, 68, 14, 364, 193, 14, 199},
    {7, 223, 7, 220, 68, 15, 364, 220, 15, 227},
    {8, 252, 8, 247, 69, 16, 364, 247, 16, 253},
    {9, 279, 9, 274, 69, 17, 364, 274, 17, 279},
    {10, 306, 10, 301, 69, 18, 364, 301, 18, 307},
    {11, 333, 11, 328, 70, 19, 364, 328, 19, 335},
    {12, 360, 12, 355, 70, 20, 364, 355, 20, 359},
};

struct LoadRow {
    int label, labelTop, edit, editTop;
};

// The first entry puts Label25 at height 155 beside Edit23 at 152.
constexpr LoadRow LoadRows[] = {
    {25, 155, 23, 152}, {26, 199, 24, 194}, {27, 224, 25, 221}, {28, 249, 26, 248},
    {29, 276, 27, 274}, {30, 304, 28, 299}, {31, 329, 29, 326},
};

// The labels whose caption comes from the string table; the "%" labels 14..22 keep theirs.
bool HasTableCaption(int label) {
    // Must agree with the sign numbers in ValueRows, or SetTexts would overwrite a "%".
    return label <= 13 || label >= 23;
}

}  // namespace

TStatDialog::TStatDialog(const StringTable& strings, const SimState& state, QWidget* parent)
    : QDialog(parent), m_strings(strings), m_state(state) {
    setFixedSize(628, 403);
    setFont(BoldArial(13));
    SetColours(*this, Teal);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(16, 10, 425, 381);
    Bevel2 = new QFrame(this);
    Bevel2->setObjectName("Bevel2");
    Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel2->setGeometry(451, 114, 155, 243);

    CreateValueRows();
    CreateLoadFactorRows();

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(491, 41, 75, 29);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TStatDialog::CreateValueRows() {
    for (const ValueRow& row : ValueRows) {
        AddLabel(row.label, CaptionLeft, row.labelTop);
        AddEdit(row.edit, QRect(ValueLeft, row.editTop, row.editWidth, ValueHeight), ValuePixels);
        if (row.share != 0) {
            AddEdit(row.share, QRect(row.shareLeft, row.shareTop, PercentWidth, SmallHeight),
                    SmallPixels);
            AddLabel(row.sign, PercentSignLeft, row.signTop, "%");
        }
    }
}

void TStatDialog::CreateLoadFactorRows() {
    // Two lines of heading above the column, with no box of their own.
    AddLabel(24, 459, 117);
    AddLabel(23, 464, 133);
    for (const LoadRow& row : LoadRows) {
        AddLabel(row.label, LoadCaptionLeft, row.labelTop);
        AddEdit(row.edit, QRect(LoadLeft, row.editTop, LoadWidth, SmallHeight), SmallPixels);
    }
}

QLabel* TStatDialog::AddLabel(int number, int left, int top, const QString& caption) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString("Label%1").arg(number));
    label->move(left, top);
    // No layout sizes these labels, so each takes its size from its text; SetTexts repeats this
    // once the real caption is in.
    label->adjustSize();
    // The number must be below the array's size, since operator[] does not check it.
    Labels[std::size_t(number)] = label;
    return label;
}

QLineEdit* TStatDialog::AddEdit(int number, QRect geometry, int pixelHeight) {
    // The "0" stays until StatView first returns figures.
    auto* edit = new QLineEdit("0", this);
    edit->setObjectName(QString("Edit%1").arg(number));
    edit->setGeometry(geometry);
    edit->setReadOnly(true);
    edit->setFont(BoldArial(pixelHeight));
    QPalette black = edit->palette();
    black.setColor(QPalette::Text, Qt::black);
    black.setColor(QPalette::Base, Qt::white);
    edit->setPalette(black);
    Edits[std::size_t(number)] = edit;
    return edit;
}

void TStatDialog::FormActivate() {
    SetTexts();
    // Before the first hour of a day the boxes keep what they showed last.
    if (const std::optional<view::StatBoxes> boxes = view::StatView(m_state)) {
        // Only the boxes named in the result are written; the others keep their text.
        for (const auto& [box, text] : *boxes) {
            SetEdit(box, text);
        }
    }
}

void TStatDialog::SetTexts() {
    // Text 400 is the window's title, and the labels follow it: Label7 takes text 407.
    setWindowTitle(QString::fromStdString(m_strings.LangString(CaptionTexts)));
    for (int n = 1; n < int(Labels.size()); ++n) {
        if (HasTableCaption(n)) {
            Labels[std::size_t(n)]->setText(
                QString::fromStdString(m_strings.LangString(CaptionTexts + n)));
            Labels[std::size_t(n)]->adjustSize();
        }
    }
    OKBtn->setText(QString::fromStdString(m_strings.LangString(SOk)));
}

void TStatDialog::SetEdit(int number, const std::string& text) {
    Edits[std::size_t(number)]->setText(QString::fromStdString(text));
}

void TStatDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // When the window system shows the window again, it is not centred anew, so it stays where the
    // user put it.
    if (event->spontaneous()) {
        return;
    }
    if (const QScreen* shown = screen()) {
        move(shown->availableGeometry().center() - rect().center());
    }
    FormActivate();
}

bool TStatDialog::event(QEvent* event) {
    // Coming back to the dialog while the day runs on shows the figures of that moment.
    if (event->type() == QEvent::WindowActivate) {
        // A first showing can bring a WindowActivate too, so FormActivate may run twice in a row;
        // it sets the same controls again and creates nothing.
        FormActivate();
    }
    return QDialog::event(event);
}

}  // namespace powermix
