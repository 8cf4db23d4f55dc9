// A small up-down control (two spin arrows) that counts in whole steps within a 16-bit range.
#include "updown_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace powermix {

namespace {

// Draws two arrows and turns mouse presses on them into steps of one within a settable range. A
// press steps at once and starts a timer that repeats the step until release or disabling. Both
// ways go through Step, which tests the range, asks the optional check, moves the position and
// then emits Stepped. SetRange and SetPosition move it silently.
constexpr int FirstRepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 80;

// Values outside the 16-bit range stick at its ends: 40000 becomes 32767.
int To16Bit(int value) {
    return std::clamp(value, int(std::numeric_limits<std::int16_t>::min()),
                      int(std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

UpDownControl::UpDownControl(QWidget* parent) : QWidget(parent) {
    // Pressing an arrow leaves the keyboard focus where it is.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&m_repeat, &QTimer::timeout, this, &UpDownControl::RepeatStep);
}

void UpDownControl::SetRange(int lowest, int highest) {
    m_lowest = To16Bit(lowest);
    m_highest = To16Bit(highest);
    // Pulls the old position into the new range: 50 becomes 30 when the range changes to 0..30.
    SetPosition(m_position);
}

void UpDownControl::SetPosition(int position) {
    // The ends may come in reverse order, and std::clamp requires the lower bound first.
    m_position = std::clamp(position, std::min(m_lowest, m_highest), std::max(m_lowest, m_highest));
}

void UpDownControl::SetStepCheck(std::function<bool(int)> check) {
    m_stepCheck = std::move(check);
}

void UpDownControl::StepUp() {
    Step(+1);
}

void UpDownControl::StepDown() {
    Step(-1);
}

// Up always means one more, also when the ends are given the other way round: the arrow the
// user presses for more output must never lower it.
void UpDownControl::Step(int delta) {
    const int target = m_position + delta;
    if (target < std::min(m_lowest, m_highest) || target > std::max(m_lowest, m_highest)) {
        return;
    }
    // The check is asked about the target before anything changes; without a check, a step within
    // the range goes through.
    if (m_stepCheck && !m_stepCheck(target)) {
        return;
    }
    // Set before the signal, so a handler that calls Position() gets the new value.
    m_position = target;
    emit Stepped(m_position);
}

void UpDownControl::RepeatStep() {
    // Shortens the wait after the first repeat: a held arrow steps at about 0, 400, 480 and 560
    // ms.
    m_repeat.setInterval(RepeatIntervalMs);
    if (m_pressed == Arrow::Up) {
        StepUp();
    } else if (m_pressed == Arrow::Down) {
        StepDown();
    }
}

QSize UpDownControl::sizeHint() const {
    return {17, 20};
}

UpDownControl::Arrow UpDownControl::ArrowAt(const QPoint& point) const {
    if (!rect().contains(point)) {
        return Arrow::None;
    }
    // Splits at the same row as ArrowRect. With a height of 19, rows 0 to 8 are up and 9 to 18
    // down.
    return point.y() < height() / 2 ? Arrow::Up : Arrow::Down;
}

QRect UpDownControl::ArrowRect(Arrow arrow) const {
    const int half = height() / 2;
    return arrow == Arrow::Up ? QRect(0, 0, width(), half)
                              : QRect(0, half, width(), height() - half);
}

void UpDownControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        return;
    }
    m_pressed = ArrowAt(event->position().toPoint());
    update();
    RepeatStep();
    // Must follow RepeatStep, which sets the short interval; the other order would lose the longer
    // first delay.
    m_repeat.start(FirstRepeatDelayMs);
}

void UpDownControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_repeat.stop();
    m_pressed = Arrow::None;
    update();
}

void UpDownControl::changeEvent(QEvent* event) {
    // A disabled widget gets no mouse release, so the repeat has to be stopped here.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        m_repeat.stop();
        m_pressed = Arrow::None;
    }
    QWidget::changeEvent(event);
}

void UpDownControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintArrow(painter, Arrow::Up);
    PaintArrow(painter, Arrow::Down);
}

// A classic bevelled button half with a small solid triangle, sunken while pressed.
void UpDownControl::PaintArrow(QPainter& painter, Arrow arrow) const {
    const QRect box = ArrowRect(arrow);
    const bool sunken = m_pressed == arrow;
    const QPalette& pal = palette();
    painter.fillRect(box, pal.button());

    const QColor topLeft = sunken ? pal.dark().color() : pal.light().color();
    const QColor bottomRight = sunken ? pal.light().color() : pal.shadow().color();
    painter.setPen(topLeft);
    // Stops a pixel short, leaving the corner to the right edge's colour.
    painter.drawLine(box.topLeft(), box.topRight() - QPoint(1, 0));
    painter.drawLine(box.topLeft(), box.bottomLeft() - QPoint(0, 1));
    painter.setPen(bottomRight);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());

    const QPoint centre = box.center() + (sunken ? QPoint(1, 1) : QPoint(0, 0));
    const int dy = arrow == Arrow::Up ? -1 : 1;
    // For Up, dy is -1: the base lies one pixel below the centre and the tip two above.
    const QPolygon triangle(
        {centre + QPoint(-3, -dy), centre + QPoint(3, -dy), centre + QPoint(0, 2 * dy)});
    const QColor ink = isEnabled() ? pal.buttonText().color() : pal.dark().color();
    painter.setPen(ink);
    painter.setBrush(ink);
    painter.drawPolygon(triangle);
}

}  // namespace powermix
