// What the jury learns about one saved file: the day found, the figures, the verdict.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "day_profiles.h"
#include "state.h"

namespace powermix::jury {

enum class Format { Results, Jury, Text };
enum class Verdict { Replayed, Consistent, Inconsistent, Unreadable };

/// The day of the profile tables a file was run on.
struct FoundDay {
    Month month = Month::August;
    int row = 0;  ///< 0..309
    CalendarDate date;
    bool operator==(const FoundDay&) const = default;
};

struct Record {
    std::string path;
    std::string id;  ///< the file's base name up to its first "."
    Format format = Format::Results;
    bool complete = false;  ///< the clock stands at 1440
    std::optional<FoundDay> day;
    std::array<int, KindCount> units{};
    double installedGw = 0;
    std::optional<double> co2PerEnergy;       ///< t/GWh
    std::optional<double> unitCost;           ///< $/MWh
    std::optional<double> relativeDeviation;  ///< %
    std::optional<double> exportImport;       ///< MWh
    Verdict verdict = Verdict::Unreadable;
    std::vector<std::string> problems;
    std::optional<int> rank;  ///< 1 = best; nothing for a file that is not ranked

    /// The hourly rows as loaded (the demand row from the day for a results text file), for
    /// the report's charts; `hours` of them were simulated.
    HourlySeries hourly{};
    int hours = 0;
};

/// "results", "jury", "text".
const char* FormatName(Format format);
/// "replayed", "consistent", "inconsistent", "unreadable".
const char* VerdictName(Verdict verdict);
/// "jan" or "aug".
const char* MonthName(Month month);

}  // namespace powermix::jury
