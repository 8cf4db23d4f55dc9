// Colours written as 0x00BBGGRR values (red in the low byte).
#pragma once

#include <QColor>
#include <cstdint>

namespace powermix {

inline QColor FromBgr(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline std::uint32_t ToBgr(const QColor& colour) {
    return std::uint32_t(colour.red()) | (std::uint32_t(colour.green()) << 8) |
           (std::uint32_t(colour.blue()) << 16);
}

}  // namespace powermix
