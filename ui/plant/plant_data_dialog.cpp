// The plant data dialog: one plant kind in detail, its number of units and its automatic
// regulation.
#include "plant_data_dialog.h"
#include "form_style.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "colours.h"
#include "halftone.h"
#include "mix_rules.h"
#include "numbers.h"
#include "plant_view.h"
#include "prompter.h"
#include "text_keys.h"

namespace powermix {

namespace {

// Builds a fixed-size, non-modal dialog in code, fills it from the plant at PlantIndex and writes
// the number of units and the automatic regulation back to the shared SimState. Window activation
// refills it through ShowPlant, which reads the model and takes texts and picture from the
// caller's links. Both buttons and a close event lead to FormCloseQuery, which judges the typed
// number and applies it if legal; the check box writes to the plant at once. The Build methods
// must run before anything is filled in, because they create the widgets behind the member
// pointers.
constexpr QSize ClientSize(530, 487);
constexpr QSize ImageSize(180, 187);
constexpr std::uint32_t MoneyGreenBgr = 0xC0DCC0;
constexpr std::uint32_t TealBgr = 0x808000;
constexpr std::uint32_t LightYellowBgr = 0xAEFFFF;
constexpr int EditHeight = 21;

void SetColour(QWidget* widget, QPalette::ColorRole role, std::uint32_t bgr) {
    QPalette pal = widget->palette();
    pal.setColor(role, FromBgr(bgr));
    widget->setPalette(pal);
}

// A teal group with a framed bevel inside and white text.
QFrame* MakeGroup(QWidget* parent, const char* name, QRect place) {
    auto* group = new QFrame(parent);
    group->setObjectName(name);
    group->setGeometry(place);
    group->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SetColour(group, QPalette::Window, TealBgr);
    SetColour(group, QPalette::WindowText, 0xFFFFFF);
    group->setAutoFillBackground(true);
    auto* bevel = new QFrame(group);
    // Inset by 4 pixels on each side, so a 321 by 238 group gets a 313 by 230 bevel. It is created
    // before the group's labels and entries, which therefore lie above it.
    bevel->setGeometry(4, 4, place.width() - 8, place.height() - 8);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return group;
}

// The label gets a position but no size; SetTexts sizes it once its text is known.
QLabel* MakeLabel(QWidget* parent, const char* name, QPoint place) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->move(place);
    return label;
}

QLineEdit* MakeEntry(QWidget* parent, const char* name, QRect place) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    // Entries are for display unless the caller lifts this, as BuildNumberOfUnits does for Edit9.
    edit->setReadOnly(true);
    SetEnabledColour(*edit, QPalette::Text, Qt::black);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect place) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(place);
    // Qt makes buttons in a dialog auto-default, so a focused one would answer Enter. Turning that
    // off leaves Enter to OKBtn, the default button.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TPPTDataDlg::TPPTDataDlg(SimState& state, Prompter& prompter, PlantDataLinks links, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      m_state(state),
      m_prompter(prompter),
      m_links(std::move(links)) {
    // An empty std::function would fail only when first called, so all four are checked before any
    // widget is built. The test reads m_links because the parameter has been moved from.
    if (!m_links.text || !m_links.timerRunning || !m_links.refreshAll || !m_links.picture) {
        throw std::invalid_argument(
            "plant data dialog: the text, timer, refresh and picture links must all be given");
    }
    setModal(false);
    setFixedSize(ClientSize);
    SetColour(this, QPalette::Window, MoneyGreenBgr);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);

    BuildUnitParameters();
    BuildNumberOfUnits();
    BuildCurrentValues();
    BuildControls();
    // Must follow BuildControls, which creates the Image1 it draws into.
    FormCreate();
}

void TPPTDataDlg::BuildUnitParameters() {
    Panel2 = MakeGroup(this, "Panel2", QRect(8, 5, 321, 238));
    Label12 = MakeLabel(Panel2, "Label12", QPoint(49, 8));
    // A row refers to the member pointers themselves, so the loop below sets Label2, Edit2 and the
    // rest through it. Edit15 stands third on screen, between Edit3 and Edit4.
    struct Row {
        QLabel*& label;
        const char* labelName;
        int labelTop;
        QLineEdit*& edit;
        const char* editName;
        int editTop;
    };
    const Row rows[] = {
        {Label2, "Label2", 34, Edit2, "Edit2", 27},
        {Label3, "Label3", 57, Edit3, "Edit3", 52},
        {Label18, "Label18", 82, Edit15, "Edit15", 77},
        {Label4, "Label4", 108, Edit4, "Edit4", 102},
        {Label5, "Label5", 131, Edit5, "Edit5", 127},
        {Label6, "Label6", 156, Edit6, "Edit6", 152},
        {Label7, "Label7", 181, Edit7, "Edit7", 177},
        {Label8, "Label8", 206, Edit8, "Edit8", 203},
    };
    for (const Row& row : rows) {
        row.label = MakeLabel(Panel2, row.labelName, QPoint(20, row.labelTop));
        row.edit = MakeEntry(Panel2, row.editName, QRect(230, row.editTop, 75, EditHeight));
    }
}

void TPPTDataDlg::BuildNumberOfUnits() {
    Panel4 = MakeGroup(this, "Panel4", QRect(8, 246, 321, 80));
    Label9 = MakeLabel(Panel4, "Label9", QPoint(18, 18));
    Edit9 = MakeEntry(Panel4, "Edit9", QRect(230, 14, 75, 24));
    Edit9->setReadOnly(false);
    SetEnabledColour(*Edit9, QPalette::Base, FromBgr(LightYellowBgr));
    // Lets eventFilter see this entry's clicks and focus changes without a subclass of QLineEdit.
    Edit9->installEventFilter(this);
    Button1 = MakeButton(Panel4, "Button1", QRect(28, 42, 75, 25));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TPPTDataDlg::BuildCurrentValues() {
    Panel1 = MakeGroup(this, "Panel1", QRect(8, 332, 321, 147));
    Label11 = MakeLabel(Panel1, "Label11", QPoint(32, 11));
    Label10 = MakeLabel(Panel1, "Label10", QPoint(16, 39));
    Edit10 = MakeEntry(Panel1, "Edit10", QRect(233, 34, 63, EditHeight));
    Label15 = MakeLabel(Panel1, "Label15", QPoint(16, 66));
    Edit11 = MakeEntry(Panel1, "Edit11", QRect(233, 60, 63, EditHeight));
    Label13 = MakeLabel(Panel1, "Label13", QPoint(16, 93));
    Edit12 = MakeEntry(Panel1, "Edit12", QRect(235, 87, 63, EditHeight));
    Label16 = MakeLabel(Panel1, "Label16", QPoint(16, 117));
    Edit13 = MakeEntry(Panel1, "Edit13", QRect(235, 114, 63, EditHeight));
}

void TPPTDataDlg::BuildControls() {
    Panel3 = MakeGroup(this, "Panel3", QRect(340, 233, 185, 245));
    Label14 = MakeLabel(Panel3, "Label14", QPoint(57, 10));
    Label19 = MakeLabel(Panel3, "Label19", QPoint(32, 56));
    CheckBox1 = new QCheckBox(Panel3);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(42, 77, 117, 17);
    // Unlike toggled, clicked is not emitted by setChecked, so filling the dialog in ShowPlant
    // does not write back to the plant.
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this](bool checked) { CheckBox1Click(checked); });

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(QRect(QPoint(340, 38), ImageSize));

    // Over the picture's top right corner.
    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    // Image1 spans x 340 to 519 and y 38 to 224, so this square lies inside it. It shows on top
    // because it is created later under the same parent.
    Shape1->setGeometry(464, 45, 50, 50);
    Shape1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Shape1->setLineWidth(1);
    Shape1->setAutoFillBackground(true);

    OKBtn = MakeButton(this, "OKBtn", QRect(445, 8, 75, 25));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
}

void TPPTDataDlg::FormCreate() {
    Image1->setPixmap(HalftonePixmap(QImage(), ImageSize, devicePixelRatioF()));
}

// Guards the uses of PlantIndex, a public field, before the cast to size_t, which would turn -1
// into a huge index.
bool TPPTDataDlg::ValidIndex() const {
    return PlantIndex >= 0 && PlantIndex < KindCount;
}

// Runs with each fill, so a change in the text table shows at the next one. Apart from Label15, a
// label's text number is 300 plus the number in its name: Label18 takes 318.
void TPPTDataDlg::SetTexts() {
    const auto text = [this](int number) { return FromUtf8(m_links.text(number)); };
    setWindowTitle(text(SPlantDataCaption));
    Button1->setText(text(301));
    OKBtn->setText(text(320));
    CheckBox1->setText(text(315));
    const std::pair<QLabel*, int> labels[] = {
        {Label2, 302},  {Label3, 303},  {Label4, 304},  {Label5, 305},  {Label6, 306},
        {Label7, 307},  {Label8, 308},  {Label9, 309},  {Label10, 310}, {Label11, 311},
        {Label12, 312}, {Label13, 313}, {Label14, 314}, {Label16, 316}, {Label18, 318},
        {Label19, 319}, {Label15, 324},
    };
    for (const auto& [label, number] : labels) {
        label->setText(text(number));
        // The labels were made without a size, and the length of a text depends on the table.
        label->adjustSize();
    }
}

void TPPTDataDlg::ShowPlant() {
    if (!ValidIndex()) {
        return;
    }
    Plant& p = m_state.Plants[std::size_t(PlantIndex)];
    SetTexts();
    // Comes before PlantDataView, so the figures are taken from the plant as this call leaves it.
    ShowPower(m_state, p);

    const view::PlantDataFigures shown = view::PlantDataView(p);
    // The pairs refer to strings inside shown, which must therefore stay alive until the loop has
    // run.
    const std::pair<QLineEdit*, const std::string&> boxes[] = {
        {Edit2, shown.name},        {Edit3, shown.maxPower},       {Edit15, shown.minPower},
        {Edit4, shown.flexibility}, {Edit5, shown.investmentCost}, {Edit6, shown.runningCost},
        {Edit7, shown.co2},         {Edit8, shown.maxReserve},     {Edit9, shown.units},
        {Edit10, shown.output},     {Edit11, shown.hourCo2},       {Edit12, shown.hourCost},
        {Edit13, shown.stored},
    };
    for (const auto& [box, text] : boxes) {
        // For Edit9 this replaces a number that was typed but not yet applied.
        box->setText(FromUtf8(text));
    }
    CheckBox1->setChecked(p.AutoControl);
    ShowPicture(p);

    // The number of units is set only while no hour is being simulated.
    Button1->setEnabled(!m_links.timerRunning());
    Edit9->setEnabled(Button1->isEnabled());
    Edit9->setToolTip(FromUtf8(m_links.text(SMaximalValue) + shown.maxUnits));
    SetEnabledColour(*Edit9, QPalette::Base, FromBgr(LightYellowBgr));
    SetColour(Shape1, QPalette::Window, p.KindColour);
}

void TPPTDataDlg::ShowPicture(const Plant& plant) {
    const QImage picture = m_links.picture(plant.kind_index);
    // A null picture leaves the pixmap that Image1 already has.
    if (!picture.isNull()) {
        Image1->setPixmap(HalftonePixmap(picture, ImageSize, devicePixelRatioF()));
    }
}

void TPPTDataDlg::FormActivate() {
    // The fill comes first because setText clears the selection; afterwards the whole number is
    // selected, ready to be typed over.
    ShowPlant();
    Edit9->selectAll();
    Edit9->setFocus();
}

void TPPTDataDlg::Edit9Click() {
    Edit9->selectAll();
}

void TPPTDataDlg::Edit9Exit() {
    // Rejects just what is no number or is negative: "abc" and "-3" are refused, while a number
    // that is too high passes here and is judged in FormCloseQuery.
    const std::optional<int> n = ParseInt(TrimControl(Edit9->text().toStdString()));
    if (!n || *n < 0) {
        // After the focus has gone where it was going, so that it can be taken back.
        QTimer::singleShot(0, this, [this] { RefuseNumber(); });
    }
}

void TPPTDataDlg::RefuseNumber() {
    Edit9->selectAll();
    Edit9->setFocus();
}

void TPPTDataDlg::CheckBox1Click(bool checked) {
    if (ValidIndex()) {
        m_state.Plants[std::size_t(PlantIndex)].AutoControl = checked;
    }
}

// Decides whether the dialog may close, and applies the number of units on the way. OKBtnClick and
// closeEvent act on the answer; Button1Click wants just the applying.
bool TPPTDataDlg::FormCloseQuery() {
    // Until one of the two buttons has been pressed, closing is allowed without reading or
    // applying the entry.
    if (!m_resultOk) {
        return true;
    }
    if (!ValidIndex()) {
        return false;
    }
    const std::optional<int> n = ParseInt(TrimControl(Edit9->text().toStdString()));
    // Text that is no number is handled like a negative one. A Legal verdict thus implies that n
    // holds a value, which the *n in the call of ApplyUnits relies on.
    const UnitsVerdict verdict = n ? JudgeUnits(m_state, PlantIndex, *n) : UnitsVerdict::Negative;
    if (verdict == UnitsVerdict::Negative) {
        RefuseNumber();
        return false;
    }
    if (verdict == UnitsVerdict::Legal) {
        ApplyUnits(m_state, PlantIndex, *n);
        // Follows ApplyUnits so that the main window reads the new number.
        m_links.refreshAll();
        return true;
    }
    // Too many units of the kind and too much capacity in all get the same message.
    m_prompter.Inform(this, FromUtf8(m_links.text(SErrorCaption)),
                      FromUtf8(m_links.text(SNotSoManyUnits)));
    RefuseNumber();
    return false;
}

void TPPTDataDlg::OKBtnClick() {
    // Set before the check, which would otherwise return true at once and apply nothing.
    m_resultOk = true;
    if (FormCloseQuery()) {
        // Hiding sends no close event, so the check does not run a second time, and the dialog can
        // be shown again.
        hide();
    }
}

void TPPTDataDlg::Button1Click() {
    m_resultOk = true;
    // The answer is dropped because this button leaves the dialog open either way. The refresh
    // below also runs after a refused number.
    FormCloseQuery();
    m_links.refreshAll();
}

bool TPPTDataDlg::event(QEvent* event) {
    // Activation refills the dialog, then the event still goes on to QDialog.
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return QDialog::event(event);
}

bool TPPTDataDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit9) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // After the entry has placed its cursor, or it would undo the selection.
            QTimer::singleShot(0, Edit9, [this] { Edit9Click(); });
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another window or opening a popup such as the context menu does not
            // check the number; moving to another control does.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                Edit9Exit();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPPTDataDlg::closeEvent(QCloseEvent* event) {
    // QDialog's own closeEvent is not called: it closes through reject(), which does nothing here,
    // so the dialog would refuse to close.
    event->setAccepted(FormCloseQuery());
}

// The dialog has no Cancel: Escape leaves it as it is.
void TPPTDataDlg::reject() {}

}  // namespace powermix
