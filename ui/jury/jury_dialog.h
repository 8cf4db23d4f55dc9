// The jury's workbench in the window: a folder of results evaluated on a worker thread, with
// progress and Cancel, shown in a sortable table with the reason a file is not ranked; a double
// click loads a file into the window.
#pragma once

#include <QDialog>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "record.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace powermix {

class Prompter;
class StringTable;

class TJuryDialog : public QDialog {
    Q_OBJECT

  public:
    /// `languageIndex` 0 Hungarian, 1 English: the texts of the table and the report.
    TJuryDialog(const StringTable& strings, int languageIndex, Prompter& prompter,
                QWidget* parent = nullptr);
    /// Cancels an evaluation under way and waits for its thread.
    ~TJuryDialog() override;

    /// Evaluates the results files in `folder` (searched recursively for *.nrg) with the
    /// configuration `configFile` (nothing: the built-in one). Returns at once; Finished follows.
    void Evaluate(const QString& folder, const std::optional<std::string>& configFile);
    bool Busy() const { return m_worker.joinable(); }
    /// The records in rank order, once Finished has come.
    const std::vector<jury::Record>& Records() const { return m_records; }

    QLabel* Status = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* CancelButton = nullptr;
    QTableWidget* Table = nullptr;
    QPushButton* SaveCsvButton = nullptr;
    QPushButton* SaveHtmlButton = nullptr;
    QPushButton* CloseButton = nullptr;

    /// The columns of the table, left to right.
    enum Column {
        RankColumn,
        IdColumn,
        DayColumn,
        UnitsColumn,
        DeviationColumn,
        Co2Column,
        CostColumn,
        ExportColumn,
        VerdictColumn,
        ReasonColumn,
        ColumnCount
    };

  signals:
    /// A row was double-clicked: the window loads the file of `Records()[record]`.
    void FileChosen(int record);
    /// The evaluation ended (done or cancelled); the table shows what was evaluated.
    void Finished();

  public slots:
    /// Closing the dialog (Close, Esc, the title bar) also cancels an evaluation under way.
    void reject() override;

  private:
    void ShowProgress(std::size_t done, std::size_t total);
    void ShowRecords(std::vector<jury::Record> records, const QString& error);
    void FillTable();
    /// At least as wide as the units of all seven kinds, whatever the rows hold.
    void WidenUnitsColumn();
    /// As wide as the table's columns want, up to the screen's width.
    void FitWidth();
    void SaveCsv();
    void SaveHtml();
    void SaveText(const QString& caption, const QString& filter, const QString& suffix,
                  const std::string& text);
    void StopWorker();

    const StringTable& m_strings;
    int m_languageIndex;
    Prompter& m_prompter;
    QString m_folder;
    std::vector<jury::Record> m_records;
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;
};

}  // namespace powermix
