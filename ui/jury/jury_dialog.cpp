// The jury's evaluation dialog. The evaluation itself is the jury library's, as in
// powermix-cli jury; this window only starts it, follows it and shows it.
#include "jury_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <sstream>

#include "best_mix_figures.h"
#include "collect.h"
#include "evaluate.h"
#include "file_errors.h"
#include "file_io.h"
#include "prompter.h"
#include "ranking.h"
#include "report.h"
#include "texts.h"

namespace powermix {

namespace {

// Evaluates a folder of results on a worker thread and shows the records in a sortable table that
// can be saved as CSV or HTML. Evaluate starts the thread, which reaches the widgets only through
// calls queued to the dialog: ShowProgress while it works and ShowRecords at its end. ShowRecords
// joins the thread, takes over the records, fills the table and emits Finished. The atomic
// m_cancel is the one member both threads touch, and StopWorker sets it before it joins. Table
// rows carry their index in m_records, so sorting the view leaves the records in rank order.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Shows a number as the ranking reads it and sorts by that; a figure without value sorts
// after every number.
class NumberItem : public QTableWidgetItem {
  public:
    // Takes the shown text and the sort value apart, so "-" can stand in a cell that still has a
    // place in the order: no value becomes infinity, which ascending order puts last.
    NumberItem(const std::string& shown, const std::optional<double>& value)
        : QTableWidgetItem(Q(shown)),
          m_value(value.value_or(std::numeric_limits<double>::infinity())) {
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // A figure of the ranking in the rule's decimals, through the CLI's and the report's
    // function: 764.51 and 764.51 are the tie they are ranked as, never "-0.000".
    NumberItem(const jury::Record& record, jury::SortKey key, const StringTable& strings)
        : NumberItem(jury::ShownFigure(record, key, strings), jury::ShownNumber(record, key)) {}
    // Compares values, since text would put "10" before "9". Two cells without value are both
    // infinity, so neither is less than the other. A cell of another class falls back to the
    // comparison of texts.
    bool operator<(const QTableWidgetItem& other) const override {
        const auto* number = dynamic_cast<const NumberItem*>(&other);
        return number ? m_value < number->m_value : QTableWidgetItem::operator<(other);
    }

  private:
    double m_value;
};

// Item data role on the ID cell: the index of the row's record in m_records, which moves with the
// cell when the table is sorted.
constexpr int RecordRole = Qt::UserRole + 1;

// Why a file has no rank: everything the evaluation found wrong with it, on one line.
QString NotRankedReason(const jury::Record& record) {
    // Stays empty for a ranked file, so its notes appear in the tooltips alone and not in the
    // reason column.
    QStringList problems;
    if (!record.rank) {
        for (const jury::Problem& problem : record.problems) {
            problems << Q(problem.text);
        }
    }
    return problems.join("; ");
}

}  // namespace

// Builds the controls and connects them but starts nothing; Evaluate does that. The widgets are
// children of the dialog, which deletes them.
TJuryDialog::TJuryDialog(const StringTable& strings, int languageIndex, Prompter& prompter,
                         QWidget* parent)
    : QDialog(parent), m_strings(strings), m_languageIndex(languageIndex), m_prompter(prompter) {
    setObjectName("JuryDlg");
    setWindowTitle(Q(strings.LangString(jury::ReportTitleText)));
    resize(1240, 560);
    Status = new QLabel(this);
    Progress = new QProgressBar(this);
    CancelButton = new QPushButton(Q(strings.LangString(jury::CancelText)), this);
    Table = new QTableWidget(0, ColumnCount, this);
    SaveCsvButton = new QPushButton(Q(strings.LangString(jury::SaveCsvText)), this);
    SaveHtmlButton = new QPushButton(Q(strings.LangString(jury::SaveHtmlText)), this);
    CloseButton = new QPushButton(Q(strings.LangString(view::SBestMixClose)), this);
    QStringList heads;
    // Must stay in the order of the Column enum, because the labels are assigned by position while
    // the cells are addressed by the enum.
    const int headKeys[ColumnCount] = {
        jury::RankText,          jury::IdText,           jury::DayText,      jury::UnitsHeadText,
        jury::DeviationHeadText, jury::Co2HeadText,      jury::CostHeadText, jury::ExportHeadText,
        jury::VerdictHeadText,   jury::NotRankedHeadText};
    for (int key : headKeys) {
        // A unit goes below its figure's name: the table then fits beside the window.
        heads << Q(strings.LangString(key)).replace(" (", "\n(");
    }
    Table->setHorizontalHeaderLabels(heads);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->verticalHeader()->hide();
    // One line a file: a long reason is cut at the column's edge and whole in its tooltip.
    Table->setWordWrap(false);
    // The reason takes what room is left; the other columns fit their contents.
    Table->horizontalHeader()->setStretchLastSection(true);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(Progress, 1);
    progressRow->addWidget(CancelButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SaveCsvButton);
    buttons->addWidget(SaveHtmlButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Status);
    layout->addLayout(progressRow);
    layout->addWidget(Table, 1);
    layout->addLayout(buttons);

    // Only raises the flag. The worker notices it, returns what it has, and ShowRecords then ends
    // the run in the usual way.
    connect(CancelButton, &QPushButton::clicked, this, [this] { m_cancel = true; });
    connect(SaveCsvButton, &QPushButton::clicked, this, &TJuryDialog::SaveCsv);
    connect(SaveHtmlButton, &QPushButton::clicked, this, &TJuryDialog::SaveHtml);
    connect(CloseButton, &QPushButton::clicked, this, &TJuryDialog::reject);
    // The row on screen is not the record's index once the user has sorted by another column, so
    // the index is read from the ID cell, whichever column was clicked.
    connect(Table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        emit FileChosen(Table->item(row, IdColumn)->data(RecordRole).toInt());
    });
    // There is nothing to save until ShowRecords has brought at least one record.
    SaveCsvButton->setEnabled(false);
    SaveHtmlButton->setEnabled(false);
}

// The worker uses this dialog and its m_cancel, so it must have ended before the members go;
// destroying a std::thread that is still joinable would also end the program. Calls still queued
// for the dialog are dropped by Qt.
TJuryDialog::~TJuryDialog() {
    StopWorker();
}

// Asks the worker to stop but does not wait, so the dialog closes at once. The object lives on,
// and ShowRecords still joins the thread when its call arrives.
void TJuryDialog::reject() {
    m_cancel = true;
    QDialog::reject();
}

// Sets the flag before joining, or the wait would last for the whole evaluation. The join cannot
// deadlock with the window's thread, because the worker posts its calls queued and does not wait
// for them. The flag stays set until Evaluate clears it.
void TJuryDialog::StopWorker() {
    m_cancel = true;
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void TJuryDialog::Evaluate(const QString& folder, const std::optional<std::string>& configFile) {
    // An earlier run has to be joined first: assigning to a joinable std::thread ends the program.
    // The flag is cleared only after that, or the old run could miss its cancellation.
    StopWorker();
    m_cancel = false;
    m_folder = folder;
    Status->setText(Q(m_strings.LangString(jury::EvaluatingText)) + " " + folder);
    // A range of 0 to 0 makes the bar show activity without a percentage until the first
    // ShowProgress brings the total.
    Progress->setRange(0, 0);
    CancelButton->setEnabled(true);
    SaveCsvButton->setEnabled(false);
    SaveHtmlButton->setEnabled(false);
    Table->setRowCount(0);
    // The worker gets its own copies of the path, the configuration name and the language, so it
    // reads no member that the window's thread might change.
    const std::string path = folder.toStdString();
    const int language = m_languageIndex;
    m_worker = std::thread([this, path, configFile, language] {
        std::vector<jury::Record> records;
        QString error;
        // An exception that left the thread's function would end the program, so it is turned into
        // text here and shown by ShowRecords in the status line.
        try {
            const jury::Context context(configFile, language);
            const std::vector<jury::Candidate> files = jury::CollectFiles({path});
            records = jury::EvaluateAll(
                context, files, 0,
                [this](std::size_t done, std::size_t total) {
                    // The progress callback must not touch widgets from outside the window's
                    // thread. The two counts are captured by value because the call runs later.
                    QMetaObject::invokeMethod(
                        this, [this, done, total] { ShowProgress(done, total); },
                        Qt::QueuedConnection);
                },
                &m_cancel);
            // Ranks by deviation first, then CO2, then cost. It comes after all evaluation,
            // because a rank depends on the other records, and it also runs on what a cancelled
            // evaluation returned.
            jury::Rank(records, jury::ParseSortKeys("deviation,co2,cost"));
        } catch (const std::exception& e) {
            error = Q(e.what());
        }
        // Posted on success and on failure alike, so the dialog leaves its busy state either way.
        // The lambda is mutable so that it can move the records on instead of copying them.
        QMetaObject::invokeMethod(
            this,
            [this, records = std::move(records), error]() mutable {
                ShowRecords(std::move(records), error);
            },
            Qt::QueuedConnection);
    });
}

// The range is set before the value, since QProgressBar ignores a value outside its range. With 3
// of 12 files done the bar stands at 25%.
void TJuryDialog::ShowProgress(std::size_t done, std::size_t total) {
    Progress->setRange(0, int(total));
    Progress->setValue(int(done));
}

// Runs in the window's thread as the worker's last posted call, so the join has next to nothing to
// wait for. After it Busy() is false.
void TJuryDialog::ShowRecords(std::vector<jury::Record> records, const QString& error) {
    if (m_worker.joinable()) {
        m_worker.join();
    }
    m_records = std::move(records);
    // Shows a full bar whatever the outcome, also for an empty folder, and ends the activity
    // display that a range of 0 to 0 would keep going.
    Progress->setRange(0, 1);
    Progress->setValue(1);
    CancelButton->setEnabled(false);
    Status->setText(error.isEmpty() ? m_folder + ": " + QString::number(m_records.size()) + " " +
                                          Q(m_strings.LangString(jury::FilesText))
                                    : error);
    FillTable();
    SaveCsvButton->setEnabled(!m_records.empty());
    SaveHtmlButton->setEnabled(!m_records.empty());
    // Comes last, so that a slot finds the table filled and Records() in place.
    emit Finished();
}

void TJuryDialog::FillTable() {
    // With sorting on, setting a cell in the sorted column could move the row at once, and the
    // cells that follow would land in another record's row.
    Table->setSortingEnabled(false);
    Table->setRowCount(int(m_records.size()));
    for (int row = 0; row < int(m_records.size()); ++row) {
        const jury::Record& r = m_records[std::size_t(row)];
        auto* id = new QTableWidgetItem(Q(r.id));
        id->setData(RecordRole, row);
        id->setToolTip(Q(r.path));
        // The rank goes into the cell as a number, so 10 sorts after 9, and a file without rank
        // sorts below the ranked ones.
        const std::optional<double> rank = r.rank ? std::optional<double>(*r.rank) : std::nullopt;
        // Must follow the Column enum as the heads do. The verdict's text is found by adding its
        // value to FirstVerdictText, so the texts have to lie in the order of the verdicts.
        QTableWidgetItem* items[ColumnCount] = {
            new NumberItem(r.rank ? std::to_string(*r.rank) : "-", rank),
            id,
            new QTableWidgetItem(Q(jury::DayLabel(r))),
            new QTableWidgetItem(Q(jury::UnitsLabel(r, m_strings))),
            new NumberItem(r, jury::SortKey::Deviation, m_strings),
            new NumberItem(r, jury::SortKey::Co2, m_strings),
            new NumberItem(r, jury::SortKey::Cost, m_strings),
            new NumberItem(r, jury::SortKey::Export, m_strings),
            new QTableWidgetItem(Q(m_strings.LangString(jury::FirstVerdictText + int(r.verdict)))),
            new QTableWidgetItem(NotRankedReason(r)),
        };
        // Every problem, notes of ranked files too, one a line where the pointer rests.
        QStringList problems;
        for (const jury::Problem& problem : r.problems) {
            problems << Q(problem.text);
        }
        for (int column = 0; column < ColumnCount; ++column) {
            // The ID cell keeps the file's path as its tooltip; the other columns get the list of
            // problems.
            if (column != IdColumn) {
                items[column]->setToolTip(problems.join("\n"));
            }
            // The table takes ownership of the cell.
            Table->setItem(row, column, items[column]);
        }
    }
    // Rank order first (the files not ranked after the ranked ones); a click on a head re-sorts.
    Table->horizontalHeader()->setSortIndicator(RankColumn, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the column of the indicator, which is why the indicator
    // is set first.
    Table->setSortingEnabled(true);
    // The three steps depend on their order: fitting to contents would undo the widened units
    // column, and FitWidth adds up the final widths.
    Table->resizeColumnsToContents();
    WidenUnitsColumn();
    FitWidth();
}

void TJuryDialog::FitWidth() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    // Every column and the reason's share of the room, within the screen.
    const int columns = Table->horizontalHeader()->length() + Table->verticalScrollBar()->width();
    // What the window needs beside the table's viewport: margins, borders and a visible scroll
    // bar.
    const int frame = width() - Table->viewport()->width();
    // The reason column is already in the header's length and is added once more as extra room.
    // Header 1100, scroll bar 15, frame 40 and reason 200 want 1355 pixels.
    const int wanted = columns + frame + Table->columnWidth(ReasonColumn);
    const QRect room = screen->availableGeometry();
    // Grows but does not shrink the window, unless the screen is narrower: from 1240 to a wanted
    // 1355 it becomes 1355, on a screen 1280 wide 1280. The height stays.
    resize(std::min(std::max(width(), wanted), room.width()), height());
    // Kept on the screen as a whole when it grew past its right edge.
    const int right = x() + frameGeometry().width();
    // QRect::right() is the last pixel inside, hence the 1. On a screen of pixels 0 to 1919, a
    // window at 900 and 1200 wide ends at 2100 and moves left by 180 to 720. Its left edge stays
    // on the screen.
    if (right > room.right() + 1) {
        move(std::max(room.left(), x() - (right - room.right() - 1)), y());
    }
}

void TJuryDialog::WidenUnitsColumn() {
    // A made-up record with 10 units of each kind gives the label to measure, with two digits for
    // every count.
    jury::Record allKinds;
    allKinds.units.fill(10);
    const QString widest = Q(jury::UnitsLabel(allKinds, m_strings));
    // The cell's own margins as the view measured them for its contents.
    const int margin =
        2 * Table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Table) + 8;
    const int needed = Table->fontMetrics().horizontalAdvance(widest) + margin;
    // Only widens: a column that its contents made wider keeps its width.
    if (Table->columnWidth(UnitsColumn) < needed) {
        Table->setColumnWidth(UnitsColumn, needed);
    }
}

// Writes m_records in rank order, whatever column the table is sorted by at the moment.
void TJuryDialog::SaveCsv() {
    std::ostringstream out;
    jury::WriteCsv(out, m_records);
    SaveText(Q(m_strings.LangString(jury::SaveCsvText)), "CSV (*.csv)", "csv", out.str());
}

// Unlike the CSV, the report also takes the string table and the language index for its texts.
void TJuryDialog::SaveHtml() {
    std::ostringstream out;
    jury::WriteHtml(out, m_records, m_strings, m_languageIndex);
    SaveText(Q(m_strings.LangString(jury::SaveHtmlText)), "HTML (*.html)", "html", out.str());
}

// Gets the finished text, so the file is touched only after everything was composed and a name was
// chosen. The file dialog opens in the evaluated folder, and cancelling it writes nothing.
void TJuryDialog::SaveText(const QString& caption, const QString& filter, const QString& suffix,
                           const std::string& text) {
    FileDialogOptions options;
    options.caption = caption;
    options.directory = m_folder;
    options.filter = filter;
    options.defaultSuffix = suffix;
    const std::optional<QString> chosen = m_prompter.SaveFileName(this, options);
    if (!chosen) {
        return;
    }
    // A failed save is reported under the same caption, and the records stay in the dialog for
    // another try.
    try {
        ReplaceFile(chosen->toStdString(), text);
    } catch (const SaveError& e) {
        m_prompter.Inform(this, caption, Q(e.what()));
    }
}

}  // namespace powermix
