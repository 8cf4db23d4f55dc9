// The panel that explains an hour: a click on a chart at an hour opens it beside that chart
// with the day's summary and the hour's sentences (or says that the day has not reached the
// hour yet); it follows the hour marker while the day runs and closes with Esc.
#pragma once

#include <QFrame>

class QLabel;
class QScrollArea;
class QShortcut;

namespace powermix {

class DayRun;
class StringTable;
class TSpPlot;
struct SimState;

class ExplainPanel : public QFrame {
    Q_OBJECT

  public:
    /// A child of `area` (the main window's client area); hidden until a chart is clicked.
    ExplainPanel(QWidget* area, const SimState& state, const StringTable& strings,
                 const DayRun& run);

    /// Clicks on the chart's plot area open the panel beside it.
    void Attach(TSpPlot* chart);
    /// The hour under x on the chart's plot surface (its curve bitmap), 0..23.
    static int HourAt(int plotX);
    /// Opens the panel beside `chart` with hour h; an hour the day has not reached says so.
    /// False for an hour outside the day.
    bool ShowHour(int hour, TSpPlot* chart);
    /// While open, the panel moves on to the hour just simulated.
    void FollowHour(int hour);
    /// The texts again, in the language now chosen.
    void Retranslate();
    int Hour() const { return m_hour; }

    QLabel* Title = nullptr;
    QLabel* Summary = nullptr;  ///< the day so far
    QLabel* Body = nullptr;     ///< the hour
    QLabel* Hint = nullptr;     ///< how to close the panel
    QScrollArea* Scroll = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Fill();
    void FitHeight();
    QString Text(int number) const;

    const SimState& m_state;
    const StringTable& m_strings;
    const DayRun& m_run;
    QShortcut* m_escape = nullptr;
    int m_hour = -1;
};

}  // namespace powermix
