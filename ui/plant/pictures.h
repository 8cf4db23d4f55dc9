// The built-in kind pictures and the program icon, compiled into the ui library as resources
// under ":/pictures/" (coal.png, gas.png, nuclear.png, wind.png, solar.png, hydro.png,
// storage.png, icon.png).
#pragma once

#include <QIcon>
#include <QImage>
#include <QtGlobal>

// Resources inside a static library are registered only on request, and the request must be
// made outside any namespace. Safe to call more than once.
inline void InitPictureResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)registered;
}

namespace powermix {

/// The program's icon, decoded on the first call and kept for the program's life: the window
/// icon and the About box share it.
const QIcon& ApplicationIcon();

/// The picture of kind `kind` (0..6), decoded now as 32-bit RGB; a null image when it is
/// missing. Decoding all seven costs about as much as the rest of the start together, so the
/// main window does it only once the language has been chosen.
QImage DecodeKindPicture(int kind);

}  // namespace powermix
