// The looks the windows share: the teal panels with white text, bold "Arial", and UTF-8 texts.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <string>

namespace powermix {

inline const QColor Teal(0, 128, 128);
inline const QColor MoneyGreen(192, 220, 192);

/// Bold "Arial" (Liberation Sans here) of the given height in pixels.
inline QFont BoldArial(int pixels) {
    QFont font("Arial");
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

/// Fills the widget's background and sets the colour of its texts.
inline void SetColours(QWidget& widget, const QColor& background, const QColor& text = Qt::white) {
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, text);
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

/// Gives an enabled control's text or background its colour; a disabled control keeps the
/// style's own (grey) colours, so that it looks disabled.
inline void SetEnabledColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    widget.setPalette(palette);
}

inline QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace powermix
