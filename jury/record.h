// What the jury learns about one saved file: the day found, the figures, the verdict.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "day_profiles.h"
#include "saved_file.h"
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

/// One thing wrong with a file: a stable code and the field it concerns for programs, the
/// sentence in the chosen language for people.
struct Problem {
    std::string code;   ///< "total-mismatch", "fractional-value", … (listed in the man page)
    std::string field;  ///< "CO2", "Coal", "SimMinute", …; empty when no one field is meant
    std::string text;
    bool operator==(const Problem&) const = default;
};

struct Record {
    std::string path;
    /// The contestant's ID: the name of the contestant's folder (a whole number) holding the
    /// file, else the file's base name up to its first ".".
    std::string id;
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
    std::vector<Problem> problems;
    /// The evaluation itself failed (not enough memory, a fault of the program): the verdict
    /// and the one problem say so, and nothing about the file.
    bool internalFault = false;
    std::optional<int> rank;  ///< 1 = best; nothing for a file that is not ranked
    /// The other files that give the same ID: none of them is ranked while there are any.
    std::vector<std::string> sameId;

    /// The hourly rows as loaded (the demand row from the day for a results text file), for
    /// the report's charts; `hours` of them were simulated.
    HourlySeries hourly{};
    int hours = 0;
};

/// "results", "jury", "text".
const char* FormatName(Format format);
/// The loader's kind of file for the format the jury read a file in.
SavedFileKind SavedKindOf(Format format);
/// "replayed", "consistent", "inconsistent", "unreadable".
const char* VerdictName(Verdict verdict);

}  // namespace powermix::jury
