// Small drawing helpers shared by the scenes of the kind pictures and the icon.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <initializer_list>

namespace gen_pictures {

/// A colour written as 0xRRGGBB, the way designers write it.
inline QColor Rgb(std::uint32_t rgb) {
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

void FillPath(QPainter& painter, const QPainterPath& path, const QColor& colour);
void FillPolygon(QPainter& painter, std::initializer_list<QPointF> points, const QColor& colour);
void FillBox(QPainter& painter, const QRectF& box, const QColor& colour, double radius = 0);
void FillDisc(QPainter& painter, QPointF centre, double radius, const QColor& colour);
void StrokeLine(QPainter& painter, QPointF from, QPointF to, const QColor& colour, double width);

/// A puffy cloud of the given width whose flat bottom sits at `base.y()`, centred on `base.x()`.
QPainterPath Cloud(QPointF base, double width);

/// A circle as a path, for unions and cut-outs.
QPainterPath Disc(QPointF centre, double radius);

/// A closed path through the points.
QPainterPath PolygonPath(std::initializer_list<QPointF> points);

}  // namespace gen_pictures
