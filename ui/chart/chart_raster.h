// The pen the charts draw their lines with. Like the line drawing the charts were designed
// for, a line paints its start point but not its end point, so a line of no length paints
// nothing and a polyline joins without painting a corner twice. Everything outside the image
// is clipped, however far outside the points lie.
#pragma once

#include <QImage>

namespace powermix::chart {

class ChartPen {
  public:
    /// Draws into `image`, which must hold 32 bits per pixel.
    explicit ChartPen(QImage& image);

    void SetColour(QRgb colour) { m_colour = colour; }
    void MoveTo(int x, int y);
    /// Draws from the current point to (x, y), (x, y) itself excluded, and moves there.
    void LineTo(int x, int y);

  private:
    void Plot(long long x, long long y);
    void Column(int x, int fromY, int toY);

    // Taken once: each scanLine() call on a QImage checks whether it must detach.
    uchar* m_bits;
    qsizetype m_bytesPerLine;
    int m_width;
    int m_height;
    QRgb m_colour = 0xFF000000;
    int m_x = 0;
    int m_y = 0;
};

}  // namespace powermix::chart
