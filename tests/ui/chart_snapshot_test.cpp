// Renders the upper (stacked kinds) and lower (lines) panels for a made-up day into
// chart_upper.png and chart_lower.png in the build folder, to be looked at, and checks the
// order of the layers and lines in the picture.
#include <gtest/gtest.h>

#include <QPixmap>
#include <memory>

#include "chart_image.h"
#include "chart_panel.h"
#include "chart_series.h"
#include "colours.h"
#include "qt_app.h"

namespace powermix {
namespace {

using namespace testing_charts;

class ChartSnapshotTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    ChartSnapshotTest() {
        GiveKindColours(state);
        FillSyntheticDay(state);
        state.SimMinute = 20 * 60;
        upper = std::make_unique<TSpPlot>(nullptr, state);
        lower = std::make_unique<TSpPlot>(nullptr, state);
        SetUpUpperChart(*upper);
        SetUpLowerChart(*lower);
        for (TSpPlot* plot : {upper.get(), lower.get()}) {
            plot->SetHour(20);
            plot->Redraw();
        }
    }

    static void Save(TSpPlot& plot, const char* name) {
        const QString path = QString(POWERMIX_BINARY_DIR) + "/" + name;
        ASSERT_TRUE(plot.grab().save(path)) << path.toStdString();
    }

    SimState state;
    std::unique_ptr<TSpPlot> upper;
    std::unique_ptr<TSpPlot> lower;
};

TEST_F(ChartSnapshotTest, UpperPanelStacksTheKindsFromNuclearUpToReserve) {
    Save(*upper, "chart_upper.png");
    // Going up one column of the evening, the colours come in list order; kinds with no
    // output at that hour (the sun) leave no stretch.
    const QImage& picture = upper->PlotImage->Picture();
    const int x = chart::CurveX(18);
    std::vector<QRgb> layers;
    for (int y = chart::CurveHeight - 1; y >= 0; --y) {
        const QRgb colour = picture.pixel(x, y);
        if (colour != qRgb(0, 0, 0) && (layers.empty() || layers.back() != colour)) {
            layers.push_back(colour);
        }
    }
    std::vector<QRgb> expected;
    for (int kind : UpperOrder) {
        if (state.HourlyPlantOutput[kind][18] * upper->YScale >= 1) {
            expected.push_back(FromBgr(KindColours[kind]).rgb());
        }
    }
    EXPECT_EQ(expected.size(), 6u);  // all but the sun
    EXPECT_EQ(layers, expected);
}

TEST_F(ChartSnapshotTest, LowerPanelDrawsStorageDemandAndProductionUpToTheHour) {
    Save(*lower, "chart_lower.png");
    const QImage& picture = lower->PlotImage->Picture();
    const struct {
        int row;
        QRgb colour;
    } lines[] = {{HourlyStorage, qRgb(255, 255, 255)},
                 {HourlyDemand, qRgb(255, 255, 0)},
                 {HourlyProduction, qRgb(255, 0, 255)}};
    for (const auto& line : lines) {
        const int y = chart::LineY(state.HourlyPlantOutput[line.row][10], lower->YScale);
        EXPECT_EQ(picture.pixel(chart::CurveX(10), y), line.colour) << line.row;
    }
    EXPECT_EQ(picture.pixel(chart::CurveX(20) + 1, 100), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace powermix
