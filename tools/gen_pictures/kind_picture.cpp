// The layout every kind picture shares: background, kind colour square, scene and name strip.
#include "kind_picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainterPath>

#include "colours.h"
#include "paint_kit.h"
#include "plant.h"

namespace gen_pictures {

namespace {

/// The scene sits on a card with rounded lower corners; sky elements may use the full width.
void DrawScene(QPainter& painter, const KindPictureStyle& style) {
    QPainterPath card;
    card.addRoundedRect(QRectF(14, -40, PictureSize - 28, SceneBottom + 40), 22, 22);
    painter.save();
    painter.setClipPath(card);
    style.drawScene(painter);
    painter.restore();
}

/// The kind's colour as the plant panels show it, framed so that it stands out on any background.
void DrawKindSquare(QPainter& painter, const KindPictureStyle& style) {
    const QRectF square(PictureSize - 72, 20, 50, 50);
    FillBox(painter, square, style.squareFrame, 6);
    FillBox(painter, square.adjusted(4, 4, -4, -4),
            powermix::FromBgr(powermix::KindColours[style.kindIndex]), 3);
}

/// Written the way the program writes its caption, so the picture looks the same before it does.
void DrawName(QPainter& painter, const KindPictureStyle& style) {
    QFont font("Liberation Sans");
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(style.captionColour);
    const QFontMetrics metrics(font);
    const QString name = QString::fromUtf8(style.englishName);
    const int x = (PictureSize - metrics.horizontalAdvance(name)) / 2;
    painter.drawText(QPoint(x, 330 + metrics.ascent()), name);
}

}  // namespace

QImage DrawKindPicture(const KindPictureStyle& style) {
    QImage image(PictureSize, PictureSize, QImage::Format_RGB32);
    image.fill(style.background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawScene(painter, style);
    DrawKindSquare(painter, style);
    DrawName(painter, style);
    return image;
}

}  // namespace gen_pictures
