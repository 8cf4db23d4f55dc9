// The season dialog: the table of statistics, the histogram and the days of a bar.
#include "season_dialog.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "string_table.h"

namespace powermix {

namespace {

// The least height of a bar that holds a day, in shares of the axis: it can be seen and hit.
constexpr qreal LeastBarShare = 0.025;

// The month box's entries, in this order.
struct MonthChoice {
    int text;
    bool january;
    bool august;
};
// The position in this array is the index in the month box: Compute looks the choice up by it, and
// the constructor counts on January being entry 1 and August entry 0.
constexpr MonthChoice MonthChoices[] = {{view::SeasonAugustText, false, true},
                                        {view::SeasonJanuaryText, true, false},
                                        {view::SeasonBothText, true, true}};

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The setup is copied, so clearing its callback below leaves the caller's state as it was. The
// constructor only builds the controls; the table and the histogram stay empty until Compute runs.
TSeasonDlg::TSeasonDlg(const StringTable& strings, const SimState& setup,
                       const ProfileTables& tables, const StartSettings& settings, RunDay runDay,
                       QWidget* parent)
    : QDialog(parent),
      m_strings(strings),
      m_setup(setup),
      m_tables(tables),
      m_settings(settings),
      m_runDay(std::move(runDay)) {
    setObjectName("SeasonDlg");
    m_setup.OnShowPower = nullptr;  // the days run here show nothing in the window
    CreateControls();
    // Set before the signal is connected, so that picking the opening month does not already run a
    // season. From then on, each change of the box does.
    MonthBox->setCurrentIndex(settings.month == Month::January ? 1 : 0);
    connect(MonthBox, &QComboBox::currentIndexChanged, this, &TSeasonDlg::Compute);
}

QString TSeasonDlg::Text(int number) const {
    return FromUtf8(m_strings.LangString(number));
}

// The rows are added from top to bottom, so the order of these calls is the order on screen. Only
// the day panel is given a stretch, so it takes the height left over when the dialog grows.
void TSeasonDlg::CreateControls() {
    setWindowTitle(Text(view::SeasonTitleText));
    resize(1100, 760);
    auto* layout = new QVBoxLayout(this);
    CreateMonthRow(*layout);
    CreateStatTable(*layout);
    WithinLabel = new QLabel(this);
    WithinLabel->setObjectName("WithinLabel");
    layout->addWidget(WithinLabel);
    CreateDayPanel(*layout);
    auto* hint =
        new QLabel(Text(view::SeasonBarHintText) + "\n" + Text(view::SeasonMethodText), this);
    hint->setObjectName("HintLabel");
    hint->setWordWrap(true);
    layout->addWidget(hint);
    CreateBottomRow(*layout);
}

void TSeasonDlg::CreateMonthRow(QVBoxLayout& layout) {
    auto* monthRow = new QHBoxLayout;
    auto* monthLabel = new QLabel(Text(view::SeasonMonthText), this);
    MonthBox = new QComboBox(this);
    MonthBox->setObjectName("MonthBox");
    for (const MonthChoice& choice : MonthChoices) {
        MonthBox->addItem(Text(choice.text));
    }
    monthLabel->setBuddy(MonthBox);
    monthRow->addWidget(monthLabel);
    monthRow->addWidget(MonthBox);
    monthRow->addStretch(1);
    layout.addLayout(monthRow);
}

void TSeasonDlg::CreateStatTable(QVBoxLayout& layout) {
    StatTable = new QTableWidget(3, view::SeasonColumns, this);
    StatTable->setObjectName("StatTable");
    QStringList columns;
    for (int c = 0; c < view::SeasonColumns; ++c) {
        // The column headings are found by counting up from the first one, so their text numbers
        // must stay consecutive and in column order.
        columns << Text(view::SeasonFirstColumnText + c);
    }
    QStringList rows;
    for (int text : view::SeasonFigureTexts) {
        rows << Text(text);
    }
    StatTable->setHorizontalHeaderLabels(columns);
    StatTable->setVerticalHeaderLabels(rows);
    StatTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StatTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A cell can be chosen: the best and worst days run in the window by a double click or Enter.
    StatTable->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(StatTable, &QTableWidget::cellActivated, this, &TSeasonDlg::RunTableDay);
    StatTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StatTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both scroll bars are off, so the height has to hold the heading and all three rows; the 4
    // extra pixels leave some room around them. A further row needs the 3 changed here, in the
    // table's construction and in FillTable.
    StatTable->setFixedHeight(StatTable->horizontalHeader()->sizeHint().height() +
                              3 * StatTable->verticalHeader()->defaultSectionSize() + 4);
    layout.addWidget(StatTable);
}

// The histogram, and beside it the days of the bar clicked, to run one of them.
void TSeasonDlg::CreateDayPanel(QVBoxLayout& layout) {
    auto* middle = new QHBoxLayout;
    // The view takes over the chart, so it needs no parent of its own. DrawHistogram refills this
    // one chart instead of making a new one.
    Histogram = new QChartView(new QChart, this);
    Histogram->setObjectName("Histogram");
    Histogram->setRenderHint(QPainter::Antialiasing);
    Histogram->chart()->legend()->hide();
    Histogram->setMinimumSize(560, 360);
    // With 3 here and 2 for the day list, the histogram gets about three fifths of the spare
    // width.
    middle->addWidget(Histogram, 3);

    auto* side = new QVBoxLayout;
    BarLabel = new QLabel(this);
    BarLabel->setObjectName("BarLabel");
    BarLabel->setWordWrap(true);
    DayHeading = new QLabel(FromUtf8(view::SeasonDayHeading(m_strings)), this);
    DayHeading->setObjectName("DayHeading");
    DayList = new QListWidget(this);
    DayList->setObjectName("DayList");
    DayList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));  // figures in columns
    // The heading uses the list's font, so that its words stand over the columns of figures.
    DayHeading->setFont(DayList->font());
    // Over the list's items, which stand a frame's width and an item's margin in.
    DayHeading->setIndent(DayList->frameWidth() +
                          DayList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin));
    BarLabel->setBuddy(DayList);
    connect(DayList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { RunListedDay(DayList->row(item)); });
    RunButton = new QPushButton(Text(view::SeasonRunDayText), this);
    RunButton->setObjectName("RunButton");
    RunButton->setEnabled(false);
    // Clearing the list reports row -1, so the button goes off again whenever another month or bar
    // is chosen, until a day is picked.
    connect(DayList, &QListWidget::currentRowChanged, this,
            [this](int row) { RunButton->setEnabled(row >= 0); });
    connect(RunButton, &QPushButton::clicked, this,
            [this] { RunListedDay(DayList->currentRow()); });
    side->addWidget(BarLabel);
    side->addWidget(DayHeading);
    side->addWidget(DayList, 1);
    side->addWidget(RunButton);
    middle->addLayout(side, 2);
    layout.addLayout(middle, 1);
}

void TSeasonDlg::CreateBottomRow(QVBoxLayout& layout) {
    auto* bottom = new QHBoxLayout;
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    StatusLabel->setWordWrap(true);
    CloseButton = new QPushButton(Text(view::SBestMixClose), this);
    CloseButton->setObjectName("CloseButton");
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(StatusLabel, 1);
    bottom->addWidget(CloseButton);
    layout.addLayout(bottom);
}

void TSeasonDlg::Compute() {
    // An empty box reports -1, which is taken as the first entry, August.
    const MonthChoice& choice = MonthChoices[std::max(0, MonthBox->currentIndex())];
    // The days run one after the other within this call or not, the dialog waits here until the
    // whole result is back. The bars and the list refer to days by their index in m_days, so
    // everything below has to be renewed with it.
    m_days = RunSeason(m_setup, m_tables, m_settings, SeasonMonths(choice.january, choice.august));
    m_bars = view::DeviationHistogram(m_days);
    FillTable();
    DrawHistogram();
    // The old items hold indices into the days just replaced; left in place, they would run the
    // wrong day or reach past the end.
    DayList->clear();
    BarLabel->clear();
    StatusLabel->clear();
}

void TSeasonDlg::FillTable() {
    const SeasonStatistics statistics = StatisticsOf(m_days);
    const view::SeasonTable table = view::SeasonTableOf(m_days, statistics, m_strings);
    for (int f = 0; f < 3; ++f) {
        for (int c = 0; c < view::SeasonColumns; ++c) {
            // The table owns its items and deletes the one it held in that cell, so filling it
            // again for another month leaks nothing.
            auto* item = new QTableWidgetItem(FromUtf8(table[f][c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The last two columns name the best and the worst day. RunTableDay picks out the same
            // two, so both places must change together if the columns do.
            if (c >= view::SeasonColumns - 2) {
                item->setToolTip(Text(view::SeasonRunsThisDayText));
            }
            StatTable->setItem(f, c, item);
        }
    }
    WithinLabel->setText(FromUtf8(view::SeasonSummaryLine(m_days, statistics, m_strings)));
}

void TSeasonDlg::DrawHistogram() {
    QChart* chart = Histogram->chart();
    // This deletes the old series with its bar sets and its click connection. The axes stay in the
    // chart and are handed back by removeAxis, which is why they are deleted one by one.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    const QColor colour(40, 110, 180);
    auto* set = new QBarSet(Text(view::SeasonCountText));
    set->setColor(colour);
    QStringList labels;
    int most = 0;
    for (const view::SeasonBin& bar : m_bars) {
        *set << static_cast<qreal>(bar.days.size());
        labels << FromUtf8(bar.label);
        most = std::max(most, static_cast<int>(bar.days.size()));
    }
    auto* y = new QValueAxis;
    // At least 4 high, so that a season without days or with very low bars still gets a usable
    // axis: a highest bar of 3 is drawn on a scale from 0 to 4.
    y->setRange(0, std::max(4, most));
    y->applyNiceNumbers();  // whole-number ticks: 0, 20, 40 … days
    y->setLabelFormat("%d");
    y->setTitleText(Text(view::SeasonCountText));
    // A bar of a day or two among hundreds would be no pixel high: each bar that holds a day
    // stands at least a small share of the axis tall, so that it is seen and can be clicked.
    auto* least = new QBarSet(QString());
    least->setColor(colour);
    least->setBorderColor(colour);
    for (const view::SeasonBin& bar : m_bars) {
        // The axis top is read after its rounding. With a top of 200 the least height is 5: a bar
        // of 2 days gets 3 on top, a bar of 12 gets nothing, and an empty bar stays empty.
        const auto count = static_cast<qreal>(bar.days.size());
        *least << (count > 0 ? std::max<qreal>(0, LeastBarShare * y->max() - count) : 0);
    }
    m_series = new QStackedBarSeries;
    m_series->setBarWidth(0.9);
    // The true counts go in first and the filler is stacked on them; sharing one colour, the two
    // look like a single bar.
    m_series->append(set);
    m_series->append(least);
    chart->addSeries(m_series);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    x->setTitleText(Text(view::SeasonFigureTexts[0]));
    // Up to eight labels are written level; more than that are turned upright so that they fit
    // side by side.
    x->setLabelsAngle(labels.size() > 8 ? -90 : 0);
    x->setTruncateLabels(false);  // a bar's range is read whole, never as "…"
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // A series can be attached only to axes of the chart it is in, so this follows addSeries and
    // both addAxis calls.
    m_series->attachAxis(x);
    m_series->attachAxis(y);
    // Connected anew at each drawing, since the old series is gone. The index is the bar's place
    // along the axis, the same as in m_bars, and a click on the filler reports it too.
    connect(m_series, &QStackedBarSeries::clicked, this,
            [this](int index, QBarSet*) { ShowBar(index); });
}

void TSeasonDlg::ShowBar(int bar) {
    // An index without a bar leaves the list as it was.
    if (bar < 0 || bar >= static_cast<int>(m_bars.size())) {
        return;
    }
    const view::SeasonBin& bin = m_bars[static_cast<std::size_t>(bar)];
    BarLabel->setText(Text(view::SeasonBarDaysText).arg(FromUtf8(bin.label)));
    DayList->clear();
    for (int index : bin.days) {
        const SeasonDay& day = m_days[static_cast<std::size_t>(index)];
        auto* item = new QListWidgetItem(FromUtf8(view::SeasonDayLine(day)), DayList);
        // The item carries the day's index in m_days, so RunListedDay finds the day whatever row
        // it stands in.
        item->setData(Qt::UserRole, index);
    }
    StatusLabel->clear();
}

void TSeasonDlg::RunListedDay(int row) {
    // With no day chosen the row is -1, for which the list returns no item.
    QListWidgetItem* item = DayList->item(row);
    if (item == nullptr) {
        return;
    }
    RunSeasonDay(m_days[item->data(Qt::UserRole).toUInt()]);
}

void TSeasonDlg::RunTableDay(int row, int column) {
    if (row < 0 || row >= static_cast<int>(SeasonFigures.size()) || m_days.empty()) {
        return;
    }
    // Worked out again from the current days, so the indices of the best and worst day fit m_days
    // as it is now.
    const SeasonStatistics statistics = StatisticsOf(m_days);
    const FigureSpread& spread = statistics.figures[static_cast<std::size_t>(row)];
    // Only the last two columns stand for a day; the others give -1 and nothing runs. An index of
    // 0 is a real day, the first of the season.
    const int day = column == view::SeasonColumns - 2   ? spread.best
                    : column == view::SeasonColumns - 1 ? spread.worst
                                                        : -1;
    if (day >= 0) {
        RunSeasonDay(m_days[static_cast<std::size_t>(day)]);
    }
}

// Both ways of choosing a day end here. The dialog stays open: a successful start clears the
// status line, and a refusal is explained there.
void TSeasonDlg::RunSeasonDay(const SeasonDay& day) {
    const bool started = m_runDay(m_setup, m_settings, day.month, day.row);
    StatusLabel->setText(started ? QString() : Text(view::SeasonRunningText));
}

}  // namespace powermix
