// The plants driven by the weather: wind and solar.
#include <cmath>

#include "kind_picture.h"
#include "paint_kit.h"
#include "scenes.h"

namespace gen_pictures {

namespace {

/// A blade pointing up from the hub before rotation.
QPainterPath Blade(double length) {
    // The hub is the origin and y grows downwards, so the tip is at -length. The left edge bulges
    // more than the right, which gives the blade its lopsided profile.
    QPainterPath blade;
    blade.moveTo(-length * 0.05, 0);
    blade.cubicTo(-length * 0.11, -length * 0.3, -length * 0.04, -length * 0.8, 0, -length);
    blade.cubicTo(length * 0.04, -length * 0.86, length * 0.07, -length * 0.3, length * 0.05, 0);
    blade.closeSubpath();
    return blade;
}

// Everything except the tower's foot scales with the blade length: a blade of 100 gives a tower 7
// wide at the hub and 14 at `baseY`.
void DrawTurbine(QPainter& painter, QPointF hub, double baseY, double blade, double turn) {
    const double top = blade * 0.035;
    const double foot = blade * 0.07;
    FillPolygon(painter,
                {{hub.x() - top, hub.y()},
                 {hub.x() + top, hub.y()},
                 {hub.x() + foot, baseY},
                 {hub.x() - foot, baseY}},
                Rgb(0xF4F7FA));
    // The right half is painted again in a darker tone as shade, so it must follow the full tower.
    FillPolygon(
        painter,
        {{hub.x(), hub.y()}, {hub.x() + top, hub.y()}, {hub.x() + foot, baseY}, {hub.x(), baseY}},
        Rgb(0xD5DEE8));
    FillBox(painter,
            QRectF(hub.x() - blade * 0.06, hub.y() - blade * 0.07, blade * 0.2, blade * 0.12),
            Rgb(0xE3E9F0), blade * 0.04);
    for (int i = 0; i < 3; ++i) {
        // Each blade starts from the saved transform, otherwise the shifts and turns would add up.
        // Moving to the hub before rotating makes the blade spin about the hub; a turn of 20 gives
        // 20, 140 and 260 degrees.
        painter.save();
        painter.translate(hub);
        painter.rotate(turn + 120.0 * i);
        FillPath(painter, Blade(blade), Rgb(0xFFFFFF));
        painter.restore();
    }
    // Painted last to cover the blade roots, whose half-width of 0.05 blades fits under this
    // radius of 0.07.
    FillDisc(painter, hub, blade * 0.07, Rgb(0xC9D3DE));
}

void DrawHill(QPainter& painter, QPointF centre, double rx, double ry, const QColor& colour) {
    QPainterPath hill;
    hill.addEllipse(centre, rx, ry);
    FillPath(painter, hill, colour);
}

}  // namespace

// Painted from far to near, each turbine after the hill it stands on. Every `baseY` lies a little
// below that hill's surface: the last hill is at about y 284 under x 190, and the tower ends at
// 290. Move a hill and its turbine together.
void DrawWindScene(QPainter& painter) {
    FillPath(painter, Cloud({92, 74}, 92), Rgb(0x6FA3D6));
    FillPath(painter, Cloud({304, 92}, 70), Rgb(0x6FA3D6));
    DrawHill(painter, {310, 330}, 230, 92, Rgb(0x5DB27A));
    DrawTurbine(painter, {322, 168}, 252, 62, 20);
    DrawHill(painter, {70, 340}, 220, 86, Rgb(0x4A9D68));
    DrawTurbine(painter, {70, 196}, 262, 48, 75);
    DrawHill(painter, {250, 360}, 260, 78, Rgb(0x3B8758));
    DrawTurbine(painter, {190, 112}, 290, 100, 8);
}

namespace {

void DrawSun(QPainter& painter, QPointF centre) {
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, 30 degrees apart. They start 50 from the centre while the disc ends at 40,
        // so a gap stays even with the round caps.
        const double angle = i * M_PI / 6;
        const QPointF dir(std::cos(angle), std::sin(angle));
        StrokeLine(painter, centre + dir * 50, centre + dir * 64, Rgb(0xFFE08A), 7);
    }
    FillDisc(painter, centre, 40, Rgb(0xFFD54A));
}

/// A tilted panel: `front` is its lower edge, the upper edge is shorter and raised by `rise`.
void DrawPanel(QPainter& painter, double left, double right, double bottom, double rise,
               double inset) {
    const QColor frame = Rgb(0xE6EAF2);
    const QColor cell = Rgb(0x1D3474);
    const QColor sheen = Rgb(0x2C4C9E);
    const double top = bottom - rise;
    // Legs first so the panel covers their tops.
    StrokeLine(painter, {left + 24, bottom}, {left + 24, bottom + 22}, Rgb(0x7A8597), 5);
    StrokeLine(painter, {right - 24, bottom}, {right - 24, bottom + 22}, Rgb(0x7A8597), 5);
    // The frame is 3 pixels larger than the panel on each side and shows between the cells as grid
    // lines.
    FillPolygon(painter,
                {{left - 3, bottom + 3},
                 {right + 3, bottom + 3},
                 {right - inset + 3, top - 3},
                 {left + inset - 3, top - 3}},
                frame);
    const int columns = 5;
    const int rows = 3;
    // Maps panel coordinates to the picture: `u` runs from left to right and `v` from the lower
    // edge to the upper, both from 0 to 1. The sides close in as `v` grows: for the panel at 40 to
    // 214 with bottom 262, at(0, 1) is (56, 210) and at(1, 1) is (198, 210).
    auto at = [&](double u, double v) {
        const double y = bottom - v * rise;
        const double l = left + v * inset;
        const double r = right - v * inset;
        return QPointF(l + u * (r - l), y);
    };
    // A share of the panel's width, not pixels. It is doubled for the rows because the panels are
    // much wider than they are high.
    const double gap = 0.012;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const double u0 = double(c) / columns + gap;
            const double u1 = double(c + 1) / columns - gap;
            const double v0 = double(r) / rows + gap * 2;
            const double v1 = double(r + 1) / rows - gap * 2;
            // Picks the cells where c + r is 1 or 5, which makes two short diagonal streaks of
            // reflection.
            const bool lit = (c + r) % 4 == 1;
            FillPolygon(painter, {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)},
                        lit ? sheen : cell);
        }
    }
}

}  // namespace

void DrawSolarScene(QPainter& painter) {
    DrawSun(painter, {94, 94});
    FillBox(painter, QRectF(0, 246, PictureSize, SceneBottom - 246), Rgb(0xA24A1F));
    FillBox(painter, QRectF(0, 286, PictureSize, SceneBottom - 286), Rgb(0x8C3F1A));
    // The rear panel comes first because the front two hide the feet of its legs, which end at y
    // 212, just below the front panels' upper edges.
    DrawPanel(painter, 170, 372, 190, 42, 14);
    DrawPanel(painter, 40, 214, 262, 52, 16);
    DrawPanel(painter, 232, 394, 262, 52, 16);
}

}  // namespace gen_pictures
