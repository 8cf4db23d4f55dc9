// The program's icon: a lightning bolt over a pylon on a rounded blue tile.
#pragma once

#include <QImage>

namespace gen_pictures {

constexpr int IconSize = 256;

/// Transparent outside the rounded tile, so the window manager's frame shows through. Drawn
/// afresh at each `size` (pixels square), so every size of the icon theme is sharp.
QImage DrawIcon(int size = IconSize);

}  // namespace gen_pictures
