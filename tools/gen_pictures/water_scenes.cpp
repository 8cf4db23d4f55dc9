// The plants that run on water: the dam and the pumped storage.
#include <cmath>

#include "kind_picture.h"
#include "paint_kit.h"
#include "scenes.h"

namespace gen_pictures {

namespace {

void DrawMountain(QPainter& painter, QPointF peak, double left, double right, double base) {
    FillPolygon(painter, {{left, base}, peak, {right, base}}, Rgb(0x8DA2B3));
    // The shaded side is laid over the full triangle and meets the base 30% of the way from the
    // peak to the right corner.
    FillPolygon(painter, {peak, {right, base}, {peak.x() + (right - peak.x()) * 0.3, base}},
                Rgb(0x7489A0));
    // The snow reaches this share of the way down both slopes. For the peak at (92, 64) with base
    // 250 the cap's corners are at about y 116, and its ragged edge moves between 110 and 124.
    const double snow = 0.28;
    const QPointF l = peak + (QPointF(left, base) - peak) * snow;
    const QPointF r = peak + (QPointF(right, base) - peak) * snow;
    const QPointF mid = (l + r) / 2;
    FillPolygon(painter,
                {peak,
                 r,
                 {mid.x() + (r.x() - mid.x()) * 0.4, mid.y() + 8},
                 {mid.x(), mid.y() - 6},
                 {mid.x() - (mid.x() - l.x()) * 0.45, mid.y() + 8},
                 l},
                Rgb(0xF4F7FA));
}

/// A wavy water surface from `top` down to the bottom of the scene.
QPainterPath Water(double top, double amplitude, double wavelength, double phase) {
    QPainterPath water;
    water.moveTo(0, SceneBottom);
    // The picture's width must be a multiple of the step, as 420 is of 4; otherwise the last
    // sample falls short and the right edge slants. A positive sine lowers the surface, and
    // `phase` is a shift in pixels.
    for (int x = 0; x <= PictureSize; x += 4) {
        water.lineTo(x, top + amplitude * std::sin((x + phase) * 2 * M_PI / wavelength));
    }
    water.lineTo(PictureSize, SceneBottom);
    water.closeSubpath();
    return water;
}

}  // namespace

// Painted from back to front, as the later shapes hide the edges of the earlier ones: the wall
// covers the upper end of the river, and the crest covers the seam between reservoir and wall.
void DrawHydroScene(QPainter& painter) {
    DrawMountain(painter, {92, 64}, -70, 250, 250);
    DrawMountain(painter, {338, 96}, 190, 500, 250);
    // Reservoir behind the dam, seen from a little above.
    FillPolygon(painter, {{92, 160}, {138, 124}, {286, 124}, {328, 160}}, Rgb(0x3F8FD8));
    StrokeLine(painter, {150, 136}, {196, 136}, Rgb(0x8CC4F2), 4);
    StrokeLine(painter, {222, 142}, {270, 142}, Rgb(0x8CC4F2), 4);
    // Valley floor and the river below the dam.
    FillBox(painter, QRectF(0, 246, PictureSize, SceneBottom - 246), Rgb(0x3A6A2A));
    FillPolygon(painter, {{150, 262}, {270, 262}, {330, SceneBottom}, {90, SceneBottom}},
                Rgb(0x3F8FD8));
    // Arched concrete wall.
    QPainterPath dam;
    dam.moveTo(104, 156);
    dam.quadTo(210, 176, 316, 156);
    dam.lineTo(284, 266);
    dam.quadTo(210, 280, 136, 266);
    dam.closeSubpath();
    FillPath(painter, dam, Rgb(0xDCE0E5));
    // Joints that fan in with the wall, from 212 wide at the top to 148 at the bottom. The first
    // runs from x 139 to about 161 and the middle one is upright at 210. The sine lowers the
    // middle ones to suit the arch.
    for (int i = 1; i < 6; ++i) {
        const double t = i / 6.0;
        const double topX = 104 + 212 * t;
        const double bottomX = 136 + 148 * t;
        StrokeLine(painter, {topX, 162 + 14 * std::sin(t * M_PI)},
                   {bottomX, 266 + 12 * std::sin(t * M_PI)}, Rgb(0xC2C8D0), 3);
    }
    QPainterPath crest;
    crest.moveTo(100, 152);
    crest.quadTo(210, 172, 320, 152);
    painter.save();
    painter.setPen(QPen(Rgb(0xA9B1BC), 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(crest);
    painter.restore();
    // Water rushing out of three outlets into the river.
    for (double x : {176.0, 210.0, 244.0}) {
        // The outer outlets sit at 236 and the middle one at 240, following the bow of the wall.
        const double y = 236 + 4 * std::sin((x - 176) / 68 * M_PI);
        FillBox(painter, QRectF(x - 9, y - 8, 18, 14), Rgb(0x2D5C8A), 4);
        QPainterPath jet;
        jet.moveTo(x - 7, y);
        jet.cubicTo(x - 8, y + 20, x - 12, y + 30, x - 16, y + 44);
        jet.lineTo(x + 16, y + 44);
        jet.cubicTo(x + 12, y + 30, x + 8, y + 20, x + 7, y);
        jet.closeSubpath();
        FillPath(painter, jet, Rgb(0xBFE3FF));
        // The foam hides the lower end of the jet. Outlets are 34 apart and the clouds 46 wide, so
        // the three join into one band.
        FillPath(painter, Cloud({x, y + 52}, 46), Rgb(0xE6F4FF));
    }
}

namespace {

/// Half of the cycle ring: an arc with an arrowhead at its end.
void DrawCycleArrow(QPainter& painter, QPointF centre, double radius, double startDeg,
                    double spanDeg, const QColor& colour) {
    const double width = radius * 0.24;
    painter.save();
    // The flat cap ends the arc exactly at its angle, where the arrowhead's base begins.
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // drawArc takes sixteenths of a degree, so 140 degrees becomes 2240.
    painter.drawArc(ring, int(startDeg * 16), int(spanDeg * 16));
    painter.restore();
    // Qt counts angles anticlockwise with y down, hence the minus on the sine.
    const double end = (startDeg + spanDeg) * M_PI / 180;
    // This is the end of the arc and the middle of the arrowhead's base; the point itself lies
    // further along the ring.
    const QPointF tip = centre + QPointF(std::cos(end), -std::sin(end)) * radius;
    const double direction = spanDeg > 0 ? 1 : -1;
    // The direction of travel at the arc's end, reversed for a negative span. An end at 340
    // degrees gives about (0.34, -0.94), which points up the right side.
    const QPointF along(-std::sin(end) * direction, -std::cos(end) * direction);
    const QPointF outward(std::cos(end), -std::sin(end));
    const double head = width * 1.15;
    FillPolygon(painter, {tip + along * head * 1.1, tip + outward * head, tip - outward * head},
                colour);
}

void DrawBolt(QPainter& painter, QPointF centre, double size, const QColor& colour) {
    const double s = size;
    const double x = centre.x();
    const double y = centre.y();
    // The outline fits a box `size` high and 0.6 `size` wide around the centre.
    FillPolygon(painter,
                {{x + 0.1 * s, y - 0.5 * s},
                 {x - 0.3 * s, y + 0.08 * s},
                 {x - 0.02 * s, y + 0.08 * s},
                 {x - 0.12 * s, y + 0.5 * s},
                 {x + 0.3 * s, y - 0.1 * s},
                 {x + 0.02 * s, y - 0.1 * s}},
                colour);
}

}  // namespace

void DrawStorageScene(QPainter& painter) {
    const QPointF centre(190, 140);
    const double radius = 82;
    // The arcs cover 200 to 340 and 20 to 160 degrees. The two gaps of 40 degrees leave room for
    // the arrowheads, which take about 17 degrees each.
    DrawCycleArrow(painter, centre, radius, 200, 140, Rgb(0x1F5FD1));
    DrawCycleArrow(painter, centre, radius, 20, 140, Rgb(0x18A0A8));
    FillDisc(painter, centre, radius * 0.62, Rgb(0xFFFFFF));
    DrawBolt(painter, centre, radius * 0.9, Rgb(0xF5A524));
    // The layers go from far to near and each fills down to the scene's bottom, so the order
    // matters. Their heights keep them apart: the first surface stays between 239 and 253, the
    // second between 256 and 268 and the third between 277 and 287.
    FillPath(painter, Water(246, 7, 105, 0), Rgb(0x7DB9EE));
    FillPath(painter, Water(262, 6, 90, 40), Rgb(0x3E8EDB));
    FillPath(painter, Water(282, 5, 120, 10), Rgb(0x2A6FC0));
}

}  // namespace gen_pictures
