// The layout every kind picture shares: background, kind colour square, scene and name strip.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

namespace gen_pictures {

constexpr int PictureSize = 420;
/// The program writes the translated caption over this strip, filled with the background.
constexpr int StripTop = 320;
constexpr int StripBottom = 400;
/// Scenes end a little above the strip so that the caption never touches them.
constexpr int SceneBottom = 312;

using SceneDrawer = void (*)(QPainter&);

struct KindPictureStyle {
    int kindIndex = 0;
    const char* fileName = "";
    const char* englishName = "";
    QColor background;
    QColor captionColour;
    QColor squareFrame;
    SceneDrawer drawScene = nullptr;
};

QImage DrawKindPicture(const KindPictureStyle& style);

}  // namespace gen_pictures
