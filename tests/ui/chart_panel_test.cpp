// The chart panel's controls, series, y-scale and handlers.
#include "chart_panel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <stdexcept>

#include "chart_image.h"
#include "chart_series.h"
#include "colours.h"
#include "qt_app.h"

namespace powermix {
namespace {

using namespace testing_charts;

class ChartPanelTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    // The colours go into state before the panel is built on it. No time locale is set, as these
    // tests do not look at the hour labels.
    ChartPanelTest() {
        GiveKindColours(state);
        plot = std::make_unique<TSpPlot>(nullptr, state);
    }

    // Finds a child by its object name at any depth, so renaming a widget breaks the lookup; the
    // result is null when there is no match.
    QWidget* Child(const QString& name) const { return plot->findChild<QWidget*>(name); }
    QColor LabelColour(int i) const {
        return plot->UnitLabels[i]->palette().color(QPalette::WindowText);
    }
    /// Fills one row of the hourly table with the same value at every hour.
    void Fill(int row, double value) { state.HourlyPlantOutput[row].fill(value); }

    // Must stay ahead of plot: members are destroyed in reverse order, and the panel works on this
    // object.
    SimState state;
    std::unique_ptr<TSpPlot> plot;
};

// Positions are relative to each child's parent widget. The unit labels are spaced 15 pixels
// apart, the row height of the list beside them.
TEST_F(ChartPanelTest, ChildrenStandWhereTheyBelong) {
    EXPECT_EQ(plot->size(), QSize(520, 270));
    EXPECT_EQ(plot->palette().color(QPalette::Window), QColor(0, 128, 128));
    const struct {
        const char* name;
        QRect geometry;
    } children[] = {
        {"AxesImage", {146, 10, 364, 250}}, {"PlotImage", {202, 40, 298, 200}},
        {"HourMarker", {202, 40, 3, 200}},  {"ScaleEdit", {60, 24, 59, 24}},
        {"OuterFrame", {5, 5, 510, 260}},   {"ListFrame", {19, 95, 121, 189}},
        {"ScaleFrame", {53, 19, 89, 55}},   {"SeriesList", {25, 100, 85, 180}},
        {"AutoBox", {65, 55, 62, 17}},
    };
    for (const auto& c : children) {
        QWidget* child = Child(c.name);
        ASSERT_NE(child, nullptr) << c.name;
        EXPECT_EQ(child->geometry(), c.geometry) << c.name;
    }
    ASSERT_NE(Child("ScaleArrows"), nullptr);
    EXPECT_EQ(Child("ScaleArrows")->pos(), QPoint(122, 25));
    for (int i = 0; i < 11; ++i) {
        QWidget* label = Child(QString("UnitLabels%1").arg(i));
        ASSERT_EQ(label, plot->UnitLabels[i]) << i;
        EXPECT_EQ(label->pos(), QPoint(115, 100 + 15 * i));
        EXPECT_EQ(plot->UnitLabels[i]->text(), " ");
        // isHidden() asks only whether the label itself was hidden. isVisible() would be false
        // here in any case, because the panel is never shown.
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::black));
    }
    EXPECT_EQ(plot->HourMarker->palette().color(QPalette::Window), QColor(0xC0, 0xDC, 0xC0));
    // Two columns and one row smaller than the 298 × 200 plot image, which leaves that image a
    // margin on the right and at the bottom.
    EXPECT_EQ(plot->CurveBitmap.size(), QSize(296, 199));
    EXPECT_EQ(plot->ScaleEdit->text(), "0");
    EXPECT_EQ(plot->AutoBox->text(), "Auto");
    EXPECT_TRUE(plot->AutoBox->isChecked());
    EXPECT_FALSE(plot->Stacked);
    // Zero is not a scale the panel picks, so the first update is bound to count as a change and
    // set the pixel scales.
    EXPECT_EQ(plot->Scale, 0);
}

TEST_F(ChartPanelTest, AFreshListHoldsTenUncheckedPlaceholders) {
    const char* names[] = {"Szén", "Gáz",    "Atom",    "Szél",     "Nap",
                           "Víz",  "Tároló", "Szélerő", "Napsütés", "Fogyasztás"};
    ASSERT_EQ(plot->RowCount(), 10);
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(plot->SeriesList->item(row)->text(), QString::fromUtf8(names[row]));
        EXPECT_FALSE(plot->RowChecked(row));
    }
}

// Row 0 shows the last series given and the last row shows the first. The heights come from 15
// pixels a row plus 3, here 48, and the frame adds 10.
TEST_F(ChartPanelTest, SeriesShowInReverseWithUnitsInTheirColours) {
    SetUpLowerChart(*plot);
    ASSERT_EQ(plot->RowCount(), 3);
    const struct {
        const char* name;
        QColor colour;
    } rows[] = {{"Storage", Qt::white},
                {"Demand", QColor(255, 255, 0)},
                {"Production", QColor(255, 0, 255)}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(plot->SeriesList->item(row)->text(), rows[row].name);
        EXPECT_TRUE(plot->RowChecked(row));
        EXPECT_EQ(plot->UnitLabels[row]->text(), "MW");
        EXPECT_EQ(LabelColour(row), rows[row].colour) << row;
        EXPECT_FALSE(plot->UnitLabels[row]->isHidden());
    }
    // The labels left over from the ten placeholders must go, or they would stand beside rows that
    // no longer exist.
    for (int i = 3; i < 11; ++i) {
        EXPECT_TRUE(plot->UnitLabels[i]->isHidden()) << i;
    }
    EXPECT_EQ(plot->SeriesList->height(), 48);
    EXPECT_EQ(plot->ListFrame->height(), 58);
}

// The colours are written with blue in the high byte: Wind's 0xFF7800 is red 0, green 120, blue
// 255. Seven rows make 15 × 7 + 3 = 108 pixels.
TEST_F(ChartPanelTest, UpperPanelRowsRunFromReserveDownToNuclear) {
    SetUpUpperChart(*plot);
    const struct {
        const char* name;
        std::uint32_t colour;
    } rows[] = {{"Reserve", 0xFF0000}, {"Gas", 0xFF00FF},  {"Solar", 0x00FFFF},  {"Wind", 0xFF7800},
                {"Hydro", 0xFFFF00},   {"Coal", 0xC3C3C3}, {"Nuclear", 0x0000FF}};
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(plot->SeriesList->item(row)->text(), rows[row].name);
        EXPECT_EQ(LabelColour(row), FromBgr(rows[row].colour)) << row;
    }
    EXPECT_EQ(plot->SeriesList->height(), 108);
    EXPECT_EQ(plot->ListFrame->height(), 118);
}

// The count decides, not the length of the lists: ten of eleven entries are used, so row 0 shows
// U9 and U10 is ignored. Label 10 stays visible but blank. With a count of eleven the same label
// takes the first series. An empty colour list is accepted in both calls.
TEST_F(ChartPanelTest, TheEleventhUnitLabelIsUsedOnlyByElevenSeries) {
    QStringList names;
    QStringList units;
    for (int i = 0; i < 11; ++i) {
        names << QString("S%1").arg(i);
        units << QString("U%1").arg(i);
    }
    plot->SetSeries(10, names, {}, units);
    EXPECT_FALSE(plot->UnitLabels[10]->isHidden());
    EXPECT_EQ(plot->UnitLabels[10]->text(), " ");
    EXPECT_EQ(plot->UnitLabels[0]->text(), "U9");

    plot->SetSeries(11, names, {}, units);
    EXPECT_EQ(plot->UnitLabels[10]->text(), "U0");
    EXPECT_EQ(plot->SeriesList->item(10)->text(), "S0");
    EXPECT_EQ(plot->SeriesList->height(), 15 * 11 + 3);
}

// A count of zero or less is ignored in silence, while a count above eleven, or names or units
// shorter than the count, throws. The checks have to come before the first change, so that a
// refused call leaves the old list whole.
TEST_F(ChartPanelTest, SeriesThatCannotBeHeldChangeNothing) {
    plot->SetSeries(0, {"A"}, {}, {"MW"});
    plot->SetSeries(-2, {"A"}, {}, {"MW"});
    EXPECT_EQ(plot->RowCount(), 10);

    QStringList twelve;
    for (int i = 0; i < 12; ++i) {
        twelve << "x";
    }
    EXPECT_THROW(plot->SetSeries(12, twelve, {}, twelve), std::invalid_argument);
    EXPECT_THROW(plot->SetSeries(3, {"A", "B"}, {}, {"MW", "MW", "MW"}), std::invalid_argument);
    EXPECT_THROW(plot->SetSeries(3, {"A", "B", "C"}, {}, {"MW"}), std::invalid_argument);
    EXPECT_EQ(plot->RowCount(), 10);
    EXPECT_EQ(plot->SeriesList->item(0)->text(), QString::fromUtf8("Szén"));
    // A call with three series that got as far as the labels would have hidden this one.
    EXPECT_FALSE(plot->UnitLabels[5]->isHidden());
}

TEST_F(ChartPanelTest, CheckStatesAreReadAndSetByRowWithoutDrawing) {
    SetUpUpperChart(*plot);
    Fill(Nuclear, 1000);
    state.SimMinute = MinutesPerDay;
    // A copy, not a reference: QImage shares its data until one side is written to, so a later
    // drawing would leave this one as it was.
    const QImage before = plot->PlotImage->Picture();

    plot->SetRowChecked(6, false);
    plot->SetRowChecked(0, false);
    // Rows outside the list are ignored when set and read as unchecked, so callers need no range
    // check of their own.
    plot->SetRowChecked(7, true);   // no such row
    plot->SetRowChecked(-1, true);  // nor this
    EXPECT_FALSE(plot->RowChecked(6));
    EXPECT_FALSE(plot->RowChecked(0));
    EXPECT_TRUE(plot->RowChecked(1));
    EXPECT_FALSE(plot->RowChecked(7));
    EXPECT_EQ(plot->RowCount(), 7);
    EXPECT_EQ(plot->PlotImage->Picture(), before);
    // Still the starting value, which shows that setting a check mark does not work out the scale
    // either.
    EXPECT_EQ(plot->Scale, 0);
}

TEST_F(ChartPanelTest, AutomaticScaleComesFromTheCheckedSeries) {
    SetUpLowerChart(*plot);
    plot->UpdateScale();
    EXPECT_EQ(plot->Scale, 100);  // nothing run yet
    // The plot height over the scale: 200 / 100 = 2 pixels per unit.
    EXPECT_DOUBLE_EQ(plot->YScale, 2.0);
    EXPECT_DOUBLE_EQ(plot->XScale, 298.0 / 24);

    state.HourlyPlantOutput[HourlyDemand][23] = 200;  // an hour not yet run counts too
    Fill(HourlyStorage, 1500);
    Fill(HourlyProduction, -4000);
    plot->UpdateScale();
    // Storage's 1500 is the highest value. Without it demand's 200 leads to 500, and production's
    // −4000 never counts by its size.
    EXPECT_EQ(plot->Scale, 2000);
    plot->SetRowChecked(0, false);  // storage, DataRows[0] in the lines mode
    plot->UpdateScale();
    EXPECT_EQ(plot->Scale, 500);
    plot->SetRowChecked(1, false);
    plot->UpdateScale();
    EXPECT_EQ(plot->Scale, 100);  // production is negative only
}

// The scale comes from the hour with the largest sum, here 1500 + 400 + 300 = 2200. Taking
// Reserve's −900 into the sum would give 1300 and a scale of 2000. Without Nuclear 700 is left,
// and with no row checked the smallest scale, 100, applies.
TEST_F(ChartPanelTest, StackedScaleSumsTheCheckedEntriesWithNegativesAsZero) {
    SetUpUpperChart(*plot);
    Fill(Nuclear, 1500);
    Fill(Coal, 400);
    Fill(Reserve, -900);
    state.HourlyPlantOutput[Solar][12] = 300;
    plot->UpdateScale();
    EXPECT_EQ(plot->Scale, 5000);   // 2200 at noon
    plot->SetRowChecked(6, false);  // Nuclear, DataRows[0] in the stacked mode
    plot->UpdateScale();
    EXPECT_EQ(plot->Scale, 1000);  // 700
    for (int row = 0; row < 7; ++row) {
        plot->SetRowChecked(row, false);
    }
    plot->UpdateScale();
    EXPECT_EQ(plot->Scale, 100);
}

// Both 700 and 800 lead to a scale of 1000, so the second update must leave the marker in place.
// Only 1200 moves the scale to 2000 and sets YScale to 200 / 2000 = 0.1.
TEST_F(ChartPanelTest, AnUnchangedScaleLeavesThePixelScalesAlone) {
    SetUpLowerChart(*plot);
    Fill(HourlyDemand, 700);
    plot->UpdateScale();
    ASSERT_EQ(plot->Scale, 1000);
    plot->YScale = 0.5;  // a marker: only a change of scale may overwrite it
    Fill(HourlyDemand, 800);
    plot->UpdateScale();
    EXPECT_EQ(plot->YScale, 0.5);
    Fill(HourlyDemand, 1200);
    plot->UpdateScale();
    EXPECT_DOUBLE_EQ(plot->YScale, 0.1);
}

TEST_F(ChartPanelTest, ArrowsStepTheScaleByHandAndFreezeIt) {
    SetUpLowerChart(*plot);
    Fill(HourlyDemand, 700);
    plot->Redraw();
    ASSERT_EQ(plot->Scale, 1000);

    // One click does three things: it unchecks Auto, steps the scale from 1000 to 2000 and
    // redraws, so the text is already up to date. The text is padded to five characters.
    QTest::mouseClick(plot->findChild<QToolButton*>("ScaleArrowsUp"), Qt::LeftButton);
    EXPECT_FALSE(plot->AutoBox->isChecked());
    EXPECT_EQ(plot->Scale, 2000);
    EXPECT_EQ(plot->RequestedScale, 2000);
    EXPECT_EQ(plot->ScaleEdit->text(), " 2000");

    Fill(HourlyDemand, 9000);  // the data no longer moves the scale
    plot->Redraw();
    EXPECT_EQ(plot->Scale, 2000);
    QTest::mouseClick(plot->findChild<QToolButton*>("ScaleArrowsDown"), Qt::LeftButton);
    EXPECT_EQ(plot->Scale, 1000);
    plot->ScaleArrowsClick(TSpPlot::ScaleButton::Down);
    plot->ScaleArrowsClick(TSpPlot::ScaleButton::Down);
    plot->ScaleArrowsClick(TSpPlot::ScaleButton::Down);
    plot->ScaleArrowsClick(TSpPlot::ScaleButton::Down);
    // Four further clicks from 1000 end at the smallest scale, the same floor the automatic scale
    // has.
    EXPECT_EQ(plot->Scale, 100);
    EXPECT_DOUBLE_EQ(plot->YScale, 2.0);
    EXPECT_EQ(plot->ScaleEdit->text(), "  100");
}

TEST_F(ChartPanelTest, CheckingAutoReturnsToTheAutomaticScaleAtOnce) {
    SetUpLowerChart(*plot);
    Fill(HourlyDemand, 700);
    plot->Redraw();
    QTest::mouseClick(plot->AutoBox, Qt::LeftButton);  // unchecked by hand: frozen
    EXPECT_FALSE(plot->AutoBox->isChecked());
    Fill(HourlyDemand, 3000);
    plot->Redraw();
    EXPECT_EQ(plot->Scale, 1000);

    // No Redraw follows: checking the box must itself work out the scale from the current data,
    // 3000 giving 5000, and refresh the text.
    QTest::mouseClick(plot->AutoBox, Qt::LeftButton);
    EXPECT_TRUE(plot->AutoBox->isChecked());
    EXPECT_EQ(plot->Scale, 5000);
    EXPECT_EQ(plot->ScaleEdit->text(), " 5000");
}

TEST_F(ChartPanelTest, TogglingARowRedrawsWithTheNewState) {
    SetUpLowerChart(*plot);
    Fill(HourlyDemand, 700);
    state.SimMinute = MinutesPerDay;
    plot->Redraw();
    ASSERT_EQ(plot->Scale, 1000);
    // A reference, so that the reads after the clicks see the redrawn image; a copy would go on
    // showing the first drawing.
    const QImage& picture = plot->PlotImage->Picture();
    const int demandY = chart::LineY(700, plot->YScale);
    EXPECT_EQ(picture.pixel(100, demandY), qRgb(255, 255, 0));

    // A click on the row's check box: the chart shows the state the click leaves.
    plot->show();
    // The point lies 8 pixels inside the row's left edge, where the check box is; a click on the
    // row's text would not toggle it.
    const QRect demandRow = plot->SeriesList->visualItemRect(plot->SeriesList->item(1));
    QTest::mouseClick(plot->SeriesList->viewport(), Qt::LeftButton, {},
                      QPoint(demandRow.left() + 8, demandRow.center().y()));
    ASSERT_FALSE(plot->RowChecked(1));
    EXPECT_EQ(picture.pixel(100, demandY), qRgb(0, 0, 0));
    // Demand was the only series with values, so the scale falls back to 100 without it.
    EXPECT_EQ(plot->Scale, 100);

    // Changing the item itself redraws, unlike SetRowChecked. The scale returns to 1000 as well,
    // which makes demandY valid again.
    plot->SeriesList->item(1)->setCheckState(Qt::Checked);  // as the space bar does
    EXPECT_EQ(picture.pixel(100, demandY), qRgb(255, 255, 0));
}

// The left edge is 202 + trunc(hour × 296 / 23), the same columns the curves use: hour 1 gives 202
// + 12 = 214 and hour 23 gives 202 + 296 = 498.
TEST_F(ChartPanelTest, HourMarkerMovesAlongTheCurveColumns) {
    const struct {
        int hour;
        int left;
    } hours[] = {{0, 202}, {1, 214}, {12, 356}, {23, 498}};
    for (const auto& h : hours) {
        plot->SetHour(h.hour);
        EXPECT_EQ(plot->HourMarker->geometry(), QRect(h.left, 40, 3, 200)) << h.hour;
    }
    EXPECT_EQ(plot->PlotImage->Picture().pixel(0, 0), qRgb(255, 255, 255));  // nothing drawn
}

}  // namespace
}  // namespace powermix
