// The explanation of an hour, beside the chart that was clicked.
#include "explain_panel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "chart_image.h"
#include "chart_math.h"
#include "chart_panel.h"
#include "colours.h"
#include "day_run.h"
#include "day_summary_text.h"
#include "explain_text.h"
#include "report_texts.h"
#include "string_table.h"
#include "text_keys.h"

namespace powermix {

namespace {

constexpr int PanelWidth = 372;
constexpr int Gap = 4;  ///< between the panel and the chart

// The labels show rich text, so a "<" or "&" in a sentence has to be escaped or it would be read
// as markup.
QString Escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

// A square in the kind's chart colour before the line that speaks of it.
QString Swatch(std::uint32_t bgr) {
    // Text and background get the same colour, so the two squares merge into one solid patch; the
    // hard space keeps it on the line of the word that follows.
    return QString("<span style=\"background-color:%1;color:%1\">&#9632;&#9632;</span>&nbsp;")
        .arg(FromBgr(bgr).name());
}

// A negative plant number marks a line that speaks of no plant and gets no swatch; any other is
// used directly as an index into the state's plants.
QString Html(const std::vector<ExplainLine>& lines, const SimState& state) {
    QStringList rows;
    for (const ExplainLine& line : lines) {
        rows << (line.plant >= 0 ? Swatch(state.Plants[line.plant].KindColour) : QString()) +
                    Escaped(line.text);
    }
    return rows.join("<br>");
}

QLabel* WrappedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

ExplainPanel::ExplainPanel(QWidget* area, const SimState& state, const StringTable& strings,
                           const DayRun& run)
    : QFrame(area), m_state(state), m_strings(strings), m_run(run) {
    setObjectName("ExplainPanel");
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    // A child widget does not fill its background by itself; without this, what lies under the
    // panel would show through.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 238));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    Title = new QLabel(this);
    Title->setObjectName("ExplainTitle");
    Title->setWordWrap(true);
    QFont bold = Title->font();
    bold.setBold(true);
    Title->setFont(bold);
    // The summary and the hour scroll when the window is too low for them; the title and the
    // hint stay in view.
    Scroll = new QScrollArea(this);
    Scroll->setObjectName("ExplainScroll");
    Scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, so long sentences wrap instead of running past the
    // edge, where no horizontal bar could reach them.
    Scroll->setWidgetResizable(true);
    Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(Scroll);
    content->setAutoFillBackground(false);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    Summary = WrappedLabel(content, "ExplainSummary");
    Body = WrappedLabel(content, "ExplainBody");
    contentLayout->addWidget(Summary);
    contentLayout->addWidget(Body);
    // Takes up the spare height, so the texts stay at the top.
    contentLayout->addStretch(1);
    Scroll->setWidget(content);
    Scroll->viewport()->setAutoFillBackground(false);
    Hint = new QLabel(this);
    Hint->setObjectName("ExplainHint");
    Hint->setWordWrap(true);
    QFont italic = Hint->font();
    italic.setItalic(true);
    Hint->setFont(italic);
    layout->addWidget(Title);
    layout->addWidget(Scroll, 1);
    layout->addWidget(Hint);
    // FitHeight works out the text heights from this same width, so the two must stay equal.
    setFixedWidth(PanelWidth);
    hide();
    // Esc closes the panel wherever the focus is in the main window.
    m_escape =
        new QShortcut(QKeySequence(Qt::Key_Escape), area, nullptr, nullptr, Qt::WindowShortcut);
    // The shortcut belongs to the area, not to the panel, and stays in place while the panel is
    // hidden; hiding it again then changes nothing.
    connect(m_escape, &QShortcut::activated, this, &QWidget::hide);
}

QString ExplainPanel::Text(int number) const {
    return QString::fromStdString(m_strings.LangString(number));
}

// The marker receives the clicks that land on it, so it is watched as well as the plot.
// eventFilter looks for the chart as the direct parent of the widget clicked.
void ExplainPanel::Attach(TSpPlot* chart) {
    chart->PlotImage->installEventFilter(this);
    chart->HourMarker->installEventFilter(this);
}

int ExplainPanel::HourAt(int plotX) {
    return chart::HourAtPlotX(plotX);
}

bool ExplainPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* widget = static_cast<QWidget*>(watched);
        auto* chart = qobject_cast<TSpPlot*>(widget->parentWidget());
        const auto* press = static_cast<QMouseEvent*>(event);
        if (chart != nullptr && press->button() == Qt::LeftButton) {
            // The press is given in the coordinates of the widget hit, so it is taken to the chart
            // and then to the plot image. With the marker at x 103 and the image at x 40 in the
            // chart, a press at 3 on the marker becomes 3 + 103 - 40 = 66.
            const QPoint onPlot =
                widget->mapTo(chart, press->position().toPoint()) - chart->PlotImage->pos();
            ShowHour(HourAt(onPlot.x()), chart);
        }
    }
    // The click is only observed: the base class's answer is returned, so the widget still gets
    // its event.
    return QFrame::eventFilter(watched, event);
}

bool ExplainPanel::ShowHour(int hour, TSpPlot* chart) {
    // Refused before anything changes, so a panel already open keeps its hour and place.
    if (hour < 0 || hour >= HoursPerDay) {
        return false;
    }
    m_hour = hour;
    // Has to come before the placing below, which needs the height that Fill sets.
    Fill();
    // Beside the chart on its left, level with its top and kept inside the window.
    const QPoint chartTop = chart->mapTo(parentWidget(), QPoint(0, 0));
    // In an area 700 high, a panel 400 high beside a chart at 350 goes to 300. The inner max keeps
    // the upper bound from falling below 0, which std::clamp does not allow.
    const int top = std::clamp(chartTop.y(), 0, std::max(0, parentWidget()->height() - height()));
    // A chart at x 400 puts the panel at 400 - 372 - 4 = 24; one at x 300 would give -76, so the
    // panel starts at 0 and covers part of the chart.
    move(std::max(0, chartTop.x() - width() - Gap), top);
    show();
    raise();
    return true;
}

// A hidden panel is left alone and keeps the hour it last showed; an open one changes its texts
// and height but not its position.
void ExplainPanel::FollowHour(int hour) {
    if (isVisible()) {
        m_hour = hour;
        Fill();
    }
}

void ExplainPanel::Retranslate() {
    // The hour is -1 until the panel is first opened, and until then there are no texts to renew.
    if (m_hour >= 0) {
        Fill();
    }
}

void ExplainPanel::Fill() {
    Title->setText(Text(SExplainPanelTitle));
    Hint->setText(Text(SExplainEscapeHint));
    // Whole hours only: minute 150 gives 2. The cap keeps the count within the day.
    const int reached = std::min(m_state.SimMinute / 60, HoursPerDay);
    const HourPanelText text = PanelText(m_run.Explanations(), reached, m_hour, m_strings);
    Summary->setText(Html(text.summary, m_state));
    // Set before FitHeight, which leaves a hidden summary out of the height.
    Summary->setVisible(!text.summary.empty());
    Body->setText(Html(text.hour, m_state));
    FitHeight();
}

// As high as the texts need at the panel's width, at most as high as the window's area.
void ExplainPanel::FitHeight() {
    const QMargins margins = layout()->contentsMargins();
    // With margins of 8 on both sides and a frame of 1, the texts get 372 - 16 - 2 = 354 pixels.
    const int inner = PanelWidth - margins.left() - margins.right() - 2 * frameWidth();
    const int spacing = layout()->spacing();
    int content = Body->heightForWidth(inner);
    // Asks whether the summary would show once the panel does; isVisible would say no while the
    // panel itself is still hidden, as when ShowHour fills it for the first time.
    if (Summary->isVisibleTo(this)) {
        content += Summary->heightForWidth(inner) + Scroll->widget()->layout()->spacing();
    }
    const int needed = margins.top() + margins.bottom() + 2 * frameWidth() +
                       Title->heightForWidth(inner) + Hint->heightForWidth(inner) + content +
                       2 * spacing;
    const int room = parentWidget() != nullptr ? parentWidget()->height() : needed;
    setFixedHeight(std::min(needed, room));
    // The bar is allowed only when the texts are cut short, so that it takes no width from them
    // otherwise.
    Scroll->setVerticalScrollBarPolicy(needed > room ? Qt::ScrollBarAsNeeded
                                                     : Qt::ScrollBarAlwaysOff);
    // New texts are read from their start, not from where the last hour was scrolled to.
    Scroll->verticalScrollBar()->setValue(0);
}

}  // namespace powermix
