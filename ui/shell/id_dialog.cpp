// The window is created before the language is chosen, so its texts are set at each showing.
#include "id_dialog.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "string_table.h"
#include "text_keys.h"

namespace powermix {

namespace {

// Lays out a small fixed-size box with a prompt, a masked entry and two buttons tied to accept and
// reject. The constructor places the controls but leaves caption and prompt unset; showEvent calls
// FormActivate, which reads them from the string table. That table is held by reference, so it
// must outlive the dialog.
const QColor DarkTeal(0, 80, 80);

QFont BoldArial11() {
    QFont font("Arial");
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

QString Text(const StringTable& strings, int number) {
    return QString::fromStdString(strings.LangString(number));
}

}  // namespace

TPasswordDlg::TPasswordDlg(const StringTable& strings, QWidget* parent)
    : QDialog(parent), m_strings(strings) {
    setFixedSize(233, 93);
    setAutoFillBackground(true);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->move(50, 9);
    Label1->setFont(BoldArial11());
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);

    Password = new QLineEdit(this);
    Password->setObjectName("Password");
    Password->setGeometry(8, 27, 217, 22);
    Password->setFont(BoldArial11());
    Password->setEchoMode(QLineEdit::Password);

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(70, 59, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(150, 59, 75, 25);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TPasswordDlg::FormActivate() {
    setWindowTitle(Text(m_strings, SIdCaption));
    Label1->setText(Text(m_strings, SIdPrompt));
    // No layout sizes the label, so it must be fitted after the text is set; otherwise a longer
    // prompt would be cut off at the old width.
    Label1->adjustSize();
    QPalette background = palette();
    background.setColor(QPalette::Window, DarkTeal);
    setPalette(background);
}

void TPasswordDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored; the
    // texts are already set then.
    if (!event->spontaneous()) {
        FormActivate();
    }
}

}  // namespace powermix
