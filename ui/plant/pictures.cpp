// The built-in pictures, decoded when they are first needed.
#include "pictures.h"

#include <QPixmap>
#include <array>

namespace powermix {

namespace {

constexpr std::array<const char*, 7> KindPictureFiles = {
    ":/pictures/coal.png",  ":/pictures/gas.png",   ":/pictures/nuclear.png", ":/pictures/wind.png",
    ":/pictures/solar.png", ":/pictures/hydro.png", ":/pictures/storage.png"};

}  // namespace

const QIcon& ApplicationIcon() {
    static const QIcon icon = [] {
        InitPictureResources();
        // Made from the decoded picture: a QIcon made from a file name first looks for icon
        // engine plug-ins, which costs more than the decoding itself.
        return QIcon(QPixmap::fromImage(QImage(":/pictures/icon.png")));
    }();
    return icon;
}

QImage DecodeKindPicture(int kind) {
    if (kind < 0 || kind >= int(KindPictureFiles.size())) {
        return {};
    }
    InitPictureResources();
    return QImage(KindPictureFiles[kind]).convertToFormat(QImage::Format_RGB32);
}

}  // namespace powermix
