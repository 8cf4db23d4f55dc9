// The built-in kind pictures and icon: present as resources, the size the main window expects,
// a caption strip in the background colour the program reads at (10, 10), the kind's colour
// square in the top right corner, and a caption colour that stands out from the background.
#include <QImage>
#include <QString>
#include <cmath>

#include <gtest/gtest.h>

#include "colours.h"
#include "pictures.h"
#include "plant.h"
#include "qt_app.h"

namespace powermix {
namespace {

struct KindPictureCase {
    const char* file;
    int kind;
};

void PrintTo(const KindPictureCase& c, std::ostream* os) {
    *os << c.file;
}

QImage LoadPicture(const char* file) {
    EnsureQtApp();
    InitPictureResources();
    return QImage(QStringLiteral(":/pictures/") + QString::fromUtf8(file));
}

// Relative luminance and contrast ratio as used for text legibility.
double Luminance(const QColor& colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class KindPictureTest : public ::testing::TestWithParam<KindPictureCase> {};

TEST_P(KindPictureTest, LoadsAtTheSizeTheMainWindowHolds) {
    const QImage picture = LoadPicture(GetParam().file);
    ASSERT_FALSE(picture.isNull()) << "missing resource :/pictures/" << GetParam().file;
    EXPECT_GE(picture.width(), 412);
    EXPECT_LE(picture.width(), 436);
    EXPECT_GE(picture.height(), 412);
    EXPECT_LE(picture.height(), 436);
}

// The program fills x 10..400 of the strip with the colour at (10, 10) and writes the caption on
// it; the margins it leaves must already be that colour or the strip shows seams.
TEST_P(KindPictureTest, CaptionStripMarginsHaveTheBackgroundAtTenTen) {
    const QImage picture = LoadPicture(GetParam().file);
    ASSERT_FALSE(picture.isNull());
    const QRgb background = picture.pixel(10, 10);
    for (int y = 320; y < 400; ++y) {
        for (int x : {0, 5, 9, 400, 410, picture.width() - 1}) {
            ASSERT_EQ(picture.pixel(x, y), background) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_P(KindPictureTest, TopRightCornerHoldsASquareOfTheKindColour) {
    const QImage picture = LoadPicture(GetParam().file);
    ASSERT_FALSE(picture.isNull());
    const QRgb kindColour = FromBgr(KindColours[GetParam().kind]).rgb();
    int inCorner = 0;
    for (int y = 0; y < 110; ++y) {
        for (int x = picture.width() - 110; x < picture.width(); ++x) {
            inCorner += picture.pixel(x, y) == kindColour ? 1 : 0;
        }
    }
    EXPECT_GE(inCorner, 20 * 20) << "no square of the kind colour in the top right corner";
}

// White captions, blue on the storage picture, as the main window writes them.
TEST_P(KindPictureTest, CaptionColourReadsOnTheBackground) {
    const QImage picture = LoadPicture(GetParam().file);
    ASSERT_FALSE(picture.isNull());
    const QColor caption = GetParam().kind == Reserve ? FromBgr(0xFF0000) : QColor(Qt::white);
    EXPECT_GE(Contrast(caption, picture.pixelColor(10, 10)), 4.5);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindPictureTest,
    ::testing::Values(KindPictureCase{"coal.png", Coal}, KindPictureCase{"gas.png", Gas},
                      KindPictureCase{"nuclear.png", Nuclear}, KindPictureCase{"wind.png", Wind},
                      KindPictureCase{"solar.png", Solar}, KindPictureCase{"hydro.png", Hydro},
                      KindPictureCase{"storage.png", Reserve}),
    [](const ::testing::TestParamInfo<KindPictureCase>& info) {
        return std::string(KindNames[info.param.kind]);
    });

TEST(ProgramIconTest, IsASquareTileWithTransparentCorners) {
    const QImage icon = LoadPicture("icon.png");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
    EXPECT_GE(icon.width(), 64);
    ASSERT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
}

// The desktop's icon theme gets the icon at each of its sizes, drawn at that size: the same
// tile with transparent corners, and at 256 px the program's own icon pixel for pixel.
TEST(ProgramIconTest, ThemeIconsHaveTheirSizesAndTheTile) {
    const QImage own = LoadPicture("icon.png").convertToFormat(QImage::Format_ARGB32);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon =
            QImage(QStringLiteral(POWERMIX_SOURCE_DIR "/data/pictures/icons/%1x%1/powermix.png")
                       .arg(size))
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        // The tile's blue shows beside the bolt, a quarter of the way in from the left.
        const QColor left = icon.pixelColor(size / 4, size / 2);
        EXPECT_GT(left.blue(), left.red() + 60) << left.name().toStdString();
        if (size == 256) {
            EXPECT_EQ(icon, own);
        }
    }
}

}  // namespace
}  // namespace powermix
