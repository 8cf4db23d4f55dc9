// An image control of the chart panel: a widget that shows its picture and nothing else.
// The picture is drawn elsewhere, before update(); painting only copies it. On a dense screen
// it shows the same picture drawn at the screen's device pixels instead, when it has one.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <utility>

namespace powermix {

class ChartImage : public QWidget {
  public:
    /// A new picture is white, as a new surface of the platform is.
    ChartImage(QWidget* parent, QSize size)
        : QWidget(parent), m_picture(size, QImage::Format_RGB32) {
        m_picture.fill(Qt::white);
        resize(size);
    }

    /// The picture at one pixel per layout pixel, as the chart's pixel rules draw it.
    QImage& Picture() { return m_picture; }
    const QImage& Picture() const { return m_picture; }

    /// The picture drawn at `picture.devicePixelRatio()` device pixels per layout pixel; shown
    /// while the screen has that ratio. A null image drops it.
    void SetDevicePicture(QImage picture) { m_devicePicture = std::move(picture); }
    const QImage& DevicePicture() const { return m_devicePicture; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const bool dense =
            !m_devicePicture.isNull() && m_devicePicture.devicePixelRatio() == devicePixelRatioF();
        painter.drawImage(0, 0, dense ? m_devicePicture : m_picture);
    }

  private:
    QImage m_picture;
    QImage m_devicePicture;
};

}  // namespace powermix
