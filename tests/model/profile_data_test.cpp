// Checks the committed day-profile tables in data/profiles: their line format, the calendar of
// their days, the fixed first and last lines, the bounds of their values, and the shapes of
// sunshine, demand and wind that the simulated days rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "day_profiles.h"
#include "numbers.h"

namespace powermix {
namespace {

// Ten years of one 31-day month: 10 × 31 = 310. The tests divide this by DaysPerYear to get the
// number of years, so it has to stay a whole multiple of it.
constexpr int Lines = 310;
// Days a table holds for each year, which is one month and not 365. Line k therefore belongs to
// year k / 31 and to day k % 31 + 1.
constexpr int DaysPerYear = 31;
constexpr int FirstYear = 2007;

/// What must hold for one table file.
struct TableFacts {
    const char* stem;
    unsigned month;
    // The exact smallest and largest hourly value in the file. A bound that is merely respected
    // but never reached fails the test.
    double lo, hi;
    // The whole line as it stands in the file, without its newline: 24 hours, the ISO weekday,
    // then the date as yyyymmdd.
    const char* first;
    const char* last;
    // Lines whose weekday is 1 to 5. Holidays are not taken out: Monday 1 January 2007 counts
    // among the 221 of January.
    int workdays;
};

// One entry for each file. The stem serves as file name and as test name, so it must be unique and
// made of letters and digits.
const TableFacts Tables[] = {
    {"Saugust", 8, 0.0, 0.970,
     "0.000,0.000,0.000,0.000,0.000,0.035,0.133,0.333,0.544,0.730,0.872,0.952,0.965,0.787,0.455,"
     "0.250,0.317,0.192,0.056,0.023,0.000,0.000,0.000,0.000,3,20070801",
     "0.000,0.000,0.000,0.000,0.000,0.000,0.088,0.190,0.498,0.705,0.850,0.928,0.932,0.863,0.729,"
     "0.544,0.331,0.128,0.017,0.000,0.000,0.000,0.000,0.000,3,20160831",
     220},
    {"Sjanuary", 1, 0.0, 0.697,
     "0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.003,0.004,0.007,0.009,0.025,0.009,0.007,"
     "0.007,0.002,0.000,0.000,0.000,0.000,0.000,0.000,0.000,1,20070101",
     "0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.015,0.085,0.024,0.099,0.087,0.131,0.045,"
     "0.024,0.032,0.000,0.000,0.000,0.000,0.000,0.000,0.000,7,20160131",
     221},
    {"MAugust", 8, 0.470, 0.967,
     "0.666,0.666,0.633,0.594,0.582,0.589,0.625,0.697,0.754,0.757,0.781,0.794,0.802,0.798,0.785,"
     "0.809,0.820,0.824,0.806,0.750,0.751,0.782,0.803,0.786,3,20070801",
     "0.720,0.678,0.648,0.622,0.613,0.624,0.659,0.735,0.798,0.821,0.835,0.849,0.858,0.867,0.861,"
     "0.859,0.864,0.854,0.842,0.829,0.851,0.864,0.812,0.761,3,20160831",
     220},
    {"MJanuary", 1, 0.492, 1.000,
     "0.695,0.695,0.680,0.636,0.590,0.569,0.558,0.558,0.549,0.565,0.593,0.620,0.640,0.647,0.675,"
     "0.695,0.704,0.734,0.744,0.753,0.762,0.757,0.748,0.703,1,20070101",
     "0.710,0.667,0.645,0.617,0.600,0.599,0.614,0.639,0.674,0.728,0.782,0.813,0.824,0.809,0.781,"
     "0.767,0.764,0.785,0.827,0.836,0.834,0.808,0.774,0.737,7,20160131",
     221},
    {"MWind", 8, 0.014, 17.15,
     "0.550,10.65,13.02,3.491,4.744,4.859,7.276,4.222,1.816,2.945,2.973,2.167,5.836,7.263,5.946,"
     "5.828,2.567,2.783,5.475,5.586,6.821,6.112,3.343,3.996,3,20070801",
     "6.920,7.923,8.089,6.736,5.552,10.54,6.369,2.768,8.202,4.229,6.027,5.695,5.033,4.794,5.413,"
     "6.068,5.293,8.631,1.881,3.933,2.906,10.68,5.667,10.16,3,20160831",
     220},
};

// GoogleTest finds this by argument-dependent lookup when it prints a test's parameter. Without it
// the struct would appear as a dump of its bytes.
void PrintTo(const TableFacts& facts, std::ostream* out) {
    *out << facts.stem;
}

using Hours = std::array<double, 24>;

/// One committed file, split into lines and fields; an hour that is no number reads as NaN.
struct TableFile {
    std::string text;
    // The vectors from here on run in parallel: index k in each of them is line k of the file.
    std::vector<std::string> lines;
    std::vector<std::vector<std::string>> fields;
    std::vector<Hours> hours;
    std::vector<int> weekdays;
};

// A separator at the very end adds no empty part, so a text of 310 lines that ends in a newline
// gives 310 parts, not 311. Empty text gives none, while two separators in a row do give an empty
// part between them.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

// Reads without judging: a missing file yields empty text and no lines, and a malformed line still
// gets its entry in each vector. The tests have to check sizes before they index.
TableFile ReadTable(const std::string& stem) {
    TableFile file;
    // Binary mode keeps the bytes as they are on every platform. In text mode Windows would turn
    // CR LF into LF, and the search for '\r' could not find it.
    std::ifstream in(std::string(POWERMIX_SOURCE_DIR) + "/data/profiles/" + stem + ".txt",
                     std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    file.text = content.str();
    file.lines = Split(file.text, '\n');
    for (const std::string& line : file.lines) {
        file.fields.push_back(Split(line, ','));
        const std::vector<std::string>& fields = file.fields.back();
        Hours hours;
        // Hours that a short line lacks stay NaN, so they cannot pass for a real zero such as a
        // dark hour.
        hours.fill(std::numeric_limits<double>::quiet_NaN());
        for (std::size_t h = 0; h < 24 && h < fields.size(); ++h) {
            // A field that does not parse falls back to the NaN already in its place.
            hours[h] = ParseReal(fields[h]).value_or(hours[h]);
        }
        file.hours.push_back(hours);
        // 0 lies outside the ISO weekdays 1 to 7 and marks a line whose weekday is absent or no
        // number.
        file.weekdays.push_back(fields.size() > 24 ? ParseInt(fields[24]).value_or(0) : 0);
    }
    return file;
}

// Reads each file once per run and keeps it. References into a std::map survive later insertions,
// so a test may hold two tables at the same time.
const TableFile& Table(const std::string& stem) {
    static std::map<std::string, TableFile> cache;
    auto found = cache.find(stem);
    if (found == cache.end()) {
        found = cache.emplace(stem, ReadTable(stem)).first;
    }
    return found->second;
}

std::chrono::year_month_day DateOfLine(unsigned month, int k) {
    using namespace std::chrono;
    // The month type is spelled out in full because the parameter of the same name hides it.
    return year{FirstYear + k / DaysPerYear} / std::chrono::month{month} /
           day{static_cast<unsigned>(k % DaysPerYear + 1)};
}

std::string DateDigits(const std::chrono::year_month_day& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Accepts two forms, 0.550 and 10.65, so the number of decimals depends on the size of the value.
// The length is checked first because the rest indexes all five characters.
bool IsFiveCharacterValue(const std::string& field) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (field.size() != 5) {
        return false;
    }
    bool belowTen =
        digit(field[0]) && field[1] == '.' && digit(field[2]) && digit(field[3]) && digit(field[4]);
    // The first digit must not be 0, which turns down a padded 05.50.
    bool fromTen = field[0] >= '1' && field[0] <= '9' && digit(field[1]) && field[2] == '.' &&
                   digit(field[3]) && digit(field[4]);
    return belowTen || fromTen;
}

// Needs no state of its own: it carries the parameter, and each of the four TEST_P bodies below
// runs once per entry of Tables.
class ProfileFile : public ::testing::TestWithParam<TableFacts> {};

TEST_P(ProfileFile, EveryLineIsADayOfTheMonthWithItsTrueWeekdayAndDate) {
    const TableFacts& facts = GetParam();
    const TableFile& file = Table(facts.stem);
    // This has to stop the test, since back() on an empty string is undefined.
    ASSERT_FALSE(file.text.empty()) << facts.stem << " is missing or empty";
    EXPECT_EQ(file.text.back(), '\n');
    EXPECT_EQ(file.text.find('\r'), std::string::npos);
    // Together with the newline at the end, 310 newlines mean 310 complete lines.
    ASSERT_EQ(std::count(file.text.begin(), file.text.end(), '\n'), Lines);
    ASSERT_EQ(file.lines.size(), std::size_t{Lines});
    for (int k = 0; k < Lines; ++k) {
        const std::vector<std::string>& fields = file.fields[k];
        // 24 hours, weekday and date. Stopping here keeps the indexes up to 25 within the vector.
        ASSERT_EQ(fields.size(), 26u) << facts.stem << " line " << k;
        for (int h = 0; h < 24; ++h) {
            EXPECT_TRUE(IsFiveCharacterValue(fields[h]))
                << facts.stem << " line " << k << " hour " << h << ": \"" << fields[h] << "\"";
        }
        std::chrono::year_month_day date = DateOfLine(facts.month, k);
        // ISO numbering runs from Monday 1 to Sunday 7, as in the files: 31 January 2016, a
        // Sunday, gives 7. The C numbering would give 0.
        unsigned weekday = std::chrono::weekday{std::chrono::sys_days{date}}.iso_encoding();
        EXPECT_EQ(fields[24], std::to_string(weekday)) << facts.stem << " line " << k;
        EXPECT_EQ(fields[25], DateDigits(date)) << facts.stem << " line " << k;
    }
}

TEST_P(ProfileFile, FirstAndLastLinesAreTheKnownOnes) {
    const TableFacts& facts = GetParam();
    const TableFile& file = Table(facts.stem);
    ASSERT_EQ(file.lines.size(), std::size_t{Lines});
    EXPECT_EQ(file.lines.front(), facts.first);
    EXPECT_EQ(file.lines.back(), facts.last);
}

TEST_P(ProfileFile, ValuesReachBothBoundsAndNeverPassThem) {
    const TableFacts& facts = GetParam();
    const TableFile& file = Table(facts.stem);
    ASSERT_EQ(file.hours.size(), std::size_t{Lines});
    std::vector<double> values;
    for (const Hours& hours : file.hours) {
        values.insert(values.end(), hours.begin(), hours.end());
    }
    // Goes before the bounds because every ordering comparison with NaN is false, so min_element
    // and max_element could pass over one unnoticed.
    ASSERT_TRUE(std::none_of(values.begin(), values.end(), [](double v) { return std::isnan(v); }))
        << facts.stem << " has a value that is no number";
    EXPECT_EQ(*std::min_element(values.begin(), values.end()), facts.lo) << facts.stem;
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), facts.hi) << facts.stem;
}

TEST_P(ProfileFile, WorkingDaysAreThoseOfTheCalendar) {
    const TableFacts& facts = GetParam();
    const TableFile& file = Table(facts.stem);
    auto working = [](int weekday) { return weekday >= 1 && weekday <= 5; };
    EXPECT_EQ(std::count_if(file.weekdays.begin(), file.weekdays.end(), working), facts.workdays)
        << facts.stem;
}

INSTANTIATE_TEST_SUITE_P(AllTables, ProfileFile, ::testing::ValuesIn(Tables),
                         [](const ::testing::TestParamInfo<TableFacts>& info) {
                             // Becomes the last part of the test's name, as in
                             // AllTables/ProfileFile.FirstAndLastLinesAreTheKnownOnes/MWind.
                             return std::string(info.param.stem);
                         });

/// The mean of each hour over the lines that `keep` accepts.
template <typename Keep>
Hours MeanByHour(const TableFile& file, Keep keep) {
    Hours sum{};
    int count = 0;
    for (std::size_t k = 0; k < file.hours.size(); ++k) {
        // The predicate receives the line's index, not its values, so a caller can work out year
        // and day from it.
        if (keep(static_cast<int>(k))) {
            for (int h = 0; h < 24; ++h) {
                sum[h] += file.hours[k][h];
            }
            ++count;
        }
    }
    for (double& v : sum) {
        // When no line is accepted the result is all zeros instead of 0 / 0.
        v /= std::max(count, 1);
    }
    return sum;
}

// The distance from the start of the array is the hour itself. Of equal values the earliest hour
// wins, here and in HourOfMin.
int HourOfMax(const Hours& hours) {
    return static_cast<int>(std::max_element(hours.begin(), hours.end()) - hours.begin());
}

int HourOfMin(const Hours& hours) {
    return static_cast<int>(std::min_element(hours.begin(), hours.end()) - hours.begin());
}

double DayMean(const Hours& hours) {
    // The start value must be 0.0: with an int 0 the sum would be cut to a whole number at each
    // step.
    return std::accumulate(hours.begin(), hours.end(), 0.0) / 24.0;
}

bool AnyLine(int) {
    return true;
}

TEST(SunshineData, DarkHoursAreExactlyZeroAndTheDayPeaksAroundNoon) {
    struct Case {
        const char* stem;
        std::vector<int> darkHours;
    };
    // Only hours that are dark on all lines belong here. Hour 5 is not among August's, as the
    // table's first line already has 0.035 there.
    const Case cases[] = {
        {"Saugust", {0, 1, 2, 3, 21, 22, 23}},
        {"Sjanuary", {0, 1, 2, 3, 4, 5, 6, 18, 19, 20, 21, 22, 23}},
    };
    for (const Case& c : cases) {
        const TableFile& file = Table(c.stem);
        ASSERT_EQ(file.hours.size(), std::size_t{Lines}) << c.stem;
        for (int k = 0; k < Lines; ++k) {
            for (int h : c.darkHours) {
                EXPECT_EQ(file.hours[k][h], 0.0) << c.stem << " line " << k << " hour " << h;
            }
        }
        // The peak is taken from the mean curve, since clouds can shift that of a single day.
        int peak = HourOfMax(MeanByHour(file, AnyLine));
        EXPECT_GE(peak, 11) << c.stem;
        EXPECT_LE(peak, 13) << c.stem;
    }
}

TEST(SunshineData, JanuaryIsMostlyOvercastAndAugustMostlyClear) {
    double august = DayMean(MeanByHour(Table("Saugust"), AnyLine));
    double january = DayMean(MeanByHour(Table("Sjanuary"), AnyLine));
    // The mean covers all 24 hours, night included. The first August line adds up to 6.644, which
    // gives about 0.277.
    EXPECT_GT(august, 0.2);
    EXPECT_LT(january, august / 3);
}

/// Line k of a demand table and what kind of day it is.
struct DemandDay {
    int year, weekday;
    bool holiday;
};

// The holidays are 1 January and 20 August. For August, k = 50 gives 50 / 31 = 1 and 50 % 31 + 1 =
// 20, so it is the holiday of 2008.
DemandDay DayOf(unsigned month, const TableFile& file, int k) {
    int dayOfMonth = k % DaysPerYear + 1;
    bool holiday = (month == 1 && dayOfMonth == 1) || (month == 8 && dayOfMonth == 20);
    return {FirstYear + k / DaysPerYear, file.weekdays[k], holiday};
}

TEST(DemandData, WorkingDaysHaveTheLoadShapeOfTheirMonth) {
    const TableFile& january = Table("MJanuary");
    const TableFile& august = Table("MAugust");
    ASSERT_EQ(january.hours.size(), std::size_t{Lines});
    ASSERT_EQ(august.hours.size(), std::size_t{Lines});
    auto workday = [](unsigned month, const TableFile& file) {
        // The month is captured by value because the outer lambda's parameter is gone once the
        // predicate is returned. The table is captured by reference and outlives it in the cache.
        return [month, &file](int k) {
            DemandDay day = DayOf(month, file, k);
            return day.weekday <= 5 && !day.holiday;
        };
    };
    Hours jan = MeanByHour(january, workday(1, january));
    EXPECT_GE(HourOfMin(jan), 3);
    EXPECT_LE(HourOfMin(jan), 5);
    EXPECT_GE(HourOfMax(jan), 17) << "the January peak comes with the evening lights";
    EXPECT_LE(HourOfMax(jan), 18);
    EXPECT_GT(jan[9] - jan[5], 0.1) << "the morning rise";

    Hours aug = MeanByHour(august, workday(8, august));
    EXPECT_GE(HourOfMin(aug), 4);
    EXPECT_LE(HourOfMin(aug), 5);
    EXPECT_GE(HourOfMax(aug), 13) << "the August peak comes with afternoon cooling";
    EXPECT_LE(HourOfMax(aug), 17);
    EXPECT_GT(aug[21], aug[19]) << "the late-evening bump";
}

TEST(DemandData, WeekendsAndHolidaysAreLowerThanWorkingDays) {
    for (auto [stem, month] : {std::pair{"MJanuary", 1u}, std::pair{"MAugust", 8u}}) {
        const TableFile& file = Table(stem);
        ASSERT_EQ(file.hours.size(), std::size_t{Lines}) << stem;
        // Each year is compared only with itself, so that growth over the years cannot blur the
        // difference between kinds of day.
        for (int year = FirstYear; year < FirstYear + Lines / DaysPerYear; ++year) {
            std::vector<double> work, saturday, sunday;
            double holiday = 0;
            // The 31 lines of one year; 2008 covers k = 31 to 61.
            for (int k = (year - FirstYear) * DaysPerYear; k < (year - FirstYear + 1) * DaysPerYear;
                 ++k) {
                DemandDay day = DayOf(month, file, k);
                double mean = DayMean(file.hours[k]);
                // Tested before the weekday, so a holiday that falls on a weekend stays out of the
                // Saturday and Sunday means. Each table has one holiday a year, hence a single
                // value.
                if (day.holiday) {
                    holiday = mean;
                } else if (day.weekday == 6) {
                    saturday.push_back(mean);
                } else if (day.weekday == 7) {
                    sunday.push_back(mean);
                } else {
                    work.push_back(mean);
                }
            }
            // An empty group would give 0 / 0, and the NaN would fail the comparisons below.
            auto average = [](const std::vector<double>& v) {
                return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
            };
            EXPECT_LT(average(saturday), average(work)) << stem << " " << year;
            EXPECT_LT(average(sunday), average(saturday)) << stem << " " << year;
            EXPECT_LT(holiday, average(saturday)) << stem << " " << year;
            // Stricter than a comparison with the mean: the holiday must lie below even the
            // quietest working day.
            EXPECT_LT(holiday, *std::min_element(work.begin(), work.end())) << stem << " " << year;
        }
    }
}

TEST(DemandData, DemandGrowsOverTheYearsAndPeaksOnAColdWorkingDayInJanuary) {
    for (auto [stem, month] : {std::pair{"MJanuary", 1u}, std::pair{"MAugust", 8u}}) {
        const TableFile& file = Table(stem);
        ASSERT_EQ(file.hours.size(), std::size_t{Lines}) << stem;
        auto yearsMean = [&](int from, int to) {
            return DayMean(MeanByHour(file, [&](int k) {
                DemandDay day = DayOf(month, file, k);
                return day.year >= from && day.year <= to && day.weekday <= 5 && !day.holiday;
            }));
        };
        // Three years at each end even out single years, and the later ones must be more than 2 %
        // higher. Weekends and holidays are left out so that their varying number does not count
        // as growth.
        EXPECT_GT(yearsMean(2014, 2016), 1.02 * yearsMean(2007, 2009)) << stem;
    }
    const TableFile& january = Table("MJanuary");
    for (int k = 0; k < Lines; ++k) {
        const Hours& hours = january.hours[k];
        // Exact equality works because 1.000 is the table's upper bound and is exact in binary. It
        // is also the largest value, so HourOfMax below gives the first hour that reaches it.
        if (std::find(hours.begin(), hours.end(), 1.0) != hours.end()) {
            EXPECT_LE(january.weekdays[k], 5) << "line " << k;
            EXPECT_GE(HourOfMax(hours), 16) << "line " << k;
            EXPECT_LE(HourOfMax(hours), 19) << "line " << k;
        }
    }
}

TEST(WindData, HourZeroRisesOnEveryLineAndTheOtherHoursPersist) {
    const TableFile& file = Table("MWind");
    ASSERT_EQ(file.hours.size(), std::size_t{Lines});
    EXPECT_EQ(file.hours.front()[0], 0.550);
    EXPECT_EQ(file.hours.back()[0], 6.920);
    for (int k = 1; k < Lines; ++k) {
        // Strictly greater: two lines with the same value at hour 0 would fail.
        EXPECT_GT(file.hours[k][0], file.hours[k - 1][0]) << "line " << k;
    }
    // Correlation of each hour 1..22 with the next one: weather changes slowly.
    std::vector<double> now, next;
    for (const Hours& hours : file.hours) {
        now.insert(now.end(), hours.begin() + 1, hours.end() - 1);
        next.insert(next.end(), hours.begin() + 2, hours.end());
    }
    auto mean = [](const std::vector<double>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    };
    // Plain sums, not divided by the number of pairs: that factor cancels in the quotient below.
    double mNow = mean(now), mNext = mean(next), cov = 0, varNow = 0, varNext = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        cov += (now[i] - mNow) * (next[i] - mNext);
        varNow += (now[i] - mNow) * (now[i] - mNow);
        varNext += (next[i] - mNext) * (next[i] - mNext);
    }
    EXPECT_GT(cov / std::sqrt(varNow * varNext), 0.7);
}

TEST(BuiltinProfiles, AreTheCommittedFilesAndLoadIntoTheTables) {
    const ProfileTexts texts = BuiltinProfileTexts();
    // Compares whole texts, so a difference of one byte between the built-in copy and the file
    // fails.
    EXPECT_EQ(texts.Saugust, Table("Saugust").text);
    EXPECT_EQ(texts.Sjanuary, Table("Sjanuary").text);
    EXPECT_EQ(texts.MAugust, Table("MAugust").text);
    EXPECT_EQ(texts.MJanuary, Table("MJanuary").text);
    EXPECT_EQ(texts.MWind, Table("MWind").text);

    // On the heap, as the five tables together would otherwise lie in this function's stack frame.
    auto tables = std::make_unique<ProfileTables>();
    LoadProfiles(*tables, texts);
    EXPECT_EQ(tables->SolarAugust[0].Weekday, 3);
    EXPECT_EQ(tables->SolarAugust[0].Date, (CalendarDate{2007, 8, 1}));
    // Index 309 is the last line, so this shows that loading got to the end.
    EXPECT_EQ(tables->SolarJanuary[309].Weekday, 7);
    EXPECT_EQ(tables->SolarJanuary[309].Date, (CalendarDate{2016, 1, 31}));
    EXPECT_EQ(tables->WindTable[0].Hourly[1], 10.65);
    for (const ProfileTable* table :
         {&tables->SolarAugust, &tables->SolarJanuary, &tables->DemandAugust,
          &tables->DemandJanuary, &tables->WindTable}) {
        // The entry just past the 310 loaded lines must still equal a default DayProfile, so
        // loading may not write there.
        EXPECT_EQ((*table)[310], DayProfile{});
    }
}

}  // namespace
}  // namespace powermix
