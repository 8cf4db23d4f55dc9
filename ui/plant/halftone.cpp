// Pictures reduced for the small image controls with area averaging.
#include "halftone.h"

namespace powermix {

QImage ReduceHalftone(const QImage& source, QSize size) {
    if (source.isNull() || size.isEmpty()) {
        QImage blank(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
        blank.fill(Qt::white);
        return blank;
    }
    // Qt's smooth scaling averages every source pixel that falls into a target pixel when it
    // shrinks, which is the look of the halftone stretch mode.
    return source.convertToFormat(QImage::Format_RGB32)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap HalftonePixmap(const QImage& source, QSize size, qreal pixelRatio) {
    if (pixelRatio <= 1) {
        return QPixmap::fromImage(ReduceHalftone(source, size));
    }
    QPixmap pixmap =
        QPixmap::fromImage(ReduceHalftone(source, (QSizeF(size) * pixelRatio).toSize()));
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

}  // namespace powermix
