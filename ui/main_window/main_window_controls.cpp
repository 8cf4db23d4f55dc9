// The controls of the main window, created at their places with their looks.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

#include "chart_panel.h"
#include "colours.h"
#include "form_style.h"
#include "main_window.h"
#include "plant_panel.h"

namespace powermix {

namespace {

// Hands back the pointer it was given, so a widget can be created, named and placed in one
// expression. The geometry is x, y, width and height in the parent's pixels; no layout moves the
// widget afterwards.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, QRect geometry) {
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// The font set on the panel passes to the children that set none of their own, so labels, buttons
// and radio buttons placed in it need no font call.
QFrame* TealPanel(QWidget* parent, const char* name, QRect geometry, int textPixels) {
    auto* panel = Place(new QFrame(parent), name, geometry);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    SetColours(*panel, Teal);
    panel->setFont(BoldArial(textPixels));
    return panel;
}

QLabel* PanelLabel(QWidget* parent, const char* name, QRect geometry, const QString& text = {}) {
    auto* label = Place(new QLabel(text, parent), name, geometry);
    label->setWordWrap(false);
    return label;
}

// Read-only stops typing, while setText from the code still works.
QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name, QRect geometry, int textPixels) {
    auto* edit = Place(new QLineEdit(parent), name, geometry);
    edit->setReadOnly(true);
    edit->setFont(BoldArial(textPixels));
    SetEnabledColour(*edit, QPalette::Text, Qt::black);
    SetEnabledColour(*edit, QPalette::Base, Qt::white);
    return edit;
}

QPushButton* Button(QWidget* parent, const char* name, QRect geometry, const QString& text) {
    auto* button = Place(new QPushButton(text, parent), name, geometry);
    SetEnabledColour(*button, QPalette::ButtonText, Qt::black);
    return button;
}

// A plain child frame lets its parent show through; only with the auto-fill does the Window colour
// of its palette get painted. The palette is a copy, so it has to be set back after the change.
QFrame* Shape(QWidget* parent, const char* name, QRect geometry, const QColor& fill, bool framed) {
    auto* shape = Place(new QFrame(parent), name, geometry);
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, fill);
    shape->setPalette(palette);
    if (framed) {
        shape->setFrameShape(QFrame::Box);
        shape->setLineWidth(1);
    }
    return shape;
}

}  // namespace

// Fits the window at the first showing only; a window hidden and shown again keeps the size and
// place it had.
void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_fitted) {
        m_fitted = true;
        FitToScreen();
    }
}

// The menu bar takes its height only when it is laid out with its texts, after the window has
// been fitted: the window grows with it (unless the user has sized it), so that the client area
// shows whole wherever the screen has room for it.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A size other than m_fittedSize means that the user has resized the window, and then it is
    // left alone. The event is only watched: it still goes on to the menu bar.
    if (watched == menuWidget() && event->type() == QEvent::Resize && m_fitted &&
        size() == m_fittedSize) {
        FitToScreen();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Sizes the window to the client area plus the menu bar, cut to the free part of the screen. With
// a menu of 22 pixels the whole is 922 x 662; a free area of 800 x 600 and a frame of 2 x 31 leave
// 798 x 569, and the scroll area covers the rest.
void TForm1::FitToScreen() {
    const QRect room = screen()->availableGeometry();
    // The frame is known once a window manager has framed the window; until then it counts nothing.
    const QSize frame = frameGeometry().size() - geometry().size();
    // Before the bar is laid out its height can be less than its texts need, so the larger of the
    // actual and the wanted height counts.
    const int menuHeight = std::max(menuWidget()->height(), menuWidget()->sizeHint().height());
    const QSize whole(m_clientArea->width(), m_clientArea->height() + menuHeight);
    // Must come before the resize: when the menu bar has grown, the smaller maximum of the
    // previous fit would hold the window back. It also keeps the user from pulling the window
    // larger than its content.
    setMaximumSize(whole);
    resize(whole.boundedTo(room.size() - frame));
    // Read back rather than taken from the request, because eventFilter compares it with the size
    // the window really has.
    m_fittedSize = size();
    const QSize outer = size() + frame;
    // Where it was to open, moved in as far as needed; the top left corner stays on the screen.
    const int left = std::max(room.left(), std::min(x(), room.right() + 1 - outer.width()));
    // QRect::bottom() is the last row inside, hence the + 1. With rows 0 to 727 free and an outer
    // height of 693, a window at y = 133 moves up to 728 - 693 = 35. The outer max makes the top
    // edge win when the window is taller than the room.
    const int top = std::max(room.top(), std::min(y(), room.bottom() + 1 - outer.height()));
    move(left, top);
}

// Builds the client area first, as the parent of the charts and panels, then the menu, the
// contents and the timer. The starting choices come last because they need the radio buttons that
// the panel methods create.
void TForm1::FormCreate() {
    setWindowTitle(QString::fromUtf8("Villamosenergia termel\xc3\xa9s"));
    // With CustomizeWindowHint the title bar gets just the parts listed, so there is no minimise
    // or maximise button. Changing the flags hides a visible window, so this belongs before the
    // first showing.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    QFont font("Arial");
    font.setPointSize(8);
    setFont(font);

    auto* area = new QWidget(this);
    area->setObjectName("ClientArea");
    SetColours(*area, MoneyGreen, Qt::black);
    // Every child has a fixed place, so this size must cover them all: Panel1 ends at x = 390 +
    // 518 = 908 and Panel2 at y = 379 + 254 = 633. FitToScreen also works from it.
    area->setFixedSize(922, 640);
    m_clientArea = area;
    // At a large scale factor the client area may not fit the screen: it scrolls instead.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("ClientScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area becomes the owner of the client area and, not being set to resize its
    // widget, leaves it at its fixed size.
    scroll->setWidget(area);
    setCentralWidget(scroll);
    CreateMenu();
    // The menu bar exists only once CreateMenu has asked for it, so the filter cannot be installed
    // earlier.
    menuWidget()->installEventFilter(this);
    // The wished opening place; FitToScreen starts from it and shifts the window only if it would
    // leave the screen.
    move(255, 133);

    UpperPlot = new TSpPlot(area, m_state);
    UpperPlot->setObjectName("UpperPlot");
    UpperPlot->move(390, 85);
    UpperPlot->Stacked = true;
    LowerPlot = new TSpPlot(area, m_state);
    LowerPlot->setObjectName("LowerPlot");
    LowerPlot->move(390, 362);
    LowerPlot->Stacked = false;

    CreateTotalsPanel(area);
    CreateDayPanel(area);
    CreateRunPanel(area);
    CreatePriorityPanel(area);
    CreateCapacityPanel(area);
    CreatePlantPanels(area);

    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    // This sets the pace only, a tick every 100 ms; the timer stays off until it is started.
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);

    m_state.RunStarted = false;
    RadioButton2->setChecked(true);
    RadioButton3->setChecked(true);
    m_state.DayIndex = 0;
}

// The entries are created without texts, which depend on the language, so the bar may change its
// height when they are filled in.
void TForm1::CreateMenu() {
    // Keeps the action that stands for the menu's title, so this entry is handled as a QAction
    // like the others; the menu bar owns the menu itself.
    File1 = menuBar()->addMenu(QString())->menuAction();
    File1->setObjectName("File1");
    QMenu* file = File1->menu();
    LoadConfig1 = file->addAction(QString());
    LoadConfig1->setObjectName("LoadConfig1");
    SaveConfig1 = file->addAction(QString());
    SaveConfig1->setObjectName("SaveConfig1");
    EvaluateResults1 = file->addAction(QString());
    EvaluateResults1->setObjectName("EvaluateResults1");
    EvaluateResults1->setVisible(false);
    Statisztika1 = menuBar()->addAction(QString());
    Statisztika1->setObjectName("Statisztika1");
    BestMixes1 = menuBar()->addAction(QString());
    BestMixes1->setObjectName("BestMixes1");
    Season1 = menuBar()->addAction(QString());
    Season1->setObjectName("Season1");
    Nvjegy1 = menuBar()->addAction(QString());
    Nvjegy1->setObjectName("Nvjegy1");
    Vge1 = menuBar()->addAction(QString());
    Vge1->setObjectName("Vge1");
    connect(LoadConfig1, &QAction::triggered, this, &TForm1::LoadConfig1Click);
    connect(SaveConfig1, &QAction::triggered, this, &TForm1::SaveConfig1Click);
    connect(EvaluateResults1, &QAction::triggered, this, &TForm1::EvaluateResults1Click);
    // Goes through close(), so leaving by the menu takes the same closeEvent path as the window's
    // close button.
    connect(Vge1, &QAction::triggered, this, &QWidget::close);
}

// Three pairs of label and field repeat every 44 pixels, each field 17 below its label: labels at
// 5, 49 and 93, fields at 22, 66 and 110.
void TForm1::CreateTotalsPanel(QWidget* area) {
    Panel4 = TealPanel(area, "Panel4", {215, 3, 175, 155}, 12);
    Label8 = PanelLabel(Panel4, "Label8", {8, 5, 160, 16});
    Edit1 = ReadOnlyEdit(Panel4, "Edit1", {8, 22, 159, 21}, 12);
    Label9 = PanelLabel(Panel4, "Label9", {8, 49, 160, 16});
    Edit4 = ReadOnlyEdit(Panel4, "Edit4", {8, 66, 159, 21}, 12);
    Label10 = PanelLabel(Panel4, "Label10", {8, 93, 160, 16});
    Edit7 = ReadOnlyEdit(Panel4, "Edit7", {8, 110, 159, 21}, 12);
    Edit22 = ReadOnlyEdit(Panel4, "Edit22", {100, 131, 50, 20}, 12);
    Label22 = PanelLabel(Panel4, "Label22", {154, 133, 14, 16}, "%");
}

void TForm1::CreateDayPanel(QWidget* area) {
    Panel3 = TealPanel(area, "Panel3", {215, 161, 175, 103}, 12);
    Button8 = Button(Panel3, "Button8", {8, 6, 159, 25}, QString());
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    RadioButton2 = Place(new QRadioButton("Aug.", Panel3), "RadioButton2", {8, 36, 54, 18});
    RadioButton1 = Place(new QRadioButton("Jan.", Panel3), "RadioButton1", {62, 36, 50, 18});
    m_monthGroup = new QButtonGroup(this);
    // Added without ids, so the group gives the buttons negative ones of its own; tell the month
    // by the button, not by an id. The group does not own them, the panel does.
    m_monthGroup->addButton(RadioButton2);
    m_monthGroup->addButton(RadioButton1);
    CheckBox1 = Place(new QCheckBox(Panel3), "CheckBox1", {8, 58, 159, 18});
    CheckBox1->setChecked(true);
    // An August date, in keeping with RadioButton2, which FormCreate checks.
    Label17 = PanelLabel(Panel3, "Label17", {8, 80, 80, 16}, "2007-08-01");
    Label4 = PanelLabel(Panel3, "Label4", {92, 80, 78, 16}, "Szerda");
}

void TForm1::CreateRunPanel(QWidget* area) {
    // Starts at y = 263, while Panel3 ends at 161 + 103 = 264, so the two raised edges overlap by
    // one pixel.
    Panel5 = TealPanel(area, "Panel5", {215, 263, 175, 115}, 12);
    Button1 = Button(Panel5, "Button1", {8, 6, 75, 25}, "Start");
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    Button2 = Button(Panel5, "Button2", {92, 6, 75, 25}, "Stop");
    // Nothing runs yet, so there is nothing to stop.
    Button2->setEnabled(false);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    RadioButton3 = Place(new QRadioButton(Panel5), "RadioButton3", {8, 36, 80, 18});
    RadioButton4 = Place(new QRadioButton(Panel5), "RadioButton4", {92, 36, 78, 18});
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->addButton(RadioButton3);
    m_modeGroup->addButton(RadioButton4);
    Edit5 = ReadOnlyEdit(Panel5, "Edit5", {8, 58, 159, 21}, 12);
    // Replaces the black that ReadOnlyEdit has just set, so it has to follow that call.
    SetEnabledColour(*Edit5, QPalette::Text, Qt::red);
    Edit24 = ReadOnlyEdit(Panel5, "Edit24", {8, 83, 159, 27}, 19);
    Edit24->setReadOnly(false);  // what is typed there is overwritten by the next hour
    Edit24->setText(QString::fromStdString(ClockText(0)));
}

void TForm1::CreatePriorityPanel(QWidget* area) {
    Panel2 = TealPanel(area, "Panel2", {215, 379, 175, 254}, 12);
    Label1 = PanelLabel(Panel2, "Label1", {8, 4, 160, 16});
    Label5 = PanelLabel(Panel2, "Label5", {8, 20, 160, 16});
    Label6 = PanelLabel(Panel2, "Label6", {8, 42, 160, 16});
    ListBox1 = Place(new QListWidget(Panel2), "ListBox1", {8, 60, 84, 70});
    Button3 = Button(Panel2, "Button3", {104, 62, 32, 28}, "^");
    Button5 = Button(Panel2, "Button5", {104, 98, 32, 28}, "v");
    Label7 = PanelLabel(Panel2, "Label7", {8, 142, 160, 16});
    ListBox2 = Place(new QListWidget(Panel2), "ListBox2", {8, 160, 84, 72});
    Button6 = Button(Panel2, "Button6", {104, 162, 32, 28}, "^");
    Button7 = Button(Panel2, "Button7", {104, 198, 32, 28}, "v");
    // With no horizontal scroll bar and no eliding, a long name is cut at the edge; it neither
    // ends in dots nor costs the short list a row's height.
    for (QListWidget* list : {ListBox1, ListBox2}) {
        list->setFont(BoldArial(12));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setTextElideMode(Qt::ElideNone);
    }
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
}

void TForm1::CreateCapacityPanel(QWidget* area) {
    Panel1 = TealPanel(area, "Panel1", {390, 3, 518, 73}, 13);
    Label2 = PanelLabel(Panel1, "Label2", {6, 12, 170, 17});
    Edit2 = ReadOnlyEdit(Panel1, "Edit2", {177, 9, 76, 23}, 12);
    Label3 = PanelLabel(Panel1, "Label3", {6, 43, 170, 17});
    Edit3 = ReadOnlyEdit(Panel1, "Edit3", {177, 39, 76, 23}, 12);
    // Created before the bars because later siblings lie on top: the coloured bars cover this
    // white field.
    Shape3 = Shape(Panel1, "Shape3", {259, 9, 248, 25}, Qt::white, true);
    // One bar fewer than there are kinds, matching the size of CapacityBars; the last kind has
    // none.
    for (int k = 0; k < KindCount - 1; ++k) {
        const std::string name = "CapacityBar" + std::to_string(k);
        // Only y and height are tied to Shape3 here; x = 200 and width 1 are starting values, left
        // of the field, which begins at 259.
        CapacityBars[k] = Shape(Panel1, name.c_str(), {200, Shape3->y(), 1, Shape3->height()},
                                FromBgr(KindColours[k]), false);
    }
    Shape5 = Shape(Panel1, "Shape5", {259, 39, 189, 23}, Qt::white, true);
    // Lies over Shape5 and starts with width 0, so the bar looks empty. Shape5 ends at 259 + 189 =
    // 448, where Edit6 begins, and Edit6 ends at 507, as Shape3 does.
    Shape6 = Shape(Panel1, "Shape6", {259, 39, 0, 23}, Qt::blue, false);
    Edit6 = ReadOnlyEdit(Panel1, "Edit6", {448, 39, 59, 23}, 12);
}

void TForm1::CreatePlantPanels(QWidget* area) {
    for (int k = 0; k < KindCount; ++k) {
        auto* panel = new TPowerP(m_state, k, area);
        // Stacks the panels with a one-pixel gap, taking the height each has after its
        // construction: at a height of 90 they would start at y = 1, 92, 183.
        panel->move(2, k * (panel->height() + 1) + 1);
        // The index is the kind given to the panel, so PlantPanel(k) returns the panel of kind k.
        Plants[k] = panel;
    }
}

}  // namespace powermix
