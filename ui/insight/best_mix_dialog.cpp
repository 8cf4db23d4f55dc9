// The best-mix dialog: the search on a worker thread, its progress, the plot and the table.
#include "best_mix_dialog.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "best_mix_figures.h"
#include "best_mix_plot.h"
#include "numbers.h"
#include "string_table.h"

namespace powermix {

namespace {

constexpr int FigureColumns = 3;

QString Number(double value) {
    return QString::fromStdString(FormatFixed(value, 0, 3));
}

}  // namespace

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
    m_settings.randomDay = false;
    CreateControls();
    m_poll = new QTimer(this);
    m_poll->setInterval(100);
    connect(m_poll, &QTimer::timeout, this, &TBestMixDlg::PollSearch);
}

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
    setWindowTitle(Text(SBestMixCaption));
    resize(1240, 680);
    auto* layout = new QVBoxLayout(this);
    DayLabel = new QLabel(this);
    DayLabel->setObjectName("DayLabel");
    DayLabel->setText(Text(SBestMixDay) + " " +
                      QString::fromStdString(
                          IsoDate(SolarTable(m_tables, m_settings.month)[m_base.DayIndex].Date)));
    layout->addWidget(DayLabel);

    auto* progressRow = new QHBoxLayout;
    Progress = new QProgressBar(this);
    Progress->setObjectName("Progress");
    Progress->setRange(0, 1000);
    CancelButton = new QPushButton(Text(SBestMixCancel), this);
    CancelButton->setObjectName("CancelButton");
    connect(CancelButton, &QPushButton::clicked, this, &TBestMixDlg::CancelSearch);
    progressRow->addWidget(Progress, 1);
    progressRow->addWidget(CancelButton);
    layout->addLayout(progressRow);

    auto* middle = new QHBoxLayout;
    Plot = new QChartView(new QChart, this);
    Plot->setObjectName("Plot");
    Plot->setRenderHint(QPainter::Antialiasing);
    Plot->chart()->legend()->setAlignment(Qt::AlignBottom);
    FrontTable = new QTableWidget(this);
    FrontTable->setObjectName("FrontTable");
    FrontTable->setColumnCount(KindCount + FigureColumns + 1);
    QStringList headings;
    for (const std::string& name : m_localNames) {
        headings << QString::fromStdString(name);
    }
    // The unit goes on a line of its own, so the figure columns stay narrow.
    for (int number : {SBestMixDeviation, SBestMixCo2, SBestMixCost}) {
        headings << Text(number).replace(" (", "\n(");
    }
    headings << Text(SBestMixBest);
    FrontTable->setHorizontalHeaderLabels(headings);
    FrontTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FrontTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FrontTable->setSelectionMode(QAbstractItemView::SingleSelection);
    FrontTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(FrontTable, &QTableWidget::itemSelectionChanged, this, &TBestMixDlg::UpdateApplyButton);
    middle->addWidget(Plot, 1);
    middle->addWidget(FrontTable, 1);
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    StatusLabel->setWordWrap(true);
    ApplyButton = new QPushButton(Text(SBestMixApply), this);
    ApplyButton->setObjectName("ApplyButton");
    ApplyButton->setEnabled(false);
    connect(ApplyButton, &QPushButton::clicked, this, &TBestMixDlg::ApplyChosenMix);
    CloseButton = new QPushButton(Text(SBestMixClose), this);
    CloseButton->setObjectName("CloseButton");
    connect(CloseButton, &QPushButton::clicked, this, &TBestMixDlg::reject);
    bottom->addWidget(StatusLabel, 1);
    bottom->addWidget(ApplyButton);
    bottom->addWidget(CloseButton);
    layout->addLayout(bottom);
}

void TBestMixDlg::StartSearch() {
    search::Mix own{};
    for (int k = 0; k < KindCount; ++k) {
        own[k] = m_state.Plants[k].NoOfUnits;
    }
    search::MixDay ownDay(m_base, m_tables, m_settings);
    m_ownMix = ownDay.Evaluate(own);
    m_combinations = search::MixSpace(m_base).Combinations();
    StatusLabel->setText(Text(SBestMixRunning));
    m_running = std::async(std::launch::async, [this] {
        return search::SearchBestMixes(m_base, m_tables, m_settings, search::DefaultThreads(),
                                       m_progress);
    });
    m_poll->start();
}

void TBestMixDlg::PollSearch() {
    const double share = m_combinations == 0 ? 1.0
                                             : static_cast<double>(m_progress.done.load()) /
                                                   static_cast<double>(m_combinations);
    Progress->setValue(static_cast<int>(share * 1000));
    if (m_running.valid() &&
        m_running.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        FinishSearch();
    }
}

void TBestMixDlg::FinishSearch() {
    if (!m_running.valid()) {
        return;
    }
    m_poll->stop();
    try {
        m_result = m_running.get();
    } catch (const std::exception& e) {
        StatusLabel->setText(Text(SBestMixCannotRun) + " " + QString::fromStdString(e.what()));
        CancelButton->setEnabled(false);
        return;
    }
    ShowResult();
}

void TBestMixDlg::CancelSearch() {
    m_progress.stop = true;
    FinishSearch();
}

void TBestMixDlg::reject() {
    CancelSearch();
    QDialog::reject();
}

void TBestMixDlg::ShowResult() {
    CancelButton->setEnabled(false);
    Progress->setValue(static_cast<int>(
        m_combinations == 0 ? 1000 : m_progress.done.load() * 1000 / m_combinations));
    std::optional<search::MixFigures> ownResult;
    if (m_state.SimMinute >= MinutesPerDay && m_state.DayIndex == m_base.DayIndex &&
        m_state.DayMonth == m_settings.month) {
        ownResult = DayFigures(m_state);
    }
    const BestMixPlotTexts texts{Text(SBestMixCost),      Text(SBestMixCo2),
                                 Text(SBestMixDeviation), Text(SBestMixCostBand),
                                 Text(SBestMixOwnMix),    Text(SBestMixOwnResult)};
    DrawBestMixPlot(*Plot->chart(), m_result->front, m_ownMix, ownResult, texts);
    FillTable();
    QString status =
        Text(SBestMixCounted)
            .arg(QString::fromStdString(FormatInt(static_cast<long long>(m_result->mixes))),
                 QString::fromStdString(FormatInt(static_cast<long long>(m_result->front.size()))));
    if (m_result->partial) {
        status += " " + Text(SBestMixPartial);
    }
    if (m_result->front.empty()) {
        status += " " + Text(SBestMixNoEnergy);
    }
    StatusLabel->setText(status);
    UpdateApplyButton();
}

void TBestMixDlg::FillTable() {
    const auto& front = m_result->front;
    FrontTable->setRowCount(static_cast<int>(front.size()));
    const search::MixResult* best[3] = {};
    if (!front.empty()) {
        best[0] = &search::BestBy(front, search::Figure::Deviation);
        best[1] = &search::BestBy(front, search::Figure::Co2);
        best[2] = &search::BestBy(front, search::Figure::Cost);
    }
    const int bestTexts[3] = {SBestMixBestDeviation, SBestMixBestCo2, SBestMixBestCost};
    for (int row = 0; row < static_cast<int>(front.size()); ++row) {
        const search::MixResult& r = front[row];
        for (int k = 0; k < KindCount; ++k) {
            auto* item = new QTableWidgetItem(QString::fromStdString(FormatInt(r.units[k])));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FrontTable->setItem(row, k, item);
        }
        const double figures[FigureColumns] = {r.figures.relative_deviation,
                                               r.figures.co2_per_energy, r.figures.unit_cost};
        for (int f = 0; f < FigureColumns; ++f) {
            auto* item = new QTableWidgetItem(Number(figures[f]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FrontTable->setItem(row, KindCount + f, item);
        }
        QStringList bests;
        for (int b = 0; b < 3; ++b) {
            if (best[b] == &r) {
                bests << Text(bestTexts[b]);
            }
        }
        FrontTable->setItem(row, KindCount + FigureColumns, new QTableWidgetItem(bests.join(", ")));
    }
}

void TBestMixDlg::UpdateApplyButton() {
    const bool chosen = m_result && !FrontTable->selectedItems().isEmpty();
    ApplyButton->setEnabled(chosen && !m_state.RunStarted);
    ApplyButton->setToolTip(m_state.RunStarted ? Text(SBestMixOnlyBeforeRun) : QString());
}

void TBestMixDlg::ApplyChosenMix() {
    const auto selected = FrontTable->selectionModel()->selectedRows();
    if (!m_result || selected.isEmpty() || m_state.RunStarted) {
        return;
    }
    m_applyUnits(m_result->front[static_cast<std::size_t>(selected.first().row())].units);
}

}  // namespace powermix
