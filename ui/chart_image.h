// An image control of the chart panel: a widget that shows its picture and nothing else.
// The picture is drawn elsewhere, before update(); painting only copies it.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace powermix {

class ChartImage : public QWidget {
  public:
    /// A new picture is white, as a new surface of the platform is.
    ChartImage(QWidget* parent, QSize size)
        : QWidget(parent), m_picture(size, QImage::Format_RGB32) {
        m_picture.fill(Qt::white);
        resize(size);
    }

    QImage& Picture() { return m_picture; }
    const QImage& Picture() const { return m_picture; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }

  private:
    QImage m_picture;
};

}  // namespace powermix
