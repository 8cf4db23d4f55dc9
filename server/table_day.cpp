// The built-in profile tables, loaded once.
#include "table_day.h"

#include "day_profiles.h"

namespace powermix::server {

// Loads the tables on the first call, once even when threads race, and reads them afterwards; an
// unknown month code gives false before any table is looked up.
bool IsDayOfTables(const std::string& monthCode, const std::string& date) {
    static const ProfileTables tables = [] {
        ProfileTables loaded;
        LoadProfiles(loaded, BuiltinProfileTexts());
        return loaded;
    }();
    const std::optional<Month> month = MonthOfCode(monthCode);
    return month && RowOfDate(SolarTable(tables, *month), date).has_value();
}

}  // namespace powermix::server
