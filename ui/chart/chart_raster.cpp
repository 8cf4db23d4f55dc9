// Lines stepped along their longer axis with the shorter coordinate rounded at each step;
// only the steps inside the image are visited, so far-away points cost nothing.
#include "chart_raster.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace powermix::chart {

namespace {

QImage& CheckedImage(QImage& image) {
    if (image.depth() != 32) {
        throw std::invalid_argument("ChartPen needs an image of 32 bits per pixel");
    }
    return image;
}

}  // namespace

ChartPen::ChartPen(QImage& image)
    : m_bits(CheckedImage(image).bits()),
      m_bytesPerLine(image.bytesPerLine()),
      m_width(image.width()),
      m_height(image.height()) {}

void ChartPen::MoveTo(int x, int y) {
    m_x = x;
    m_y = y;
}

void ChartPen::Plot(long long x, long long y) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
        reinterpret_cast<QRgb*>(m_bits + y * m_bytesPerLine)[x] = m_colour;
    }
}

void ChartPen::Column(int x, int fromY, int toY) {
    if (x < 0 || x >= m_width) {
        return;
    }
    // Rows fromY .. toY, toY left out, in either direction; clipped to the image.
    const int step = toY < fromY ? -1 : 1;
    int first = fromY;
    int last = toY - step;
    if (step < 0) {
        std::swap(first, last);
    }
    first = std::max(first, 0);
    last = std::min(last, m_height - 1);
    if (first > last) {
        return;
    }
    uchar* pixel = m_bits + qsizetype(first) * m_bytesPerLine + qsizetype(x) * 4;
    for (int row = first; row <= last; ++row, pixel += m_bytesPerLine) {
        *reinterpret_cast<QRgb*>(pixel) = m_colour;
    }
}

void ChartPen::LineTo(int x, int y) {
    // The stacked areas are built of upright lines: they take the short way.
    if (x == m_x) {
        if (y != m_y) {
            Column(x, m_y, y);
        }
        m_y = y;
        return;
    }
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
    const long long majorSize = alongX ? m_width : m_height;

    // The steps whose major coordinate lies inside the image.
    long long first = 0;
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
