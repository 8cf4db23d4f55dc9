// QR codes from libqrencode.
#include "qr_svg.h"

#include <qrencode.h>

#include <memory>

namespace powermix::server {

namespace {

// The margin a reader needs around the symbol, in modules.
constexpr int QuietZone = 4;

}  // namespace

std::optional<QrSymbol> QrSymbolOf(const std::string& text) {
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code || text.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    QrSymbol symbol{code->version, code->width, {}};
    const std::size_t count = std::size_t(code->width) * std::size_t(code->width);
    symbol.modules.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The lowest bit of each byte tells a dark module; the others say what it is part of.
        symbol.modules += (code->data[i] & 1) ? '1' : '0';
    }
    return symbol;
}

std::string QrSvg(const QrSymbol& symbol) {
    const std::string side = std::to_string(symbol.width + 2 * QuietZone);
    std::string path;
    for (int y = 0; y < symbol.width; ++y) {
        for (int x = 0; x < symbol.width; ++x) {
            if (symbol.modules[std::size_t(y * symbol.width + x)] == '1') {
                path += "M" + std::to_string(x + QuietZone) + "," + std::to_string(y + QuietZone) +
                        "h1v1h-1z";
            }
        }
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
           side + " " + side +
           "\" shape-rendering=\"crispEdges\">"
           "<rect width=\"" +
           side + "\" height=\"" + side + "\" fill=\"#fff\"/><path fill=\"#000\" d=\"" + path +
           "\"/></svg>\n";
}

}  // namespace powermix::server
