// The built-in day profiles (sunshine, demand, wind), the random working day and the wind curve.
#pragma once

#include <array>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace powermix {

/// A calendar date; all zero means "no date".
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CalendarDate&) const = default;
};

/// One day: 24 hourly values, its weekday (1 = Monday … 7 = Sunday, 0 without data), its date.
struct DayProfile {
    std::array<double, 24> Hourly{};
    int Weekday = 0;
    CalendarDate Date;
    bool operator==(const DayProfile&) const = default;
};

constexpr int ProfileRows = 311;  ///< 310 days and one row that stays empty
constexpr int ProfileDays = 310;
using ProfileTable = std::array<DayProfile, ProfileRows>;

/// The five tables; the wind table carries August dates and serves both months.
struct ProfileTables {
    ProfileTable SolarAugust, SolarJanuary, DemandAugust, DemandJanuary, WindTable;
};

enum class Month { January, August };

/// The month as the command line, the JSON views and the CSV files write it: "jan" or "aug".
const char* MonthCode(Month month);
/// The month of a code "jan" or "aug"; none for any other text.
std::optional<Month> MonthOfCode(std::string_view code);

/// The built-in texts "Saugust", "Sjanuary", "MAugust", "MJanuary", "MWind".
struct ProfileTexts {
    std::string_view Saugust, Sjanuary, MAugust, MJanuary, MWind;
};
ProfileTexts BuiltinProfileTexts();

/// A profile line that cannot be read (more than 26 fields, or a field that is no number).
class ProfileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Fills the five tables from the texts; row 310 stays all zero. Throws ProfileError.
void LoadProfiles(ProfileTables& tables, const ProfileTexts& texts);

/// Reads one line of 26 comma-separated fields into `row`. An empty line leaves `Hourly`
/// all 0 and keeps `Weekday` and `Date`. Throws ProfileError; `row` is then unchanged.
void ParseProfileLine(std::string_view line, DayProfile& row);

/// A row 0 .. rows − 1, evenly likely, drawn the same with every standard library.
int PickRow(std::mt19937& random, int rows);
/// A uniformly drawn row 0..309 whose weekday is Monday to Friday.
int RandomWorkday(const ProfileTable& table, std::mt19937& random);

/// Wind speeds of the turbines (m/s): below the cut-in speed they stand; from the rated speed
/// on they give full output, up to and including the cut-out speed; above it they are stopped
/// in storm.
inline constexpr double CutInSpeed = 3.5;
inline constexpr double RatedSpeed = 14;
inline constexpr double CutOutSpeed = 25;

/// Output of the wind plants as a fraction of their rated output at wind speed v (m/s).
double WindPowerFactor(double v);

/// The solar and demand tables of a month.
const ProfileTable& SolarTable(const ProfileTables& tables, Month month);
const ProfileTable& DemandTable(const ProfileTables& tables, Month month);

/// "YYYY-MM-DD".
std::string IsoDate(const CalendarDate& date);

/// The row of `table` whose date is `isoDate` ("YYYY-MM-DD"); nothing when no row has it.
std::optional<int> RowOfDate(const ProfileTable& table, const std::string& isoDate);

}  // namespace powermix
