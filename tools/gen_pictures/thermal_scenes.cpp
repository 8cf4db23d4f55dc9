// The plants that burn or split fuel: coal, gas and nuclear.
#include "kind_picture.h"
#include "paint_kit.h"
#include "scenes.h"

namespace gen_pictures {

namespace {

// The strip starts at y 286, while buildings end at 288 or 290. Scenes therefore draw the ground
// before the buildings, so that these stand slightly in it.
void DrawGround(QPainter& painter, const QColor& colour) {
    FillBox(painter, QRectF(0, 286, PictureSize, SceneBottom - 286), colour);
}

/// A row of lit windows across a wall.
void DrawWindows(QPainter& painter, double left, double top, int count, double step, double width,
                 double height, const QColor& colour) {
    // `step` runs from one left edge to the next, so a step of 20 with width 12 leaves 8 pixels of
    // wall between windows.
    for (int i = 0; i < count; ++i) {
        FillBox(painter, QRectF(left + i * step, top, width, height), colour, 2);
    }
}

/// A tapered chimney with a light left half and a shaded right half and two red bands.
void DrawChimney(QPainter& painter, double centre, double top, double baseHalf, double topHalf) {
    const double base = 288;
    FillPolygon(painter,
                {{centre - baseHalf, base}, {centre - topHalf, top}, {centre, top}, {centre, base}},
                Rgb(0xE4E7EC));
    FillPolygon(painter,
                {{centre, base}, {centre, top}, {centre + topHalf, top}, {centre + baseHalf, base}},
                Rgb(0xC3C9D2));
    // Half-width gained per pixel downwards, so that the bands follow the taper. For the chimney
    // with top 64 and half-widths 22 and 13 it is 9 / 224, about 0.04, and the second band starts
    // at y 90 with a half-width of about 14.
    const double slope = (baseHalf - topHalf) / (base - top);
    for (double bandTop : {top, top + 26}) {
        const double bandBottom = bandTop + 12;
        const double half1 = topHalf + slope * (bandTop - top);
        const double half2 = topHalf + slope * (bandBottom - top);
        FillPolygon(painter,
                    {{centre - half1, bandTop},
                     {centre + half1, bandTop},
                     {centre + half2, bandBottom},
                     {centre - half2, bandBottom}},
                    Rgb(0xE0533D));
    }
    // The rim juts out 3 pixels on both sides and overlaps the first band by 2, so no seam shows
    // at the top.
    FillBox(painter, QRectF(centre - topHalf - 3, top - 6, 2 * topHalf + 6, 8), Rgb(0x9AA3AF), 2);
}

// The points are the flat bottoms of the clouds, not their centres. Width and brightness grow from
// puff to puff: a first width of 44 is followed by 48.4 and about 53.2.
void DrawSmoke(QPainter& painter, std::initializer_list<QPointF> puffs, double firstWidth) {
    double width = firstWidth;
    QColor colour = Rgb(0xC9D0D9);
    for (const QPointF& puff : puffs) {
        FillPath(painter, Cloud(puff, width), colour);
        width *= 1.1;
        colour = colour.lighter(106);
    }
}

// The lumps lie inside the heap's outline, so they must be moved with it.
void DrawCoalHeap(QPainter& painter) {
    QPainterPath heap;
    heap.moveTo(316, 288);
    heap.cubicTo(330, 240, 370, 236, 404, 250);
    heap.lineTo(404, 288);
    heap.closeSubpath();
    FillPath(painter, heap, Rgb(0x23272E));
    for (const QPointF& lump : {QPointF(344, 262), QPointF(366, 252), QPointF(382, 270),
                                QPointF(356, 278), QPointF(392, 258)}) {
        FillDisc(painter, lump, 5, Rgb(0x3F4651));
    }
}

void DrawConveyor(QPainter& painter) {
    // The supports come before the belt, which hides their rounded tops.
    StrokeLine(painter, {336, 286}, {336, 250}, Rgb(0x6B7380), 5);
    StrokeLine(painter, {296, 250}, {296, 224}, Rgb(0x6B7380), 5);
    StrokeLine(painter, {352, 254}, {238, 176}, Rgb(0x8A929E), 12);
    // The same line again but thinner, which leaves 4 pixels of the lighter frame on both sides of
    // the dark belt.
    StrokeLine(painter, {352, 254}, {238, 176}, Rgb(0x2D323A), 4);
}

}  // namespace

// Each smoke trail starts just above its chimney's rim and drifts up to the right, so a moved
// chimney needs its trail moved too. The conveyor follows the buildings because its upper end lies
// on the boiler house wall, and the heap comes last to bury the lower end.
void DrawCoalScene(QPainter& painter) {
    DrawSmoke(painter, {{92, 54}, {130, 46}, {172, 42}}, 44);
    DrawSmoke(painter, {{150, 88}, {188, 80}, {228, 76}}, 40);
    DrawGround(painter, Rgb(0x3A4350));
    DrawChimney(painter, 78, 64, 22, 13);
    DrawChimney(painter, 138, 96, 20, 12);
    // Boiler house and turbine hall in brick.
    FillBox(painter, QRectF(170, 132, 78, 156), Rgb(0xA9543F));
    // The roof slab is wider than the wall by 4 pixels on each side and covers its upper edge, so
    // it is painted after it.
    FillBox(painter, QRectF(166, 124, 86, 12), Rgb(0x7E3D2E), 2);
    DrawWindows(painter, 182, 148, 3, 20, 12, 20, Rgb(0xF7D488));
    DrawWindows(painter, 182, 186, 3, 20, 12, 20, Rgb(0xF7D488));
    FillBox(painter, QRectF(248, 188, 68, 100), Rgb(0xC4674F));
    FillBox(painter, QRectF(244, 180, 76, 12), Rgb(0x7E3D2E), 2);
    DrawWindows(painter, 258, 206, 3, 18, 11, 34, Rgb(0xF7D488));
    FillBox(painter, QRectF(190, 240, 38, 48), Rgb(0x7E3D2E), 3);
    DrawConveyor(painter);
    DrawCoalHeap(painter);
}

void DrawGasScene(QPainter& painter) {
    DrawGround(painter, Rgb(0x463A70));
    // Stack above the heat-recovery block; gas burns clean, so only a faint shimmer.
    FillBox(painter, QRectF(244, 54, 30, 100), Rgb(0xE9E6F3));
    // Shade on the right half of the stack; the block below gets a shaded right part in the same
    // way.
    FillBox(painter, QRectF(259, 54, 15, 100), Rgb(0xCBC5E2));
    FillBox(painter, QRectF(240, 50, 38, 10), Rgb(0xF2B33D), 3);
    for (double x : {248.0, 264.0}) {
        QPainterPath wave;
        wave.moveTo(x, 40);
        // The control points pull 8 pixels to the left and then to the right, but the curve itself
        // sways only about 2.
        wave.cubicTo(x - 8, 32, x + 8, 24, x, 16);
        painter.save();
        painter.setPen(QPen(Rgb(0x8E80C4), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(wave);
        painter.restore();
    }
    // The block starts at y 150 and the stack ends at 154, so painting the block second hides the
    // foot of the stack.
    FillBox(painter, QRectF(222, 150, 76, 138), Rgb(0xD9D4EC));
    FillBox(painter, QRectF(262, 150, 36, 138), Rgb(0xBFB7DD));
    FillBox(painter, QRectF(222, 150, 76, 10), Rgb(0x9D92CC));
    FillBox(painter, QRectF(222, 200, 76, 6), Rgb(0x9D92CC));
    // Turbine hall with a barrel roof and a band of windows.
    QPainterPath roof;
    roof.moveTo(48, 212);
    // The curve does not reach its control points: the roof peaks at y 185, not 176. Its lower
    // edge at 212 is covered by the wall, which starts at 210.
    roof.cubicTo(70, 176, 200, 176, 222, 212);
    roof.closeSubpath();
    FillPath(painter, roof, Rgb(0xB3A8DA));
    FillBox(painter, QRectF(48, 210, 174, 78), Rgb(0xF1EEF8));
    FillBox(painter, QRectF(62, 228, 146, 16), Rgb(0x8FB6EA), 3);
    FillBox(painter, QRectF(150, 256, 30, 32), Rgb(0x6E62A6), 3);
    // The flame badge tells the kind apart from coal at a glance.
    FillDisc(painter, {100, 264}, 21, Rgb(0x5A4A8C));
    QPainterPath outer;
    outer.moveTo(100, 244);
    outer.cubicTo(116, 258, 116, 280, 100, 281);
    outer.cubicTo(84, 280, 84, 258, 100, 244);
    FillPath(painter, outer, Rgb(0x4FA3F7));
    QPainterPath inner;
    inner.moveTo(100, 260);
    inner.cubicTo(108, 267, 108, 278, 100, 278);
    inner.cubicTo(92, 278, 92, 267, 100, 260);
    FillPath(painter, inner, Rgb(0xCFE6FF));
    // Spherical gas holder on legs, fed to the hall by a yellow pipe.
    StrokeLine(painter, {222, 276}, {322, 276}, Rgb(0xF2B33D), 8);
    // The legs start inside the sphere, which is painted afterwards and leaves only their lower
    // parts visible.
    for (double x : {330.0, 374.0}) {
        StrokeLine(painter, {x, 236}, {x, 287}, Rgb(0x8E80C4), 6);
    }
    FillDisc(painter, {352, 230}, 42, Rgb(0xF4F2FA));
    // Taking away the same disc shifted up and to the left leaves a crescent of shade at the lower
    // right.
    QPainterPath shade = Disc({352, 230}, 42).subtracted(Disc({340, 220}, 42));
    FillPath(painter, shade, Rgb(0xCFC8E6));
    FillBox(painter, QRectF(310, 227, 84, 6), Rgb(0xF2B33D));
}

namespace {

/// A hyperbolic cooling tower: narrow waist, flared base, with a shaded right side.
void DrawCoolingTower(QPainter& painter, double centre, double top, double baseHalf,
                      double topHalf) {
    const double base = 290;
    // Used as a control value, so the tower never gets quite this narrow: with a `topHalf` of 44
    // it is about 36, while the curve's narrowest half-width is about 40.
    const double waist = topHalf * 0.82;
    const double mid = top + (base - top) * 0.42;
    // Builds one half of the tower; a `sign` of -1 mirrors it to the left. Both halves share the
    // straight edge at `centre`, so they meet without overlapping.
    auto side = [&](double sign) {
        QPainterPath path;
        path.moveTo(centre, base);
        path.lineTo(centre + sign * baseHalf, base);
        path.cubicTo(centre + sign * (waist + 4), mid + 40, centre + sign * waist, mid - 30,
                     centre + sign * topHalf, top);
        path.lineTo(centre, top);
        path.closeSubpath();
        return path;
    };
    FillPath(painter, side(-1), Rgb(0xEEF2F3));
    FillPath(painter, side(1), Rgb(0xCCD7DA));
    // The band is 4 pixels narrower than the rim at both ends, which keeps it within the waist for
    // the two towers drawn here. A stronger waist would let it stick out.
    FillBox(painter, QRectF(centre - topHalf + 4, top + 14, 2 * topHalf - 8, 8), Rgb(0xE0533D), 2);
}

}  // namespace

void DrawNuclearScene(QPainter& painter) {
    // The steam ends just above the rims: the bottoms at 108 and 132 belong to the tower tops at
    // 112 and 134.
    FillPath(painter, Cloud({96, 108}, 136).united(Cloud({146, 84}, 110)), Rgb(0xF4F7F8));
    FillPath(painter, Cloud({226, 132}, 116).united(Cloud({268, 112}, 90)), Rgb(0xF4F7F8));
    DrawGround(painter, Rgb(0x17534F));
    DrawCoolingTower(painter, 104, 112, 72, 44);
    DrawCoolingTower(painter, 226, 134, 62, 38);
    // Reactor building: a domed cylinder with the atom as its sign.
    FillBox(painter, QRectF(300, 214, 92, 74), Rgb(0xF1EFE8));
    FillBox(painter, QRectF(346, 214, 46, 74), Rgb(0xD8D6CD));
    QPainterPath dome;
    dome.moveTo(300, 216);
    // A negative sweep runs clockwise, so the arc goes from the left end over the top at y 170 to
    // the right end. It starts exactly at the point moved to, so no extra line joins in.
    dome.arcTo(QRectF(300, 170, 92, 92), 180, -180);
    dome.closeSubpath();
    FillPath(painter, dome, Rgb(0xD24B3A));
    // This pair guards pen and brush, while the one in the loop undoes the shift and turn of each
    // orbit. Without the inner pair the second orbit would already be off centre.
    painter.save();
    painter.setPen(QPen(Rgb(0x1F6B66), 3));
    painter.setBrush(Qt::NoBrush);
    const QPointF atom(346, 252);
    for (int angle : {0, 60, 120}) {
        painter.save();
        painter.translate(atom);
        painter.rotate(angle);
        painter.drawEllipse(QPointF(0, 0), 20, 7);
        painter.restore();
    }
    painter.restore();
    FillDisc(painter, atom, 4, Rgb(0x1F6B66));
}

}  // namespace gen_pictures
