// The chart panel's structure, series, y-scale and handlers; the drawing itself is in
// chart_drawing.cpp.
#include "chart_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <string>

#include "chart_image.h"
#include "colours.h"
#include "state.h"

namespace powermix {

/// The up/down arrow pair that steps the y-scale by hand.
class ScaleArrowPair : public QWidget {
  public:
    explicit ScaleArrowPair(QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        up = MakeButton(Qt::UpArrow, "ScaleArrowsUp");
        down = MakeButton(Qt::DownArrow, "ScaleArrowsDown");
        layout->addWidget(up);
        layout->addWidget(down);
        // The height of 24 is that of the two 12-pixel buttons, stacked with no margin or gap.
        resize(16, 24);
    }

    QToolButton* up = nullptr;
    QToolButton* down = nullptr;

  private:
    QToolButton* MakeButton(Qt::ArrowType arrow, const char* name) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setArrowType(arrow);
        // While a button is held down Qt keeps sending clicks, and each one steps the scale and
        // redraws the chart.
        button->setAutoRepeat(true);
        button->setFixedSize(16, 12);
        // Clicking an arrow leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }
};

namespace {

QFont ArialFont(int points, bool bold) {
    QFont font("Arial");
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

void SetColours(QWidget* widget, const QColor& text, const QColor& background) {
    // Changing a copy of the widget's palette keeps its other colour roles. The background shows
    // only on a widget that fills its own background, so the labels, the marker and the panel
    // switch that on.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
}

QFrame* MakeEtchedFrame(QWidget* parent, const char* name, QRect geometry) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(geometry);
    // The frames are made after the images and lie over them, so they must let mouse events
    // through to what is beneath.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

// These rows fill the list until the first SetSeries clears it. The names hold letters outside
// ASCII and are read as UTF-8.
const char* const PlaceholderRows[] = {"Szén", "Gáz",    "Atom",    "Szél",     "Nap",
                                       "Víz",  "Tároló", "Szélerő", "Napsütés", "Fogyasztás"};

QListWidgetItem* AddRow(QListWidget* list, int row, const QString& text, bool checked) {
    auto* item = new QListWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // The row height of 15 matches the step between the unit labels, which keeps each label beside
    // its row. A change to one needs the same change to the other.
    item->setSizeHint(QSize(0, 15));
    list->insertItem(row, item);
    return item;
}

}  // namespace

TSpPlot::TSpPlot(QWidget* owner, const SimState& state)
    : QFrame(owner),
      CurveBitmap(chart::CurveWidth, chart::CurveHeight, QImage::Format_RGB32),
      m_state(state),
      m_kindColour([this](int plant) { return FromBgr(m_state.Plants[plant].KindColour); }) {
    // The size is set first because the Create methods work out positions from width() and
    // height().
    setFixedSize(chart::PanelWidth, chart::PanelHeight);
    setAutoFillBackground(true);
    SetColours(this, Qt::black, FromBgr(0x808000));

    // CreateImages comes first: sibling widgets stack in the order they are made, so what follows
    // lies above the images.
    CreateImages();
    CreateScaleControls();
    CreateFrames();
    CreateSeriesControls();
    // Edit boxes, arrows, lists and check boxes lie over the images, frames and labels.
    ScaleEdit->raise();
    ScaleArrows->raise();
    SeriesList->raise();
    AutoBox->raise();
}

void TSpPlot::CreateImages() {
    AxesImage = new ChartImage(this, QSize(width() - 146 - 10, height() - 20));
    AxesImage->setObjectName("AxesImage");
    AxesImage->move(146, 10);

    // The plot starts one pixel to the right of the vertical axis, so the curves do not cover the
    // axis line.
    const int plotLeft = AxesImage->x() + OriginX + 1;
    const int plotHeight = AxesImage->height() - 50;
    PlotImage = new ChartImage(this, QSize(width() - plotLeft - 20, plotHeight));
    PlotImage->setObjectName("PlotImage");
    // Both images are children of the panel, so the axis origin is turned into panel coordinates.
    // The lowest plot row is then the one just above the horizontal axis.
    PlotImage->move(plotLeft, AxesImage->y() + OriginY - plotHeight);

    HourMarker = new QWidget(this);
    HourMarker->setObjectName("HourMarker");
    // The marker spans the height of the plot and lies over it as a widget of its own, so moving
    // it needs no redrawing of the curves.
    HourMarker->setGeometry(PlotImage->x(), PlotImage->y(), 3, PlotImage->height());
    HourMarker->setAutoFillBackground(true);
    SetColours(HourMarker, FromBgr(0xC0DCC0), FromBgr(0xC0DCC0));

    CurveBitmap.fill(FromBgr(BackColour));
}

void TSpPlot::CreateScaleControls() {
    ScaleEdit = new QLineEdit("0", this);
    ScaleEdit->setObjectName("ScaleEdit");
    ScaleEdit->setFont(ArialFont(10, true));
    ScaleEdit->setGeometry(60, 24, 59, 24);

    ScaleArrows = new ScaleArrowPair(this);
    ScaleArrows->setObjectName("ScaleArrows");
    ScaleArrows->move(122, 25);
    connect(ScaleArrows->up, &QToolButton::clicked, this,
            [this] { ScaleArrowsClick(ScaleButton::Up); });
    connect(ScaleArrows->down, &QToolButton::clicked, this,
            [this] { ScaleArrowsClick(ScaleButton::Down); });
}

void TSpPlot::CreateFrames() {
    OuterFrame = MakeEtchedFrame(this, "OuterFrame", QRect(5, 5, width() - 10, height() - 10));
    ListFrame = MakeEtchedFrame(this, "ListFrame", QRect(19, 95, 121, 189));
    ScaleFrame = MakeEtchedFrame(this, "ScaleFrame", QRect(53, 19, 89, 55));
}

void TSpPlot::CreateSeriesControls() {
    // All the labels are made once, and SetSeries only refills, shows or hides them. Label i
    // starts at 100 + 15 * i, so label 10 is at 250; the 100 is also the top of SeriesList.
    for (int i = 0; i < chart::MaxSeries; ++i) {
        auto* label = new QLabel(" ", this);
        label->setObjectName(QString("UnitLabels%1").arg(i));
        label->setFont(ArialFont(8, true));
        label->setAutoFillBackground(true);
        SetColours(label, Qt::white, Qt::black);
        label->move(115, 100 + 15 * i);
        label->adjustSize();
        UnitLabels[i] = label;
    }

    SeriesList = new QListWidget(this);
    SeriesList->setObjectName("SeriesList");
    SeriesList->setFont(ArialFont(8, true));
    SeriesList->setGeometry(25, 100, 85, 180);
    SeriesList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SeriesList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SeriesList->setUniformItemSizes(true);
    SeriesList->setTextElideMode(Qt::ElideNone);  // long names are cut at the edge
    int row = 0;
    for (const char* name : PlaceholderRows) {
        AddRow(SeriesList, row++, QString::fromUtf8(name), false);
    }
    // The list reports a check box toggled once the toggle is done, so the redraw sees it.
    connect(SeriesList, &QListWidget::itemChanged, this, [this] { SeriesListClick(); });

    AutoBox = new QCheckBox("Auto", this);
    AutoBox->setObjectName("AutoBox");
    AutoBox->setFont(ArialFont(10, true));
    SetColours(AutoBox, Qt::white, FromBgr(0x808000));
    AutoBox->setGeometry(65, 55, 62, 17);
    AutoBox->setChecked(true);
    // `clicked` is not sent by setChecked, unlike `toggled`. When the arrows switch AutoBox off in
    // code, AutoClick is therefore not run.
    connect(AutoBox, &QCheckBox::clicked, this, [this] { AutoClick(); });
}

void TSpPlot::SetSeries(int count, const QStringList& names,
                        std::array<std::uint32_t, ColourSlots> colours, const QStringList& units) {
    if (count <= 0) {
        return;
    }
    if (count > chart::MaxSeries) {
        throw std::invalid_argument("TSpPlot::SetSeries: at most 11 series, not " +
                                    std::to_string(count));
    }
    if (names.size() < count || units.size() < count) {
        throw std::invalid_argument("TSpPlot::SetSeries: " + std::to_string(count) +
                                    " series need as many names and units");
    }
    // Both checks that throw lie above this line, so a refused call leaves the old series whole.
    // DataRows is not set here and must fit the new series before the next drawing.
    SeriesColours = colours;
    // With the list's signals blocked, no itemChanged can start a redraw while rows, labels and
    // colours belong to different series.
    const QSignalBlocker blocker(SeriesList);
    SeriesList->clear();
    for (int i = 0; i < count; ++i) {
        // Inserting at row 0 reverses the order: names A, B, C end up as rows C, B, A. The label
        // beside row 0 therefore takes units[2] and colours[2], which belong to C.
        AddRow(SeriesList, 0, names[i], true);
        QLabel* label = UnitLabels[i];
        label->setText(units[count - 1 - i]);
        SetColours(label, FromBgr(colours[count - 1 - i]), Qt::black);
        // The label fills its background, so it is fitted to the new text to avoid a black box of
        // the old width.
        label->adjustSize();
        label->setVisible(true);
    }
    SeriesList->resize(SeriesList->width(), chart::SeriesListHeight(count));
    ListFrame->resize(ListFrame->width(), chart::ListFrameHeight(count));
    if (count < 10) {
        for (int i = count; i < chart::MaxSeries; ++i) {
            UnitLabels[i]->setVisible(false);
        }
    }
}

void TSpPlot::SetHour(int hour) {
    HourMarker->move(chart::MarkerLeft(PlotImage->x(), hour), HourMarker->y());
}

int TSpPlot::SeriesCount() const {
    // The cap matches the size of DataRows and UnitLabels, which are indexed by the numbers below
    // this count.
    return std::min(SeriesList->count(), chart::MaxSeries);
}

std::vector<int> TSpPlot::CheckedDataRows() const {
    const int count = SeriesCount();
    std::vector<int> rows;
    for (int k = 0; k < count; ++k) {
        const int row = count - 1 - k;
        if (RowChecked(row)) {
            // The two modes index DataRows differently, and the drawing methods do the same. With
            // three series and only the top row checked, k is 2 and row is 0: the stacked mode
            // takes DataRows[2], the lines mode DataRows[0]. A change here must be matched in
            // DrawStacked and DrawLines, or the scale is chosen from other data than is drawn.
            rows.push_back(Stacked ? DataRows[k] : DataRows[row]);
        }
    }
    return rows;
}

void TSpPlot::UpdateScale() {
    double m = RequestedScale;
    if (AutoBox->isChecked()) {
        const std::vector<int> rows = CheckedDataRows();
        // Stacked areas need room for the pile and lines for the highest single curve, so each
        // mode has its own maximum.
        m = Stacked ? chart::StackedMaximum(m_state.HourlyPlantOutput, rows)
                    : chart::LinesMaximum(m_state.HourlyPlantOutput, rows);
    }
    // Requests made by hand pass through ScaleAbove just as data maxima do. The result is stored
    // back, so with AutoBox off the next call starts from it.
    RequestedScale = chart::ScaleAbove(m);
    // YScale and XScale are set only below this test. They stay 0 until a scale other than the
    // initial 0 has been chosen.
    if (RequestedScale == Scale) {
        return;
    }
    Scale = RequestedScale;
    YScale = chart::ValueYScale(Scale);
    XScale = chart::AxisXScale();
}

int TSpPlot::RowCount() const {
    return SeriesList->count();
}

bool TSpPlot::RowChecked(int row) const {
    const QListWidgetItem* item = SeriesList->item(row);
    return item != nullptr && item->checkState() == Qt::Checked;
}

void TSpPlot::SetRowChecked(int row, bool checked) {
    QListWidgetItem* item = SeriesList->item(row);
    if (item == nullptr) {
        return;
    }
    // Without the blocker the new check state would send itemChanged, which leads through
    // SeriesListClick to a full redraw.
    const QSignalBlocker blocker(SeriesList);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TSpPlot::SetKindColourLookup(KindColourLookup lookup) {
    m_kindColour = std::move(lookup);
}

void TSpPlot::SetTimeLocale(const QLocale& locale) {
    m_timeLocale = locale;
    // The labels made for the old locale are dropped here and made anew at the next drawing; the
    // chart on the screen does not change until then.
    m_hourLabelsMade = false;
}

const std::array<QString, HoursPerDay>& TSpPlot::HourLabels() {
    if (!m_hourLabelsMade) {
        const QString format = m_timeLocale.timeFormat(QLocale::LongFormat);
        for (int hour = 0; hour < HoursPerDay; ++hour) {
            const QString time = m_timeLocale.toString(QTime(hour, 0, 0), format);
            // Both string conversions use UTF-8, so letters outside ASCII in a locale's time
            // format are carried over unharmed.
            m_hourLabels[hour] = QString::fromStdString(chart::HourLabel(time.toStdString()));
        }
        m_hourLabelsMade = true;
    }
    return m_hourLabels;
}

void TSpPlot::AutoClick() {
    // Switching Auto off needs no work: the scale last worked out stays and becomes the starting
    // point for the arrows.
    if (AutoBox->isChecked()) {
        UpdateScale();
        Redraw();
    }
}

void TSpPlot::SeriesListClick() {
    // The check states are read from the list while drawing, so nothing has to be stored first.
    // With AutoBox checked, the redraw also fits the scale to the series still checked.
    Redraw();
}

void TSpPlot::ScaleArrowsClick(ScaleButton button) {
    // Auto must go off before UpdateScale, which would otherwise take the maximum of the data and
    // discard the step.
    AutoBox->setChecked(false);
    // The step starts from Scale, the value now at the top of the axis, so the first click after
    // automatic scaling goes on from what is shown.
    const int stepped = chart::StepScale(Scale, button == ScaleButton::Up);
    RequestedScale = chart::RequestForStep(stepped);
    UpdateScale();
    Redraw();
}

}  // namespace powermix
