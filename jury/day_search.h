// Finding the day a saved file was run on from its demand row.
#pragma once

#include <vector>

#include "record.h"

namespace powermix::jury {

/// The days whose demand (AvDemand × the day's demand profile) equals the first `hours`
/// values of `demandRow`, over both months and all 310 rows (620 candidates). With
/// `fifteenDigits` a candidate is compared as a jury file writes it (15 significant digits).
std::vector<FoundDay> MatchingDays(const ProfileTables& tables, double avDemand,
                                   const std::array<double, HoursPerDay>& demandRow, int hours,
                                   bool fifteenDigits);

/// The day of row `row` of the month's tables.
FoundDay DayOfRow(const ProfileTables& tables, Month month, int row);

}  // namespace powermix::jury
