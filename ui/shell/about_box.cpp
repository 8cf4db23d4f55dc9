// The about box: the program's name, version and credits, and a link that opens the address of
// the setting `ArticleUrl`; by default the guide built into the program (bundled_guide.h).
#include "about_box.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>

#include "bundled_guide.h"
#include "pictures.h"
#include "program_settings.h"
#include "prompter.h"
#include "qt_translation.h"
#include "string_table.h"
#include "text_keys.h"

#ifndef POWERMIX_VERSION
// A build that defines no version gets the empty text, for which VersionText returns an empty text
// too, so the label stays blank.
#define POWERMIX_VERSION ""
#endif

namespace powermix {

namespace {

const QColor Background(192, 220, 192);
const QColor Teal(0, 128, 128);
const QColor PaleYellow(255, 255, 192);
const QColor LightYellow(255, 255, 128);
constexpr int VersionParts = 4;
constexpr int LargestVersionPart = 65535;
constexpr int ResultsLineHeight = 24;
struct Credit {
    int left, top;
};
// Positions in pixels inside Panel1. Entry i belongs to `Credits[i]` and to entry i of both text
// arrays, so all four must keep the same length and order.
constexpr Credit CreditPlaces[] = {{113, 112}, {114, 130}, {114, 145}, {113, 163}};

// The credits are not in the string tables; they follow the table's language by its name.
const char* const CreditsMagyar[] = {"Feladat: Vardony, 2019", "Program: powermix, 2026",
                                     "Napi adatok: szintetikus, 2026", "Képek: gen_pictures, 2026"};
const char* const CreditsEnglish[] = {"Task: Vardony, 2019", "Program: powermix, 2026",
                                      "Day profiles: synthetic, 2026",
                                      "Pictures: gen_pictures, 2026"};

// Sized in pixels, not points, so that the text keeps its proportion to the fixed coordinates of
// the box whatever the screen's dots per inch.
QFont BoldFont(const char* family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// A plain child widget does not paint its Window colour by itself; without the auto-fill the
// palette change would not show.
void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

QString VersionText(std::string_view version) {
    const QStringList parts =
        QString::fromUtf8(version.data(), qsizetype(version.size())).split('.', Qt::KeepEmptyParts);
    if (version.empty() || parts.size() > VersionParts) {
        return {};
    }
    QStringList four;
    for (const QString& part : parts) {
        // At most five digits, so toInt() cannot overflow; the largest, 99999, is then caught by
        // the range test.
        bool allDigits = !part.isEmpty() && part.size() <= 5;
        for (QChar c : part) {
            // Compared with '0' and '9' because QChar::isDigit() would also accept the digits of
            // other scripts.
            allDigits = allDigits && c >= '0' && c <= '9';
        }
        if (!allDigits || part.toInt() > LargestVersionPart) {
            return {};
        }
        four.append(QString::number(part.toInt()));  // digits only: no locale is involved
    }
    while (four.size() < VersionParts) {
        four.append("0");
    }
    return " " + four.join('.');
}

// Builds and places the widgets, mostly without text; FormActivate fills them in at each showing,
// so a change of language needs no new box.
TAboutBox::TAboutBox(const StringTable& strings, ProgramFiles files, Prompter& prompter,
                     QWidget* parent)
    : QDialog(parent),
      m_strings(strings),
      m_files(std::move(files)),
      m_prompter(prompter),
      m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setFixedSize(429, 271);
    SetBackground(this, Background);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Panel1->setGeometry(8, 8, 409, 217);
    SetBackground(Panel1, Teal);
    // Child widgets inherit this palette, so every label on the panel is white until SetTextColour
    // gives it a colour of its own.
    QPalette white = Panel1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Panel1->setPalette(white);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(16, 17, 64, 64);
    ProgramIcon->setScaledContents(true);

    ProductName = AddLabel("ProductName", 91, 15, BoldFont("Arial", 15));
    Comments = AddLabel("Comments", 136, 40, BoldFont("Arial", 12));
    Title2 = AddLabel("Title2", 131, 58, BoldFont("Arial Narrow", 16));
    VersionCaption = AddLabel("VersionCaption", 155, 84, BoldFont("Arial", 12));
    Version = AddLabel("Version", 202, 84, BoldFont("Arial", 12));
    CreditsHeading = AddLabel("CreditsHeading", 30, 136, BoldFont("Arial", 12));
    for (std::size_t i = 0; i < Credits.size(); ++i) {
        const QByteArray name = "Credit" + QByteArray::number(qsizetype(i + 1));
        Credits[i] = AddLabel(name.constData(), CreditPlaces[i].left, CreditPlaces[i].top,
                              BoldFont("Arial", 11));
    }

    Label8 = AddLabel("Label8", 51, 185, BoldFont("Arial Narrow", 15));
    SetTextColour(Label8, Qt::black);
    Label8->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter watches its mouse events.
    Label8->installEventFilter(this);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(167, 236, 75, 25);
    OKButton->setDefault(true);
    // Otherwise `ResultsFolder` stays null, which FormActivate tests before it sets the text.
    if (!m_files.BesideProgram) {
        // An installed program's results are not where the user would look: the box grows by
        // a line that names their folder.
        setFixedSize(429, 271 + ResultsLineHeight);
        ResultsFolder = new QLabel(this);
        ResultsFolder->setObjectName("ResultsFolder");
        // The line takes the pixels from 229 to 249, and the button moves from 236 down to 260 to
        // make room for it.
        ResultsFolder->setGeometry(8, 229, 409, ResultsLineHeight - 4);
        ResultsFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
        OKButton->move(167, 236 + ResultsLineHeight);
    }
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Panel1 must exist already, as it becomes the parent and so the owner of the label. With the
// default empty text the size is only provisional; FormActivate adjusts it again.
QLabel* TAboutBox::AddLabel(const char* name, int left, int top, const QFont& font,
                            const QString& text) {
    auto* label = new QLabel(text, Panel1);
    label->setObjectName(name);
    label->setFont(font);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// Called by showEvent, and can be repeated: it only sets values and adds no widgets.
void TAboutBox::FormActivate() {
    // The icon decoded once for the program, drawn at the screen's own pixels.
    ProgramIcon->setPixmap(ApplicationIcon().pixmap(ProgramIcon->size(), devicePixelRatioF()));
    SetTextColour(Title2, PaleYellow);
    SetBackground(Label8, PaleYellow);
    Version->setText(VersionText(POWERMIX_VERSION));

    auto text = [this](int number) { return QString::fromStdString(m_strings.LangString(number)); };
    setWindowTitle(text(501));
    ProductName->setText(text(503));
    VersionCaption->setText(text(504));
    Title2->setText(text(505));
    // The spaces widen the yellow background a little beyond the words.
    Label8->setText(" " + text(508) + " ");
    Comments->setText(text(507));
    OKButton->setText(text(320));
    if (ResultsFolder != nullptr) {
        const QString folder =
            QDir::toNativeSeparators(QDir::cleanPath(QString::fromStdString(m_files.ResultsDir)));
        ResultsFolder->setText(WithArgument(m_strings.LangMessage(SResultsSavedIn), folder));
    }

    // The language is told by the table's own name for it; any table not named "English" gets the
    // Hungarian credits.
    const bool english = m_strings.LangString(SLanguageName) == "English";
    CreditsHeading->setText(english ? "Authors:" : "Szerzők:");
    for (std::size_t i = 0; i < Credits.size(); ++i) {
        Credits[i]->setText(english ? CreditsEnglish[i] : CreditsMagyar[i]);
    }
    // The labels were sized before they had these texts and would cut them off. The icon is left
    // out because it must keep its 64 by 64 pixels.
    for (QLabel* label : Panel1->findChildren<QLabel*>()) {
        if (label != ProgramIcon) {
            label->adjustSize();
        }
    }
    SetTextColour(ProductName, LightYellow);
}

// An empty address ends the click without a message, since ArticleAddress has already reported its
// own failures.
void TAboutBox::Label8Click() {
    const QUrl url = ArticleAddress();
    if (url.isEmpty()) {
        return;
    }
    if (!m_openUrl(url)) {
        // PreferLocalFile shows the address of a file as a plain path; other addresses appear in
        // full.
        ShowError(WithArgument(m_strings.LangMessage(SCannotOpenAddress),
                               url.toString(QUrl::PreferLocalFile)));
    }
}

// Any address in the settings other than the built-in one is returned as it stands. The built-in
// one only stands for the guide, which is written out as a file at each click, and that file's
// address is returned instead. Empty after an error, which has been shown by then.
QUrl TAboutBox::ArticleAddress() {
    QUrl url;
    try {
        url = ArticleUrl(m_files.SettingsFile);
    } catch (const SettingError& error) {
        ShowError(QString::fromStdString(error.what()));
        return {};
    }
    // Built from pointer and length, because a string_view need not end in a zero.
    if (url != QUrl(QString::fromUtf8(BundledGuideUrl.data(), qsizetype(BundledGuideUrl.size())))) {
        return url;
    }
    // The guide is Hungarian for a Hungarian table and English for every other one.
    url = WriteBundledGuide(!IsHungarianTable(m_strings));
    if (url.isEmpty()) {
        ShowError(WithArgument(m_strings.LangMessage(SCannotWriteGuide), GuideFolder()));
    }
    return url;
}

void TAboutBox::ShowError(const QString& text) {
    m_prompter.Inform(this, QString::fromStdString(m_strings.LangMessage(SErrorCaption)), text);
}

// Acts on release, and only inside the label: the widget that was pressed also gets a release
// outside it, so dragging away before letting go cancels the click. Everything else goes on to
// QDialog.
bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label8 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            Label8->rect().contains(mouse->position().toPoint())) {
            Label8Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; the texts are refreshed only when the program itself shows the box.
    if (!event->spontaneous()) {
        FormActivate();
    }
}

}  // namespace powermix
