// The built-in kind pictures and the program icon, compiled into the ui library as resources
// under ":/pictures/" (coal.png, gas.png, nuclear.png, wind.png, solar.png, hydro.png,
// storage.png, icon.png).
#pragma once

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
