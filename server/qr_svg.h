// A QR code as an SVG picture, for a board to show the address a class joins at.
#pragma once

#include <optional>
#include <string>

namespace powermix::server {

/// The symbol libqrencode made of a text: its version and its modules, dark or light, in rows.
struct QrSymbol {
    int version = 0;
    int width = 0;        ///< modules on a side
    std::string modules;  ///< width * width of '1' (dark) and '0' (light), row by row
};

/// The text in 8-bit mode at the medium error correction (readable with a fifteenth of it
/// covered, as a projector's glare may); nothing when it is too long for any QR code.
std::optional<QrSymbol> QrSymbolOf(const std::string& text);

/// The symbol as SVG with the four modules of light margin a reader needs, drawn in one path
/// whose units are modules, so it scales to any size sharply.
std::string QrSvg(const QrSymbol& symbol);

}  // namespace powermix::server
