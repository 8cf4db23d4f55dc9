// The day search: the demand row of a file against every day of both months.
#include "day_search.h"

#include "numbers.h"

namespace powermix::jury {

namespace {

bool SameDemand(const DayProfile& profile, double avDemand,
                const std::array<double, HoursPerDay>& demandRow, int hours, bool fifteenDigits) {
    for (int h = 0; h < hours; ++h) {
        // The same product DispatchHour books, so a results file matches to the last bit.
        double expected = avDemand * profile.Hourly[h];
        if (fifteenDigits) {
            expected = RoundToFifteenDigits(expected);
        }
        if (expected != demandRow[h]) {
            return false;
        }
    }
    return true;
}

}  // namespace

FoundDay DayOfRow(const ProfileTables& tables, Month month, int row) {
    return {month, row, SolarTable(tables, month)[row].Date};
}

std::vector<FoundDay> MatchingDays(const ProfileTables& tables, double avDemand,
                                   const std::array<double, HoursPerDay>& demandRow, int hours,
                                   bool fifteenDigits) {
    std::vector<FoundDay> found;
    for (Month month : {Month::January, Month::August}) {
        const ProfileTable& demand = DemandTable(tables, month);
        for (int row = 0; row < ProfileDays; ++row) {
            if (SameDemand(demand[row], avDemand, demandRow, hours, fifteenDigits)) {
                found.push_back(DayOfRow(tables, month, row));
            }
        }
    }
    return found;
}

}  // namespace powermix::jury
