// "Best mixes for this day": the search over every legal mix run on a worker thread, then the
// front as a scatter plot and a table, and the chosen mix's units set on the plants.
#pragma once

#include <QDialog>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "best_mix_figures.h"
#include "capped_front.h"
#include "mix_search.h"

class QChartView;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace powermix {

class StringTable;

/// Created for one search and shown modally; closing it stops a search that still runs.
class TBestMixDlg : public QDialog {
    Q_OBJECT

  public:
    /// `applyUnits` sets the units of a mix on the plants as the plant dialog would and
    /// refreshes the window; `localNames` are the kinds' short local names.
    TBestMixDlg(const StringTable& strings, const SimState& state, const ProfileTables& tables,
                const StartSettings& settings, std::array<std::string, KindCount> localNames,
                std::function<void(const search::Mix&)> applyUnits, QWidget* parent = nullptr);
    ~TBestMixDlg() override;

    /// Starts the search on its own thread; the progress bar follows it.
    void StartSearch();
    /// Waits for the search and shows its result (the timer does this while the dialog runs).
    void FinishSearch();
    /// Stops the search; the front of the mixes seen so far is shown, marked partial.
    void CancelSearch();
    const std::optional<search::SearchResult>& Result() const { return m_result; }
    /// The front within the cap, as the table lists it.
    const search::CappedFront& Capped() const { return m_capped; }

    QLabel* DayLabel = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* CancelButton = nullptr;
    QChartView* Plot = nullptr;
    QLineEdit* CapEdit = nullptr;  ///< the deviation cap, %
    QTableWidget* FrontTable = nullptr;
    QLabel* StatusLabel = nullptr;
    QPushButton* ApplyButton = nullptr;
    QPushButton* CloseButton = nullptr;

  protected:
    void reject() override;

  private:
    void CreateControls();
    void CreateSearchRows(QVBoxLayout& layout);
    void CreatePlotAndTable(QVBoxLayout& layout);
    void CreateBottomRow(QVBoxLayout& layout);
    void PollSearch();
    void ShowResult();
    void ApplyCap();
    void FillTable();
    /// Makes room for every column of the table, the picks' column whole.
    void FitTable();
    void ApplyChosenMix();
    void UpdateApplyButton();
    QString Text(int number) const;

    const StringTable& m_strings;
    const SimState& m_state;
    const ProfileTables& m_tables;
    StartSettings m_settings;
    std::array<std::string, KindCount> m_localNames;
    std::function<void(const search::Mix&)> m_applyUnits;
    SimState m_base;
    std::uint64_t m_combinations = 0;
    search::SearchProgress m_progress;
    std::future<search::SearchResult> m_running;
    std::chrono::steady_clock::time_point m_started;
    std::optional<view::SearchTime> m_time;  ///< of the finished search
    std::optional<search::SearchResult> m_result;
    search::CappedFront m_capped;
    std::optional<search::MixFigures> m_ownMix;
    QTimer* m_poll = nullptr;
};

}  // namespace powermix
