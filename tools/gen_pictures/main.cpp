// gen_pictures <folder>: draws the seven kind pictures and the program icon as PNG files, and
// the icon once more at each size of the desktop's icon theme, as icons/<N>x<N>/powermix.png.
// The drawing uses no randomness and names its font, so every run writes the same pixels.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <array>
#include <cstdio>

#include "icon.h"
#include "kind_picture.h"
#include "paint_kit.h"
#include "scenes.h"

namespace gen_pictures {
namespace {

/// White names read well on the six darker backgrounds; the storage caption is blue, so its
/// background is a light cream.
const std::array<KindPictureStyle, 7>& Styles() {
    static const std::array<KindPictureStyle, 7> styles = {{
        {0, "coal.png", "Coal Power", Rgb(0x4B5768), Rgb(0xFFFFFF), Rgb(0xFFFFFF), DrawCoalScene},
        {1, "gas.png", "Gas Power", Rgb(0x5A4A8C), Rgb(0xFFFFFF), Rgb(0xFFFFFF), DrawGasScene},
        {2, "nuclear.png", "Nuclear Power", Rgb(0x1F6B66), Rgb(0xFFFFFF), Rgb(0xFFFFFF),
         DrawNuclearScene},
        {3, "wind.png", "Wind Power", Rgb(0x3576B8), Rgb(0xFFFFFF), Rgb(0xFFFFFF), DrawWindScene},
        {4, "solar.png", "Solar Power", Rgb(0xB8582A), Rgb(0xFFFFFF), Rgb(0xFFFFFF),
         DrawSolarScene},
        {5, "hydro.png", "Hydro Power", Rgb(0x4A7A35), Rgb(0xFFFFFF), Rgb(0xFFFFFF),
         DrawHydroScene},
        {6, "storage.png", "Hydro Storage", Rgb(0xFCF1D6), Rgb(0x0000FF), Rgb(0x1B2A55),
         DrawStorageScene},
    }};
    return styles;
}

/// The sizes that the desktop's icon theme (hicolor) is given.
constexpr std::array<int, 6> ThemeIconSizes = {16, 32, 48, 64, 128, 256};

bool Save(const QImage& image, const QDir& folder, const char* name) {
    const QString path = folder.filePath(QString::fromUtf8(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "gen_pictures: cannot write %s\n", path.toUtf8().constData());
        return false;
    }
    return true;
}

}  // namespace
}  // namespace gen_pictures

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_pictures <output folder>\n");
        return 2;
    }
    // Fonts need a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "gen_pictures: folder %s does not exist\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (const gen_pictures::KindPictureStyle& style : gen_pictures::Styles()) {
        ok = gen_pictures::Save(gen_pictures::DrawKindPicture(style), folder, style.fileName) && ok;
    }
    ok = gen_pictures::Save(gen_pictures::DrawIcon(), folder, "icon.png") && ok;
    for (int size : gen_pictures::ThemeIconSizes) {
        const QString sub = QStringLiteral("icons/%1x%1").arg(size);
        ok = folder.mkpath(sub) && ok;
        ok = gen_pictures::Save(gen_pictures::DrawIcon(size), QDir(folder.filePath(sub)),
                                "powermix.png") &&
             ok;
    }
    return ok ? 0 : 1;
}
