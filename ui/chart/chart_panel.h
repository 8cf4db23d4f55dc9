// The chart panel TSpPlot: one curve (or stacked area) per series over the hours of the
// day, with a check-list of the series, a unit label per series, a y-scale chosen from the
// data or stepped by hand, and a bar that marks the current hour. The panel owns no data:
// it reads the shared hourly table and clock whenever it draws.
#pragma once

#include <QFrame>
#include <QImage>
#include <QLocale>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "chart_math.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;

namespace powermix {

namespace chart {
class ChartPen;
}
struct SimState;
class ChartImage;
class ScaleArrowPair;

class TSpPlot : public QFrame {
    Q_OBJECT

  public:
    enum class ScaleButton { Up, Down };
    /// The colour a plant kind shows in its swatch, by plant index 0..6.
    using KindColourLookup = std::function<QColor(int plantIndex)>;

    static constexpr int ColourSlots = 21;
    static constexpr int OriginX = chart::OriginX;
    static constexpr int OriginY = chart::OriginY;
    static constexpr int PlotWidth = chart::PlotWidth;
    static constexpr int PlotHeight = chart::PlotHeight;

    /// Reads `state` (hourly table, clock, plant colours) whenever it draws; `state` must
    /// outlive the panel.
    TSpPlot(QWidget* owner, const SimState& state);

    /// Replaces the series, given in list order; they appear in SeriesList in reverse and
    /// all checked. A count of 0 or less is ignored; more than 11 series, or fewer names or
    /// units than the count, throw std::invalid_argument and change nothing.
    void SetSeries(int count, const QStringList& names,
                   std::array<std::uint32_t, ColourSlots> colours, const QStringList& units);
    /// Moves the hour marker; draws nothing.
    void SetHour(int hour);
    /// Works out the y-scale, from the checked series when AutoBox is checked, else from
    /// RequestedScale; the scales are recomputed only when it changes.
    void UpdateScale();
    /// Draws axes, labels and curves anew from the shared state.
    void Redraw();

    /// Check states of SeriesList by row, row 0 at the top. Rows the list does not have read
    /// as unchecked and are not set. Setting a state draws nothing.
    int RowCount() const;
    bool RowChecked(int row) const;
    void SetRowChecked(int row, bool checked);

    /// Where the stacked mode takes the kinds' colours; by default the plants' KindColour.
    void SetKindColourLookup(KindColourLookup lookup);
    /// The locale whose long time format gives the hour labels; the system's by default.
    void SetTimeLocale(const QLocale& locale);

    void AutoClick();
    void SeriesListClick();
    void ScaleArrowsClick(ScaleButton button);

    // Children, in the order they are created.
    ChartImage* AxesImage = nullptr;
    ChartImage* PlotImage = nullptr;
    QWidget* HourMarker = nullptr;
    QLineEdit* ScaleEdit = nullptr;
    ScaleArrowPair* ScaleArrows = nullptr;
    QFrame* OuterFrame = nullptr;
    QFrame* ListFrame = nullptr;
    QFrame* ScaleFrame = nullptr;
    std::array<QLabel*, chart::MaxSeries> UnitLabels{};
    QListWidget* SeriesList = nullptr;
    QCheckBox* AutoBox = nullptr;

    bool Stacked = false;  ///< stacked areas (true) or lines (false)
    std::array<std::uint32_t, ColourSlots> SeriesColours{};  ///< 0x00BBGGRR, list order
    QImage CurveBitmap;  ///< the curves are composed here, then copied into PlotImage
    std::uint32_t BackColour = 0;
    double XScale = 0;  ///< pixels per hour of the axis and hour labels
    double YScale = 0;  ///< pixels per unit of value
    int RequestedScale = 0;
    int Scale = 0;  ///< value at the top of the y-axis
    /// Rows of the hourly table: by list entry in the stacked mode, by list row in the
    /// lines mode.
    std::array<int, chart::MaxSeries> DataRows{};

  private:
    void CreateImages();
    void CreateScaleControls();
    void CreateFrames();
    void CreateSeriesControls();

    int SeriesCount() const;
    std::vector<int> CheckedDataRows() const;

    void DrawAxes();
    void DrawAxisLines(chart::ChartPen& pen) const;
    void DrawAxisTexts(QPainter& painter);
    void DrawAxesFrame(chart::ChartPen& pen, QSize size) const;
    /// On a dense screen, the pictures again at the screen's device pixels.
    void DrawAtDevicePixels();
    void DrawLines();
    void DrawStacked();

    const SimState& m_state;
    KindColourLookup m_kindColour;
    /// Made once, at the first drawing: formatting a time may read the time-zone files,
    /// which is costly at the program's start.
    const std::array<QString, HoursPerDay>& HourLabels();

    QLocale m_timeLocale = QLocale::system();
    bool m_hourLabelsMade = false;
    std::array<QString, HoursPerDay> m_hourLabels;
};

}  // namespace powermix
