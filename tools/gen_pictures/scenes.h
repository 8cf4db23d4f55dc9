// One drawing per plant kind, painted above the caption strip of its picture.
#pragma once

#include <QPainter>

namespace gen_pictures {

void DrawCoalScene(QPainter& painter);
void DrawGasScene(QPainter& painter);
void DrawNuclearScene(QPainter& painter);
void DrawWindScene(QPainter& painter);
void DrawSolarScene(QPainter& painter);
void DrawHydroScene(QPainter& painter);
void DrawStorageScene(QPainter& painter);

}  // namespace gen_pictures
