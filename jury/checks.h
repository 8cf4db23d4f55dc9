// The checks that a saved day could have come out of the simulator.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "booked_totals.h"
#include "record.h"
#include "saved_day.h"
#include "string_table.h"

namespace powermix::jury {

/// How closely a value derived again must meet the stored one: the stored value may differ by
/// `relative` × its size or by `absolute`, whichever is larger. A results file holds every
/// double as it was; the other formats hold decimal texts.
struct Tolerance {
    double relative = 0;
    double absolute = 0;
};
Tolerance ToleranceOf(Format format);

/// A loaded file as the checks see it.
struct CheckInput {
    const SimState& state;  ///< configured plants holding the file's units; AvDemand
    const SavedDay& file;   ///< what the loader read
    Format format;
    const HourlySeries& hourly;  ///< the file's rows; a text file's demand row from its day
    int clock = 0;               ///< SimMinute
    std::optional<FoundDay> day;
    const ProfileTables& tables;
    const StringTable& strings;
};

/// Every failed check as a problem naming the hour and the kind where it has one; empty when
/// the file could have come out of the simulator (with changes by hand).
std::vector<Problem> RunChecks(const CheckInput& in);

}  // namespace powermix::jury
