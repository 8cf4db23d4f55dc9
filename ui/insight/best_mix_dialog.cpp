// The best-mix dialog: the search on a worker thread, its progress, the plot and the table.
#include "best_mix_dialog.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "best_mix_figures.h"
#include "best_mix_plot.h"
#include "best_mix_plot_view.h"
#include "numbers.h"
#include "shown_figures.h"
#include "shown_number.h"
#include "string_table.h"

namespace powermix {

namespace {

// Runs the search for the best mixes on a worker thread and shows its result as a plot and a
// table. StartSearch launches the worker, a timer calls PollSearch, and FinishSearch collects the
// result, whether the search ended by itself or through Cancel or Close. From then on ApplyCap
// derives m_capped from m_result, and plot, table, status and Apply button follow from it. The
// worker shares m_progress with the window's thread, while its result comes back only through the
// future m_running.
constexpr int FigureColumns = static_cast<int>(EveryDayFigure.size());
// The plot and its legend stay readable when the table takes the room it needs.
constexpr int PlotLeastWidth = 460;

}  // namespace

// The base state for the search is taken from the simulation state here. CreateControls already
// reads it, together with the settings and the local names, so it must come after the member
// initialisers.
TBestMixDlg::TBestMixDlg(const StringTable& strings, const SimState& state,
                         const ProfileTables& tables, const StartSettings& settings,
                         std::array<std::string, KindCount> localNames,
                         std::function<void(const search::Mix&)> applyUnits, QWidget* parent)
    : QDialog(parent),
      m_strings(strings),
      m_state(state),
      m_tables(tables),
      m_settings(settings),
      m_localNames(std::move(localNames)),
      m_applyUnits(std::move(applyUnits)),
      m_base(search::SearchBase(state)) {
    setObjectName("BestMixDlg");
    // Changes only the dialog's own settings, as the caller's are const. The day label and
    // ApplyCap both take m_base.DayIndex as the day searched.
    m_settings.randomDay = false;
    CreateControls();
    m_poll = new QTimer(this);
    m_poll->setInterval(100);
    connect(m_poll, &QTimer::timeout, this, &TBestMixDlg::PollSearch);
}

// The worker uses m_base, m_settings and m_progress through this, so it must have ended before the
// members are destroyed. The future is no longer valid once FinishSearch has taken the result, and
// then there is nothing to wait for.
TBestMixDlg::~TBestMixDlg() {
    m_progress.stop = true;
    if (m_running.valid()) {
        m_running.wait();
    }
}

QString TBestMixDlg::Text(int number) const {
    return QString::fromStdString(m_strings.LangString(number));
}

void TBestMixDlg::CreateControls() {
    setWindowTitle(Text(view::SBestMixCaption));
    resize(1240, 680);
    auto* layout = new QVBoxLayout(this);
    DayLabel = new QLabel(this);
    DayLabel->setObjectName("DayLabel");
    DayLabel->setText(Text(view::SBestMixDay) + " " +
                      QString::fromStdString(
                          IsoDate(SolarTable(m_tables, m_settings.month)[m_base.DayIndex].Date)));
    layout->addWidget(DayLabel);
    CreateSearchRows(*layout);
    CreatePlotAndTable(*layout);
    CreateBottomRow(*layout);
}

// The cap typed for the deviation, and the search's progress with its Cancel.
void TBestMixDlg::CreateSearchRows(QVBoxLayout& layout) {
    auto* capRow = new QHBoxLayout;
    auto* capLabel = new QLabel(Text(view::SBestMixCapLabel), this);
    CapEdit =
        new QLineEdit(QString::fromStdString(FormatShortest(search::DefaultMaxDeviation)), this);
    CapEdit->setObjectName("CapEdit");
    CapEdit->setMaximumWidth(90);
    capLabel->setBuddy(CapEdit);
    // Fires on Enter and also when the field loses focus, so a new cap takes effect without a
    // button.
    connect(CapEdit, &QLineEdit::editingFinished, this, &TBestMixDlg::ApplyCap);
    capRow->addWidget(capLabel);
    capRow->addWidget(CapEdit);
    capRow->addStretch(1);
    layout.addLayout(capRow);

    auto* progressRow = new QHBoxLayout;
    Progress = new QProgressBar(this);
    Progress->setObjectName("Progress");
    // The bar counts in thousandths of the combinations; PollSearch and ShowResult scale to this
    // range.
    Progress->setRange(0, 1000);
    CancelButton = new QPushButton(Text(view::SBestMixCancel), this);
    CancelButton->setObjectName("CancelButton");
    connect(CancelButton, &QPushButton::clicked, this, &TBestMixDlg::CancelSearch);
    progressRow->addWidget(Progress, 1);
    progressRow->addWidget(CancelButton);
    layout.addLayout(progressRow);
}

void TBestMixDlg::CreatePlotAndTable(QVBoxLayout& layout) {
    auto* middle = new QHBoxLayout;
    Plot = new QChartView(new QChart, this);
    Plot->setObjectName("Plot");
    Plot->setRenderHint(QPainter::Antialiasing);
    Plot->setMinimumWidth(PlotLeastWidth);
    // Beside the plot the legend's entries stand one under the other, each with room for
    // its whole text.
    Plot->chart()->legend()->setAlignment(Qt::AlignRight);
    // The picks' marks differ by shape only, so the legend shows each mark's own shape.
    Plot->chart()->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    FrontTable = new QTableWidget(this);
    FrontTable->setObjectName("FrontTable");
    FrontTable->setColumnCount(KindCount + FigureColumns + 1);
    QStringList headings;
    for (const std::string& name : m_localNames) {
        headings << QString::fromStdString(name);
    }
    // The unit goes on a line of its own, so the figure columns stay narrow.
    for (DayFigure figure : EveryDayFigure) {
        // A heading of the form "A (b)" becomes "A" with "(b)" below it; one without " (" stays as
        // it is.
        headings << Text(NamesOf(figure).head).replace(" (", "\n(");
    }
    headings << Text(view::SBestMixBest);
    FrontTable->setHorizontalHeaderLabels(headings);
    FrontTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FrontTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FrontTable->setSelectionMode(QAbstractItemView::SingleSelection);
    FrontTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The slot uses ApplyButton, which CreateBottomRow makes later, so no row may be selected
    // before that.
    connect(FrontTable, &QTableWidget::itemSelectionChanged, this, &TBestMixDlg::UpdateApplyButton);
    // The table as wide as its columns (FitTable), the plot all the room left.
    middle->addWidget(Plot, 1);
    middle->addWidget(FrontTable, 0);
    layout.addLayout(middle, 1);
    FitTable();
}

void TBestMixDlg::CreateBottomRow(QVBoxLayout& layout) {
    auto* bottom = new QHBoxLayout;
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    StatusLabel->setWordWrap(true);
    ApplyButton = new QPushButton(Text(view::SBestMixApply), this);
    ApplyButton->setObjectName("ApplyButton");
    ApplyButton->setEnabled(false);
    connect(ApplyButton, &QPushButton::clicked, this, &TBestMixDlg::ApplyChosenMix);
    CloseButton = new QPushButton(Text(view::SBestMixClose), this);
    CloseButton->setObjectName("CloseButton");
    connect(CloseButton, &QPushButton::clicked, this, &TBestMixDlg::reject);
    bottom->addWidget(StatusLabel, 1);
    bottom->addWidget(ApplyButton);
    bottom->addWidget(CloseButton);
    layout.addLayout(bottom);
}

// The user's own mix is evaluated first, on the calling thread, so m_ownMix is ready when the
// result is drawn. The count of combinations must also be set before the timer starts, since
// PollSearch divides by it.
void TBestMixDlg::StartSearch() {
    search::Mix own{};
    for (int k = 0; k < KindCount; ++k) {
        own[k] = m_state.Plants[k].NoOfUnits;
    }
    search::MixDay ownDay(m_base, m_tables, m_settings);
    m_ownMix = ownDay.Evaluate(own);
    m_combinations = search::MixSpace(m_base).Combinations();
    StatusLabel->setText(Text(view::SBestMixRunning));
    m_started = std::chrono::steady_clock::now();
    m_time.reset();
    m_running = std::async(std::launch::async, [this] {
        return search::SearchBestMixes(m_base, m_tables, m_settings, search::DefaultThreads(),
                                       m_progress);
    });
    m_poll->start();
}

void TBestMixDlg::PollSearch() {
    // An empty space of mixes counts as done, which avoids dividing by zero. With 250 of 1000
    // combinations done the share is 0.25 and the bar stands at 250.
    const double share = m_combinations == 0 ? 1.0
                                             : static_cast<double>(m_progress.done.load()) /
                                                   static_cast<double>(m_combinations);
    Progress->setValue(static_cast<int>(share * 1000));
    // Waiting zero seconds only asks whether the worker is done, so the window stays responsive.
    if (m_running.valid() &&
        m_running.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        FinishSearch();
    }
}

void TBestMixDlg::FinishSearch() {
    // get() leaves the future invalid, so a later call, such as closing after the search has
    // ended, returns here.
    if (!m_running.valid()) {
        return;
    }
    m_poll->stop();
    try {
        // Blocks until the worker returns, which matters after Cancel, and rethrows here an
        // exception thrown in the worker. In that case m_result is not assigned, and the handler
        // shows the message instead.
        m_result = m_running.get();
        // The clock is read after get(), so a search found finished by the timer can include the
        // wait for the next poll.
        m_time = view::SearchTime{
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count(),
            search::DefaultThreads()};
    } catch (const std::exception& e) {
        StatusLabel->setText(Text(view::SBestMixCannotRun) + " " +
                             QString::fromStdString(e.what()));
        CancelButton->setEnabled(false);
        return;
    }
    ShowResult();
}

void TBestMixDlg::CancelSearch() {
    // The flag must be set before FinishSearch, which waits for the worker. What the search
    // returns after a stop is shown like a full result.
    m_progress.stop = true;
    FinishSearch();
}

// The Close button and the Escape key both arrive here, so the search is ended before the dialog
// closes.
void TBestMixDlg::reject() {
    CancelSearch();
    QDialog::reject();
}

void TBestMixDlg::ShowResult() {
    CancelButton->setEnabled(false);
    // Set again because a cancelled search gets here without a fresh poll. The division drops the
    // fraction: 1234 of 5000 gives 246.
    Progress->setValue(static_cast<int>(
        m_combinations == 0 ? 1000 : m_progress.done.load() * 1000 / m_combinations));
    ApplyCap();
}

void TBestMixDlg::ApplyCap() {
    // A cap typed during the search is not lost: it stays in CapEdit and is read when ShowResult
    // calls this method.
    if (!m_result) {
        return;
    }
    const std::optional<double> cap =
        search::ParseMaxDeviation(CapEdit->text().trimmed().toStdString());
    // With an unreadable cap the plot, the table and m_capped stay as they were, so the rows still
    // match the members.
    if (!cap) {
        StatusLabel->setText(Text(view::SBestMixBadCap));
        return;
    }
    // Starts from the full front each time, not from the last m_capped, so a higher cap can bring
    // members back.
    m_capped = search::CapFront(m_result->front, *cap);
    std::optional<search::MixFigures> ownResult;
    // The simulation's own figures are comparable only when its day has run to the end and is the
    // same day of the same month as the search's.
    if (m_state.SimMinute >= MinutesPerDay && m_state.DayIndex == m_base.DayIndex &&
        m_state.DayMonth == m_settings.month) {
        ownResult = view::DayFigures(m_state);
    }
    const BestMixPlotTexts texts{Text(view::SBestMixCost), Text(view::SBestMixCo2),
                                 Text(view::SBestMixDeviation), Text(view::SBestMixOwnMix),
                                 Text(view::SBestMixOwnResult)};
    DrawBestMixPlot(*Plot->chart(), view::BestMixPlotOf(m_strings, m_capped), m_ownMix, ownResult,
                    texts);
    FillTable();
    // Must follow FillTable, because the widths are measured from the cells.
    FitTable();
    const QString status =
        QString::fromStdString(view::BestMixStatus(m_strings, *m_result, m_capped, m_time));
    StatusLabel->setText(status);
    UpdateApplyButton();
}

void TBestMixDlg::FillTable() {
    // The lowest deviation comes from the whole result, not from the capped front.
    const view::BestMixTable table =
        view::BestMixTableOf(m_strings, m_capped, view::LowestDeviation(*m_result));
    FrontTable->clearSelection();
    FrontTable->setRowCount(0);  // rows afresh: one made high for several picks shrinks back
    FrontTable->setRowCount(static_cast<int>(table.rows.size()));
    // Index of the last column, the one with the picks; the columns before it hold numbers and are
    // aligned right.
    const int picksColumn = KindCount + FigureColumns;
    for (int row = 0; row < static_cast<int>(table.rows.size()); ++row) {
        const std::vector<std::string>& cells = table.rows[std::size_t(row)].cells;
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            auto* item = new QTableWidgetItem(QString::fromStdString(cells[std::size_t(column)]));
            if (column < picksColumn) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            FrontTable->setItem(row, column, item);
        }
        if (cells.back().find('\n') != std::string::npos) {
            FrontTable->resizeRowToContents(row);  // a member that is several picks
        }
    }
    // A negative row means there is none to scroll to.
    if (table.balancedRow >= 0) {
        FrontTable->scrollToItem(FrontTable->item(table.balancedRow, 0));
    }
}

void TBestMixDlg::FitTable() {
    // Each column as wide as its heading or its widest cell, whichever is wider.
    const QAbstractItemView& cells = *FrontTable;
    const QHeaderView& header = *FrontTable->horizontalHeader();
    // Room for the scroll bar is counted even while it is hidden, so its appearance does not cover
    // the last column.
    int width = 2 * FrontTable->frameWidth() + FrontTable->verticalHeader()->sizeHint().width() +
                FrontTable->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < FrontTable->columnCount(); ++c) {
        // A heading of 80 pixels over cells of 62 adds 80. The call goes through the
        // QAbstractItemView reference because QTableView makes sizeHintForColumn protected.
        width += std::max(header.sectionSizeHint(c), cells.sizeHintForColumn(c));
    }
    // The table claims the room of all its columns and the plot gives way, down to its least
    // width; a language with longer headings widens the dialog rather than cut the last column.
    FrontTable->setMinimumWidth(width);
    // With minimum and maximum equal, the layout can neither stretch nor squeeze the table.
    FrontTable->setMaximumWidth(width);
}

void TBestMixDlg::UpdateApplyButton() {
    const bool chosen = m_result && !FrontTable->selectedItems().isEmpty();
    // Needs a result, a selected row and a run not yet started; the tooltip explains only the last
    // of these.
    ApplyButton->setEnabled(chosen && !m_state.RunStarted);
    ApplyButton->setToolTip(m_state.RunStarted ? Text(view::SBestMixOnlyBeforeRun) : QString());
}

void TBestMixDlg::ApplyChosenMix() {
    const auto selected = FrontTable->selectionModel()->selectedRows();
    // Tested again because the button is updated only when the selection or the cap changes, and a
    // run may have started since.
    if (!m_result || selected.isEmpty() || m_state.RunStarted) {
        return;
    }
    // The table row serves directly as the index into m_capped.members, so the rows must keep the
    // members' order; sorting the table would apply another mix.
    m_applyUnits(m_capped.members[static_cast<std::size_t>(selected.first().row())].units);
}

}  // namespace powermix
