// The program's icon: a lightning bolt over a pylon on a rounded blue tile.
#pragma once

#include <QImage>

namespace gen_pictures {

constexpr int IconSize = 256;

/// Transparent outside the rounded tile, so the window manager's frame shows through.
QImage DrawIcon();

}  // namespace gen_pictures
