// Pictures reduced for the small image controls: each target pixel is the average of the
// source pixels it covers, so thin lines and text stay soft instead of breaking up.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

namespace powermix {

/// The whole `source` stretched to `size` with area averaging; an empty source gives a white
/// image of `size`.
QImage ReduceHalftone(const QImage& source, QSize size);

/// The reduced picture for a control of `size` on a screen with `pixelRatio` device pixels to
/// the pixel: reduced to the device pixels, so that it stays sharp on a dense screen.
QPixmap HalftonePixmap(const QImage& source, QSize size, qreal pixelRatio);

}  // namespace powermix
