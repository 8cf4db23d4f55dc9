// Small drawing helpers shared by the scenes of the kind pictures and the icon.
#include "paint_kit.h"

#include <QPolygonF>

namespace gen_pictures {

void FillPath(QPainter& painter, const QPainterPath& path, const QColor& colour) {
    painter.fillPath(path, colour);
}

QPainterPath PolygonPath(std::initializer_list<QPointF> points) {
    QPainterPath path;
    // The polygon is added open, so the explicit close makes the path whole for strokes and path
    // operations as well as fills.
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

void FillPolygon(QPainter& painter, std::initializer_list<QPointF> points, const QColor& colour) {
    FillPath(painter, PolygonPath(points), colour);
}

void FillBox(QPainter& painter, const QRectF& box, const QColor& colour, double radius) {
    QPainterPath path;
    // The default radius of 0 gives square corners.
    if (radius > 0) {
        path.addRoundedRect(box, radius, radius);
    } else {
        path.addRect(box);
    }
    FillPath(painter, path, colour);
}

QPainterPath Disc(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

void FillDisc(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
    FillPath(painter, Disc(centre, radius), colour);
}

void StrokeLine(QPainter& painter, QPointF from, QPointF to, const QColor& colour, double width) {
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.restore();
}

QPainterPath Cloud(QPointF base, double width) {
    const double x = base.x();
    const double y = base.y();
    const double w = width;
    QPainterPath cloud;
    // The parts are united rather than just added to one path, because overlapping subpaths would
    // leave holes under the default odd-even fill. At width 100 the left and right puffs reach 4
    // and 3 pixels below the base line.
    cloud.addRoundedRect(QRectF(x - w * 0.5, y - w * 0.2, w, w * 0.2), w * 0.1, w * 0.1);
    cloud = cloud.united(Disc(QPointF(x - w * 0.24, y - w * 0.16), w * 0.2));
    cloud = cloud.united(Disc(QPointF(x + w * 0.04, y - w * 0.26), w * 0.26));
    cloud = cloud.united(Disc(QPointF(x + w * 0.3, y - w * 0.14), w * 0.17));
    // The puffs must not hang below the flat bottom.
    QPainterPath above;
    // The cloud is only about 0.52 widths high, so this box trims nothing but the part below the
    // base.
    above.addRect(QRectF(x - w, y - w, 2 * w, w));
    return cloud.intersected(above);
}

}  // namespace gen_pictures
