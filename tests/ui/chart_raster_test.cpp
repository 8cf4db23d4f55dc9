// The chart pen: end points left out, corners painted by the later line, far points clipped.
#include "chart_raster.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>

namespace powermix::chart {
namespace {

constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

class ChartPenTest : public testing::Test {
  protected:
    // The fill is needed because a new QImage has undefined pixels. The pen is built on image, so
    // image must also stay declared before it.
    ChartPenTest() : image(20, 10, QImage::Format_RGB32), pen(image) {
        image.fill(Black);
        pen.SetColour(Red);
    }

    /// Every pixel that is not black.
    std::set<std::pair<int, int>> Painted() const {
        std::set<std::pair<int, int>> points;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != Black) {
                    points.insert({x, y});
                }
            }
        }
        return points;
    }

    QImage image;
    ChartPen pen;
};

// Tried to the right, up, down and along the diagonal, as the missing pixel must be the end in
// each direction, not the one with the larger coordinate.
TEST_F(ChartPenTest, LinesPaintTheirStartButNotTheirEnd) {
    pen.MoveTo(2, 5);
    pen.LineTo(6, 5);
    EXPECT_EQ(Painted(), (std::set<std::pair<int, int>>{{2, 5}, {3, 5}, {4, 5}, {5, 5}}));

    image.fill(Black);
    pen.MoveTo(3, 9);
    pen.LineTo(3, 6);
    EXPECT_EQ(Painted(), (std::set<std::pair<int, int>>{{3, 9}, {3, 8}, {3, 7}}));

    image.fill(Black);
    pen.MoveTo(5, 2);
    pen.LineTo(5, 5);
    EXPECT_EQ(Painted(), (std::set<std::pair<int, int>>{{5, 2}, {5, 3}, {5, 4}}));

    image.fill(Black);
    pen.MoveTo(0, 0);
    pen.LineTo(4, 4);
    EXPECT_EQ(Painted(), (std::set<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST_F(ChartPenTest, ALineOfNoLengthPaintsNothing) {
    pen.MoveTo(7, 7);
    pen.LineTo(7, 7);
    EXPECT_TRUE(Painted().empty());
}

// The other coordinate is rounded: at x = 6 the shallow line is at 1.5 and paints row 2, at x = 11
// it is at 2.75 and paints row 3.
TEST_F(ChartPenTest, ShallowAndSteepLinesPaintOnePixelPerStepOfTheLongerAxis) {
    pen.MoveTo(0, 0);
    pen.LineTo(12, 3);
    const auto shallow = Painted();
    EXPECT_EQ(shallow.size(), 12u);
    EXPECT_TRUE(shallow.count({0, 0}) && shallow.count({6, 2}) && shallow.count({11, 3}));

    image.fill(Black);
    pen.MoveTo(10, 9);
    pen.LineTo(12, 0);
    const auto steep = Painted();
    EXPECT_EQ(steep.size(), 9u);
    EXPECT_TRUE(steep.count({10, 9}) && steep.count({11, 4}) && steep.count({12, 1}));
}

// LineTo leaves the pen at its end point and a change of colour does not move it, so the blue line
// starts at (0, 4), the pixel the red one left out.
TEST_F(ChartPenTest, TheLaterLinePaintsTheSharedCorner) {
    pen.MoveTo(0, 9);
    pen.LineTo(0, 4);
    pen.SetColour(Blue);
    pen.LineTo(0, 1);
    EXPECT_EQ(image.pixel(0, 5), Red);
    EXPECT_EQ(image.pixel(0, 4), Blue);
    EXPECT_EQ(image.pixel(0, 1), Black);
}

// Without clipping, the first line alone would take 200 million steps for ten visible pixels.
TEST_F(ChartPenTest, PointsFarOutsideAreClippedWithoutWalkingToThem) {
    pen.MoveTo(4, 100'000'000);
    pen.LineTo(4, -100'000'000);
    std::set<std::pair<int, int>> column;
    for (int y = 0; y < 10; ++y) {
        column.insert({4, y});
    }
    EXPECT_EQ(Painted(), column);

    // Upright lines wholly above, below or beside the image paint nothing.
    image.fill(Black);
    pen.MoveTo(4, 500);
    pen.LineTo(4, 300);
    pen.MoveTo(4, -300);
    pen.LineTo(4, -1);
    pen.MoveTo(-1, 0);
    pen.LineTo(-1, 9);
    // Column 20 is the first one past the image, whose columns end at 19.
    pen.MoveTo(20, 0);
    pen.LineTo(20, 9);
    EXPECT_TRUE(Painted().empty());

    // A steep line entering from far below crosses the image near its end point.
    image.fill(Black);
    pen.MoveTo(0, 90'000'000);
    pen.LineTo(13, 0);
    const auto crossing = Painted();
    // The end point in row 0 is left out, so rows 1 to 9 remain. There the line is less than a
    // millionth of its length from its end, so x rounds to 13.
    EXPECT_EQ(crossing.size(), 9u);
    for (const auto& [x, y] : crossing) {
        EXPECT_EQ(x, 13);
    }
}

// An indexed image keeps one byte per pixel, a palette index, which cannot hold a QRgb; the
// constructor refuses it before anything is drawn.
TEST(ChartPen, NeedsThirtyTwoBitPixels) {
    QImage indexed(4, 4, QImage::Format_Indexed8);
    EXPECT_THROW(ChartPen{indexed}, std::invalid_argument);
}

}  // namespace
}  // namespace powermix::chart
