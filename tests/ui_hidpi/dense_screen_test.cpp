// The windows on a dense screen (Qt scaling everything by 2): the charts are drawn at the
// device pixels with their 1x layout, the pictures and the icon are reduced to the device
// pixels, so nothing is shown by blowing up a 1x picture.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <memory>

#include "about_box.h"
#include "chart_image.h"
#include "chart_panel.h"
#include "chart_series.h"
#include "model_data.h"
#include "plant_panel.h"
#include "prompter.h"
#include "qt_app.h"
#include "string_table.h"

namespace powermix {
namespace {

using namespace testing_charts;

constexpr qreal Ratio = 2;

/// `picture` with every pixel repeated Ratio times each way.
QImage Repeated(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(picture.size() * int(Ratio), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

/// Device pixels that differ from the 1x pixel they cover: drawn at the device pixels.
int FinerPixels(const QImage& dense, const QImage& picture) {
    const QImage blown = Repeated(picture);
    const QImage device = dense.convertToFormat(QImage::Format_RGB32);
    int finer = 0;
    for (int y = 0; y < device.height(); ++y) {
        for (int x = 0; x < device.width(); ++x) {
            finer += device.pixel(x, y) != blown.pixel(x, y) ? 1 : 0;
        }
    }
    return finer;
}

class DenseScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Read when the application is made, which this program does here first.
        qputenv("QT_SCALE_FACTOR", "2");
        EnsureQtApp();
        ASSERT_EQ(qApp->devicePixelRatio(), Ratio);
    }
};

TEST_F(DenseScreenTest, ChartsAreDrawnAtDevicePixelsWithTheSameLayout) {
    SimState state;
    GiveKindColours(state);
    FillSyntheticDay(state);
    state.SimMinute = 20 * 60;
    for (bool stacked : {true, false}) {
        SCOPED_TRACE(stacked ? "upper" : "lower");
        TSpPlot plot(nullptr, state);
        if (stacked) {
            SetUpUpperChart(plot);
        } else {
            SetUpLowerChart(plot);
        }
        plot.Redraw();
        for (ChartImage* image : {plot.AxesImage, plot.PlotImage}) {
            const QImage& dense = image->DevicePicture();
            ASSERT_FALSE(dense.isNull());
            EXPECT_EQ(dense.devicePixelRatio(), Ratio);
            EXPECT_EQ(dense.size(), image->Picture().size() * int(Ratio));
            // What the widget shows is the dense picture.
            EXPECT_EQ(image->grab().toImage().convertToFormat(QImage::Format_RGB32),
                      dense.convertToFormat(QImage::Format_RGB32));
        }
        // Curves and axis lines keep their 1x pixels, each a sharp 2 x 2 block ...
        EXPECT_EQ(plot.PlotImage->DevicePicture().convertToFormat(QImage::Format_RGB32),
                  Repeated(plot.PlotImage->Picture()));
        const QImage& axes = plot.AxesImage->Picture();
        const QImage& denseAxes = plot.AxesImage->DevicePicture();
        for (int x = TSpPlot::OriginX; x < TSpPlot::OriginX + 200; x += 17) {
            ASSERT_EQ(axes.pixel(x, TSpPlot::OriginY), qRgb(255, 255, 255));
            EXPECT_EQ(denseAxes.pixel(2 * x + 1, 2 * TSpPlot::OriginY + 1), qRgb(255, 255, 255));
        }
        // ... while the texts are drawn anew at the device pixels, not blown up.
        EXPECT_GT(FinerPixels(denseAxes, axes), 200);
    }
}

TEST_F(DenseScreenTest, KindPicturesAreReducedToTheDevicePixels) {
    SimState state;
    ResetState(state);
    const Configuration config = OpenConfiguration("/nonexistent/ppt.ini", data::DefaultConfig);
    QImage picture(420, 420, QImage::Format_RGB32);
    for (int y = 0; y < 420; ++y) {
        for (int x = 0; x < 420; ++x) {
            picture.setPixel(x, y, ((x / 7 + y / 7) % 2) ? qRgb(250, 250, 250) : qRgb(5, 5, 5));
        }
    }
    TPowerP panel(state, 0);
    panel.ConfigurePlant(
        0x0000FF, [](QWidget*) {}, picture, config);
    const QPixmap small = panel.findChild<QLabel*>("Picture")->pixmap();
    EXPECT_EQ(small.devicePixelRatio(), Ratio);
    EXPECT_EQ(small.size(), QSize(180, 180));
}

TEST_F(DenseScreenTest, AboutBoxIconIsDrawnAtTheDevicePixels) {
    StringTable strings;
    strings.Load(BuiltinTables().at(1).text);
    QtPrompter prompter;  // nothing is asked: activating the box shows no message
    TAboutBox box(strings, FilesBeside("/nonexistent/"), prompter);
    box.FormActivate();
    const QPixmap icon = box.ProgramIcon->pixmap();
    EXPECT_EQ(icon.devicePixelRatio(), Ratio);
    EXPECT_EQ(icon.size(), QSize(128, 128));
    EXPECT_EQ(box.ProgramIcon->size(), QSize(64, 64));
}

}  // namespace
}  // namespace powermix
