// Reading profile lines and the wind power curve.
#include <gtest/gtest.h>

#include <random>

#include "day_profiles.h"

namespace powermix {
namespace {

// Builds profile lines and checks what the parser, the month codes, the wind curve and the day
// draws make of their input. Line(n) joins n fields with commas: 0.125 throughout, except 3 at
// index 24 and 20070801 at index 25, so Line(26) is exactly one full row of 24 hours, weekday and
// date. The parse tests often fill a row with it first, so that a later line shows which fields it
// overwrites and which it leaves. The draw tests use fixed seeds and so repeat exactly.
std::string Line(int fields) {
    std::string line;
    for (int i = 0; i < fields; ++i) {
        line += (i ? "," : "") + std::string(i == 24 ? "3" : i == 25 ? "20070801" : "0.125");
    }
    return line;
}

TEST(MonthCode, EachMonthReadsBackAndNoOtherTextIsAMonth) {
    for (Month month : {Month::January, Month::August}) {
        EXPECT_EQ(MonthOfCode(MonthCode(month)), month) << MonthCode(month);
    }
    EXPECT_STREQ(MonthCode(Month::January), "jan");
    EXPECT_STREQ(MonthCode(Month::August), "aug");
    for (const char* other : {"", "Jan", "AUG", "january", "august", "both", "jan ", " aug"}) {
        EXPECT_EQ(MonthOfCode(other), std::nullopt) << '"' << other << '"';
    }
}

TEST(ProfileLine, ReadsHoursWeekdayAndDate) {
    DayProfile row;
    ParseProfileLine(Line(26), row);
    EXPECT_EQ(row.Hourly[0], 0.125);
    EXPECT_EQ(row.Hourly[23], 0.125);
    EXPECT_EQ(row.Weekday, 3);
    EXPECT_EQ(row.Date, (CalendarDate{2007, 8, 1}));
}

TEST(ProfileLine, EmptyLineZeroesHoursAndKeepsTheDay) {
    DayProfile row;
    ParseProfileLine(Line(26), row);
    ParseProfileLine("", row);
    EXPECT_EQ(row.Hourly[5], 0);
    EXPECT_EQ(row.Weekday, 3);
    EXPECT_EQ(row.Date, (CalendarDate{2007, 8, 1}));
}

TEST(ProfileLine, TooManyFieldsOrNoNumberIsRejectedAndChangesNothing) {
    DayProfile row;
    ParseProfileLine(Line(26), row);
    DayProfile before = row;
    EXPECT_THROW(ParseProfileLine(Line(27), row), ProfileError);
    EXPECT_THROW(ParseProfileLine(Line(40) + ",,,,", row), ProfileError);
    // The first field is a good number that differs from the 0.125 already in the row. A parser
    // that stored fields as it read them would leave 0.1 in Hourly[0], and the comparison with the
    // earlier copy would fail.
    EXPECT_THROW(ParseProfileLine("0.1,x,0.3", row), ProfileError);
    EXPECT_EQ(row, before);
}

TEST(ProfileLine, ShortLineFillsWhatItHas) {
    DayProfile row;
    ParseProfileLine("1.5, 2.5 ,3", row);
    EXPECT_EQ(row.Hourly[0], 1.5);
    EXPECT_EQ(row.Hourly[1], 2.5);
    EXPECT_EQ(row.Hourly[2], 3);
    EXPECT_EQ(row.Hourly[3], 0);
    EXPECT_EQ(row.Weekday, 0);
}

TEST(WindPowerFactor, CubeBetweenCutInAndRatedSpeed) {
    struct Case {
        double v, factor;
    };
    // 8.75 lies halfway between 3.5 and 14, and 0.5 cubed is 0.125. The factor is still 1 at
    // exactly 25 and drops to 0 just above it.
    for (Case c : {Case{3.49, 0}, Case{3.5, 0}, Case{8.75, 0.125}, Case{14, 1}, Case{14.5, 1},
                   Case{25, 1}, Case{25.01, 0}, Case{0, 0}}) {
        EXPECT_DOUBLE_EQ(WindPowerFactor(c.v), c.factor) << c.v;
    }
}

TEST(RandomWorkday, NeverAWeekendNorTheEmptyRow) {
    ProfileTable table{};
    for (int row = 0; row < ProfileDays; ++row) {
        table[row].Weekday = row % 7 + 1;
    }
    std::mt19937 random(1);
    std::array<int, ProfileDays> seen{};
    for (int i = 0; i < 20000; ++i) {
        int r = RandomWorkday(table, random);
        // These are ASSERTs because r indexes the table and the counts right after; an
        // out-of-range row must end the test first.
        ASSERT_GE(r, 0);
        ASSERT_LT(r, ProfileDays);
        ASSERT_LE(table[r].Weekday, 5);
        ++seen[r];
    }
    for (int row = 0; row < ProfileDays; ++row) {
        EXPECT_EQ(seen[row] > 0, table[row].Weekday <= 5) << row;
    }
}

#if defined(__GLIBCXX__)
// The web build's standard library draws differently; the written-out draw must keep the day
// that a seed gave the desktop program.
TEST(PickRow, DrawsAsThisStandardLibraryDoes) {
    for (int rows : {1, 7, ProfileDays, 1 << 20, 2147483647}) {
        // Both generators start from the same seed and are never reset between draws. If PickRow
        // took a different number of values from its generator even once, the later draws would no
        // longer match.
        std::mt19937 ours(rows);
        std::mt19937 theirs(rows);
        std::uniform_int_distribution<int> pick(0, rows - 1);
        for (int i = 0; i < 5000; ++i) {
            ASSERT_EQ(PickRow(ours, rows), pick(theirs)) << rows << " draw " << i;
        }
    }
}
#endif

}  // namespace
}  // namespace powermix
