// Lines stepped along their longer axis with the shorter coordinate rounded at each step;
// only the steps inside the image are visited, so far-away points cost nothing.
#include "chart_raster.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace powermix::chart {

// Paints lines into a 32-bit image. MoveTo sets the current point; LineTo paints from there to a
// new point and moves to it, so a polyline is one MoveTo and a chain of LineTo calls. LineTo trims
// the steps along the longer axis, and Plot's own test clips the shorter one. Other depths are
// refused here because Plot writes a pixel as one QRgb.
ChartPen::ChartPen(QImage& image) : m_image(image) {
    if (image.depth() != 32) {
        throw std::invalid_argument("ChartPen needs an image of 32 bits per pixel");
    }
}

void ChartPen::MoveTo(int x, int y) {
    m_x = x;
    m_y = y;
}

void ChartPen::Plot(long long x, long long y) {
    if (x >= 0 && y >= 0 && x < m_image.width() && y < m_image.height()) {
        reinterpret_cast<QRgb*>(m_image.scanLine(int(y)))[x] = m_colour;
    }
}

void ChartPen::LineTo(int x, int y) {
    const long long dx = static_cast<long long>(x) - m_x;
    const long long dy = static_cast<long long>(y) - m_y;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long major = alongX ? dx : dy;
    const long long minor = alongX ? dy : dx;
    const long long steps = std::llabs(major);
    const long long majorSign = major < 0 ? -1 : 1;
    const long long minorSign = minor < 0 ? -1 : 1;
    const long long majorStart = alongX ? m_x : m_y;
    const long long minorStart = alongX ? m_y : m_x;
    const long long majorSize = alongX ? m_image.width() : m_image.height();

    // The steps whose major coordinate lies inside the image.
    long long first = 0;
    // A line of no length gives last = -1, so the loop, which divides by steps, is not entered.
    long long last = steps - 1;
    if (majorSign > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorSize - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorSize - 1));
        last = std::min(last, majorStart);
    }
    for (long long i = first; i <= last; ++i) {
        const long long along = majorStart + majorSign * i;
        // Adding steps before dividing by 2 * steps rounds to the nearest: with steps 4 and minor
        // 2, i = 1 gives (4 + 4) / 8 = 1.
        const long long across =
            minorStart + minorSign * ((2 * i * std::llabs(minor) + steps) / (2 * steps));
        if (alongX) {
            Plot(along, across);
        } else {
            Plot(across, along);
        }
    }
    m_x = x;
    m_y = y;
}

}  // namespace powermix::chart
