// The results text file (".txt"): one comma-separated number list per line, read only.
//
// Line 0 the language position; 1 the day (DayIndex, month 0 January / else August, last hour);
// 2..8 a plant each (index, NoOfUnits, ActPower, ActCapacity); 9 and 10 PriorityUp and
// PriorityDown slots 0..3; 11 upper chart rows 0..5; 12 lower chart rows 0..2; 13 RunTotals
// 0..14 (slots 11 and 13 a thousand times larger); 14..20 hourly rows 0..6, 21 the production
// row, 22 the storage row (a thousand times smaller); later lines are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saved_day.h"

namespace powermix {

/// The loader's own message boxes (fixed texts, not from the string table).
inline constexpr std::string_view NotValidDataCaption = "**** ERROR****";
inline constexpr std::string_view NotValidDataText = "Not a valid data: ";
inline constexpr std::string_view InterruptedCaption = "*** ERROR ***";
inline constexpr std::string_view InterruptedText = "Invalid data, loading interrupted";

/// What a results text file put into effect.
struct ResultsTextLoad {
    /// The lines before the interruption, or all of them.
    SavedDay day;
    /// Lines looked at, the interrupting one included (each unticks the random-day box).
    int linesRead = 0;
    /// The line (1..22) that had fewer values than it needs: the load stopped there, the
    /// earlier lines stay in effect, and nothing is redrawn or refreshed.
    std::optional<int> interruptedAt;
};

/// Every line must be a valid number list (an empty file is valid). Throws LoadError:
/// NotValidData with the first line that is not, CannotOpen when the file cannot be read.
void CheckResultsText(const std::string& path);

/// The load of the lines as the file gives them. Throws LoadError: NotValidData for a line
/// that is not a number list (nothing loaded), Refused for a value the state cannot take in a
/// line that would take effect (an index naming no plant, a priority other than −1 and 0..6,
/// a day outside 0..309, a last hour giving a clock outside 0..1440), naming the line.
ResultsTextLoad ParseResultsText(std::string_view text, const std::string& path);

/// ParseResultsText of the file; LoadError (CannotOpen) when it cannot be read.
ResultsTextLoad ReadResultsText(const std::string& path);

}  // namespace powermix
