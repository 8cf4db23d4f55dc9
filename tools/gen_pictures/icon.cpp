// The program's icon: a lightning bolt over a pylon on a rounded blue tile.
#include "icon.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>

#include "paint_kit.h"

namespace gen_pictures {

namespace {

/// The pylon is thin detail that fades out at 16 pixels, where the bolt alone remains.
void DrawPylon(QPainter& painter) {
    painter.save();
    painter.setPen(QPen(Rgb(0x79A3F5), 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath pylon;
    pylon.moveTo(72, 232);
    pylon.lineTo(128, 26);
    pylon.lineTo(184, 232);
    for (const auto& [y, half] : {std::pair{70.0, 80.0}, std::pair{112.0, 66.0}}) {
        pylon.moveTo(128 - half, y);
        pylon.lineTo(128 + half, y);
        // Insulators hanging from the ends of the cross-arms.
        pylon.moveTo(128 - half, y);
        pylon.lineTo(128 - half, y + 16);
        pylon.moveTo(128 + half, y);
        pylon.lineTo(128 + half, y + 16);
    }
    pylon.moveTo(92, 160);
    pylon.lineTo(170, 212);
    pylon.moveTo(164, 160);
    pylon.lineTo(86, 212);
    painter.drawPath(pylon);
    painter.restore();
}

/// The bolt is the part that still reads at 16 pixels, so it takes most of the tile's height.
void DrawBolt(QPainter& painter) {
    const QPainterPath bolt = PolygonPath(
        {{150, 18}, {62, 144}, {118, 144}, {98, 238}, {196, 104}, {138, 104}, {166, 18}});
    painter.save();
    painter.translate(128, 128);
    painter.scale(0.9, 0.9);
    painter.translate(-129, -128);
    painter.setPen(QPen(Rgb(0x0F2A6B), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Rgb(0xFFD23F));
    painter.drawPath(bolt);
    painter.restore();
}

}  // namespace

QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(size) / IconSize, double(size) / IconSize);
    FillBox(painter, QRectF(4, 4, IconSize - 8, IconSize - 8), Rgb(0x1E48B8), 52);
    DrawPylon(painter);
    DrawBolt(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace gen_pictures
