// "This mix on every day": the window's set-up run on every day of a month or of both, its
// statistics in a table, the relative deviation as a histogram whose bars list their days, and
// a listed day run in the window on a double click.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "season.h"
#include "season_view.h"

class QStackedBarSeries;
class QChartView;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace powermix {

class StringTable;

/// Modeless: the day run from it shows in the window behind.
class TSeasonDlg : public QDialog {
    Q_OBJECT

  public:
    /// Runs a listed day in the window from the season's set-up and lists; false when it
    /// cannot (a day runs).
    using RunDay = std::function<bool(const SimState& setup, const StartSettings& lists,
                                      Month month, int row)>;

    /// `setup` is the window's state and `settings` its lists and month when the dialog opens.
    TSeasonDlg(const StringTable& strings, const SimState& setup, const ProfileTables& tables,
               const StartSettings& settings, RunDay runDay, QWidget* parent = nullptr);

    /// Runs every day of the months chosen in MonthBox and shows the result.
    void Compute();
    /// Lists the days of histogram bar `bar`.
    void ShowBar(int bar);
    /// Runs the listed day of `row` of DayList in the window.
    void RunListedDay(int row);
    /// Runs the day of a cell of StatTable in the window: the best or worst day of a figure.
    void RunTableDay(int row, int column);

    const std::vector<SeasonDay>& Days() const { return m_days; }
    const std::vector<view::SeasonBin>& Bars() const { return m_bars; }

    QComboBox* MonthBox = nullptr;
    QTableWidget* StatTable = nullptr;
    QLabel* WithinLabel = nullptr;
    QChartView* Histogram = nullptr;
    QLabel* BarLabel = nullptr;
    QLabel* DayHeading = nullptr;
    QListWidget* DayList = nullptr;
    QPushButton* RunButton = nullptr;
    QLabel* StatusLabel = nullptr;
    QPushButton* CloseButton = nullptr;

  private:
    void CreateControls();
    void CreateMonthRow(QVBoxLayout& layout);
    void CreateStatTable(QVBoxLayout& layout);
    void CreateDayPanel(QVBoxLayout& layout);
    void CreateBottomRow(QVBoxLayout& layout);
    void FillTable();
    void DrawHistogram();
    void RunSeasonDay(const SeasonDay& day);
    QString Text(int number) const;

    const StringTable& m_strings;
    SimState m_setup;
    const ProfileTables& m_tables;
    StartSettings m_settings;
    RunDay m_runDay;
    std::vector<SeasonDay> m_days;
    std::vector<view::SeasonBin> m_bars;
    QStackedBarSeries* m_series = nullptr;
};

}  // namespace powermix
