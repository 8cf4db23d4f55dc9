// The day search over all 620 days of both months.
#include <gmock/gmock.h>

#include "day_search.h"
#include "numbers.h"

namespace powermix::jury {
namespace {

// Turns rows of the demand tables into MW and checks that MatchingDays leads back to the day each
// came from. Tables loads the built-in profiles once for all tests, and DemandRow scales a row by
// AvDemand.
class DaySearch : public ::testing::Test {
  protected:
    static const ProfileTables& Tables() {
        static const ProfileTables tables = [] {
            ProfileTables t;
            LoadProfiles(t, BuiltinProfileTexts());
            return t;
        }();
        return tables;
    }
    static std::array<double, HoursPerDay> DemandRow(Month month, int row, double avDemand) {
        std::array<double, HoursPerDay> demand{};
        for (int h = 0; h < HoursPerDay; ++h) {
            // Matching without rounding is exact to the bit, so this product must round just as
            // the search's own does.
            demand[h] = avDemand * DemandTable(Tables(), month)[row].Hourly[h];
        }
        return demand;
    }
};

TEST_F(DaySearch, EveryDayOfBothMonthsIsFoundAsTheOnlyOneFromItsWholeDemandRow) {
    for (Month month : {Month::January, Month::August}) {
        for (int row = 0; row < ProfileDays; ++row) {
            const auto found = MatchingDays(Tables(), 6500, DemandRow(month, row, 6500), 24, false);
            ASSERT_EQ(found.size(), 1u) << int(month) << " row " << row;
            EXPECT_EQ(found[0], DayOfRow(Tables(), month, row));
        }
    }
}

TEST_F(DaySearch, OtherDemandScalesFewHoursAndTheJuryFilesDigits) {
    const auto row = DemandRow(Month::January, 40, 6500);
    EXPECT_TRUE(MatchingDays(Tables(), 6400, row, 24, false).empty()) << "another AvDemand";
    EXPECT_EQ(MatchingDays(Tables(), 6500, row, 0, false).size(), 620u) << "no hour: every day";
    auto edited = row;
    edited[23] = std::nextafter(edited[23], 1e9);
    EXPECT_TRUE(MatchingDays(Tables(), 6500, edited, 24, false).empty()) << "one bit off";
    // With 23 hours only hours 0 to 22 are compared, so the edited hour 23 no longer counts.
    EXPECT_EQ(MatchingDays(Tables(), 6500, edited, 23, false).size(), 1u) << "after the clock";

    auto written = row;
    for (double& value : written) {
        // Rounding may change the last bits of a value, so the search below is told, by its last
        // argument, to allow for it.
        value = RoundToFifteenDigits(value);
    }
    const auto found = MatchingDays(Tables(), 6500, written, 24, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].date, (CalendarDate{2008, 1, 10}));
}

}  // namespace
}  // namespace powermix::jury
