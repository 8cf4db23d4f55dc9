// A small up-down control (two spin arrows) that counts in whole steps within a 16-bit range.
// Before each step it asks whether the step may happen; after it, it tells its listeners.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

namespace powermix {

class UpDownControl : public QWidget {
    Q_OBJECT

  public:
    explicit UpDownControl(QWidget* parent = nullptr);

    /// Both ends are cut to 16 bits; `lowest` may lie above `highest`.
    void SetRange(int lowest, int highest);
    /// Kept within the span between the two ends.
    void SetPosition(int position);
    int Lowest() const { return m_lowest; }
    int Highest() const { return m_highest; }
    int Position() const { return m_position; }

    /// Asked with the new position before each step; the step happens only on true.
    void SetStepCheck(std::function<bool(int newPosition)> check);

    /// One step as a click on an arrow makes it: up adds one, down takes one away.
    void StepUp();
    void StepDown();

    QSize sizeHint() const override;

  signals:
    /// A step has happened; `position` is the new position.
    void Stepped(int position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    enum class Arrow { None, Up, Down };

    void Step(int delta);
    void RepeatStep();
    Arrow ArrowAt(const QPoint& point) const;
    QRect ArrowRect(Arrow arrow) const;
    void PaintArrow(QPainter& painter, Arrow arrow) const;

    int m_lowest = 0;
    int m_highest = 0;
    int m_position = 0;
    std::function<bool(int)> m_stepCheck;
    Arrow m_pressed = Arrow::None;
    QTimer m_repeat;
};

}  // namespace powermix
