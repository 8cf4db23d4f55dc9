// The panel of one plant kind on the main window.
#include "plant_panel.h"
#include "form_style.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <array>
#include <stdexcept>

#include "colours.h"
#include "halftone.h"
#include "numbers.h"
#include "plant_view.h"
#include "regulation.h"
#include "updown_control.h"

namespace powermix {

namespace {

constexpr QSize PanelSize(210, 90);
constexpr QSize SmallPictureSize(90, 90);
constexpr std::uint32_t TealBgr = 0x808000;
constexpr std::uint32_t WhiteBgr = 0xFFFFFF;

Plant& PlantAt(SimState& state, int kindIndex) {
    if (kindIndex < 0 || kindIndex >= KindCount) {
        throw std::out_of_range("plant panel: kind index " + std::to_string(kindIndex) +
                                " is not one of 0.." + std::to_string(KindCount - 1));
    }
    return state.Plants[std::size_t(kindIndex)];
}

void SetBackground(QWidget* widget, std::uint32_t bgr) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, FromBgr(bgr));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect place) {
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setTextMargins(0, 0, 0, 0);
    return edit;
}

bool IsLeftRelease(QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

}  // namespace

TPowerP::TPowerP(SimState& state, int kindIndex, QWidget* parent)
    : QFrame(parent), m_state(state), m_plant(PlantAt(state, kindIndex)), m_kindIndex(kindIndex) {
    resize(PanelSize);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    setFont(font);
    BuildChildren();
}

void TPowerP::BuildChildren() {
    m_pictureBox = new QLabel(this);
    m_pictureBox->setObjectName("Picture");
    m_pictureBox->setGeometry(QRect(QPoint(0, 0), SmallPictureSize));
    ShowSmallPicture();

    // The swatch lies over the picture's top right corner.
    m_swatch = new QFrame(this);
    m_swatch->setObjectName("ColourSwatch");
    m_swatch->setGeometry(62, 4, 25, 25);
    m_swatch->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    SetBackground(m_swatch, WhiteBgr);

    // One pixel taller than the panel and running past its right edge, where it is clipped.
    m_infoPanel = new QFrame(this);
    m_infoPanel->setObjectName("InfoPanel");
    m_infoPanel->setGeometry(SmallPictureSize.width() + 1, 0, 155, PanelSize.height() + 1);
    SetBackground(m_infoPanel, TealBgr);

    m_unitsLabel =
        MakeLabel(m_infoPanel, "UnitsLabel", QString::fromUtf8("Egységek"), QRect(5, 10, 55, 14));
    m_maxLabel =
        MakeLabel(m_infoPanel, "MaxLabel", QStringLiteral("Max.GW:"), QRect(5, 30, 57, 14));
    m_outputLabel = MakeLabel(m_infoPanel, "OutputLabel", QString::fromUtf8("Aktuális GW"),
                              QRect(21, 49, 89, 16));
    m_unitsEdit = MakeEdit(m_infoPanel, "UnitsEdit", QRect(65, 3, 46, 12));
    m_maxEdit = MakeEdit(m_infoPanel, "MaxEdit", QRect(65, 27, 46, 12));
    m_unitsEdit->setFrame(false);
    m_maxEdit->setFrame(false);
    m_powerEdit = MakeEdit(m_infoPanel, "PowerEdit", QRect(13, 63, 82, 20));

    m_upDown = new UpDownControl(m_infoPanel);
    m_upDown->setObjectName("UpDown");
    const QRect edit = m_powerEdit->geometry();
    m_upDown->setGeometry(edit.x() + edit.width() + 2, edit.y() + 1, 17, edit.height() - 1);
    m_upDown->SetStepCheck([this](int position) { return UpDownChanging(position); });
    connect(m_upDown, &UpDownControl::Stepped, this, [this] { UpDownClick(); });

    // What the contestant types is the shown output that the next refresh reads back.
    connect(m_powerEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { SetTypedOutput(m_plant, text.toStdString()); });
    m_powerEdit->installEventFilter(this);
    const std::array<QWidget*, 8> clickParts{m_pictureBox, m_swatch,      m_infoPanel, m_unitsLabel,
                                             m_maxLabel,   m_outputLabel, m_unitsEdit, m_maxEdit};
    for (QWidget* part : clickParts) {
        part->installEventFilter(this);
    }
}

void TPowerP::ConfigurePlant(std::uint32_t colour, ClickHandler onClick, const QImage& picture,
                             const Configuration& config) {
    // The model is read first: a value that is no number throws before anything changes.
    powermix::ConfigurePlant(m_plant, m_kindIndex, colour, config);
    SetBackground(m_swatch, colour);
    m_onClick = std::move(onClick);
    m_unitsEdit->setReadOnly(true);
    m_maxEdit->setReadOnly(true);

    // Without any section the plant stays as created, and so does its picture.
    if (!config.ini.Sections().empty()) {
        m_picture = picture.copy();
    }
    ShowSmallPicture();

    const OutputControls controls = ControlsOf(m_plant);
    m_powerEdit->setReadOnly(!controls.typed);
    m_upDown->setVisible(controls.upDown);
}

void TPowerP::SetLabelTexts(const QString& units, const QString& output) {
    m_unitsLabel->setText(units);
    m_outputLabel->setText(output);
}

void TPowerP::ShowSmallPicture() {
    m_pictureBox->setPixmap(HalftonePixmap(m_picture, SmallPictureSize, devicePixelRatioF()));
}

void TPowerP::ShowPower() {
    const QString text = FromUtf8(ShownOutputText(m_plant));
    if (m_powerEdit->text() != text) {
        m_powerEdit->setText(text);
    }
}

void TPowerP::RefreshPlant() {
    const view::PlantPanelFigures shown = view::PlantPanelView(m_plant);
    m_unitsEdit->setText(FromUtf8(shown.units));
    m_maxEdit->setText(FromUtf8(shown.maxPower));
    ClampShownOutput(m_plant);
    ShowPower();
    // The range is taken from the output before the shown value is read back.
    SetUpDownRange();
    TakeShownOutput(m_plant);
}

void TPowerP::SetUpDownRange() {
    const UpDownRange range = UpDownRangeOf(m_state, m_plant);
    m_upDown->SetRange(range.lowest, range.highest);
    m_upDown->SetPosition(range.position);
}

bool TPowerP::UpDownChanging(int newPosition) {
    return UpDownStepAllowed(m_state, m_plant, newPosition);
}

void TPowerP::UpDownClick() {
    const double output = m_upDown->Position() / 10.0;
    ShowShortest(m_plant, output);
    ShowPower();
    m_plant.ActPower = output;
    PostPlantChanged();
}

void TPowerP::PowerEditClick() {
    m_powerEdit->selectAll();
}

void TPowerP::PowerEditExit() {
    if (std::optional<double> typed = ParseReal(TrimControl(OutputText(m_plant)))) {
        m_plant.ActPower = LimitTypedOutput(m_state, m_plant, *typed);
        powermix::ShowPower(m_state, m_plant);
        // The window's observer shows it too; the panel does not depend on it being set.
        ShowPower();
    }
    PostPlantChanged();
}

void TPowerP::PowerEditKeyPress(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        PowerEditExit();
    }
}

void TPowerP::PostPlantChanged() {
    QMetaObject::invokeMethod(
        this, [this] { emit PlantChanged(); }, Qt::QueuedConnection);
}

bool TPowerP::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_powerEdit) {
        if (IsLeftRelease(event)) {
            // After the entry has placed its cursor, or it would undo the selection.
            QTimer::singleShot(0, m_powerEdit, [this] { PowerEditClick(); });
        } else if (event->type() == QEvent::FocusOut) {
            // Only a move to another control counts, not the window losing the focus.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                PowerEditExit();
            }
        } else if (event->type() == QEvent::KeyPress) {
            PowerEditKeyPress(static_cast<QKeyEvent*>(event)->key());
        }
        return false;
    }
    if (IsLeftRelease(event)) {
        auto* part = static_cast<QWidget*>(watched);
        if (m_onClick &&
            part->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            m_onClick(part);
        }
        // A label would pass the click on to the info panel, which must not see it as its own.
        return qobject_cast<QLineEdit*>(watched) == nullptr;
    }
    return QFrame::eventFilter(watched, event);
}

TPowerP* PlantPanelOfPart(QWidget* sender) {
    // The picture, the swatch and the info panel are the panel's own children; the labels and
    // entries sit on the info panel.
    if (sender == nullptr) {
        return nullptr;
    }
    return qobject_cast<TPowerP*>(sender->parentWidget());
}

}  // namespace powermix
