// The contestant's results file (".nrg"): 468 little-endian 8-byte reals, 3744 bytes, no header.
//
// Order: SimMinute; for each plant in kind order its index, NoOfUnits, ActPower, ActCapacity;
// PriorityUp slots 0..9; PriorityDown slots 0..9; 11 upper and 11 lower chart-row flags
// (1.0 checked, 0.0 not or no such row); RunTotals slots 0..12; HourlyPlantOutput row by row.
#pragma once

#include <string>
#include <string_view>

#include "saved_day.h"

namespace powermix {

constexpr int ResultsFileValues = 468;
constexpr int ResultsFileSize = ResultsFileValues * 8;

/// The 3744 bytes of a captured day. Throws std::invalid_argument unless the day holds
/// seven plant groups.
std::string ResultsFileBytes(const SavedDay& day);

/// Writes the results file through a temporary file renamed over `path`. Throws SaveError.
void WriteResultsFile(const std::string& path, const SavedDay& day);

/// Reads the 3744 bytes back: fractions of the integers cut off, a chart row checked when its
/// value is exactly 1. Throws LoadError (Refused) naming the problem when the size is not
/// 3744 bytes, an integer is no finite 32-bit value, a real is not finite, or an index names
/// no plant.
SavedDay ParseResultsFile(std::string_view bytes, const std::string& path);

/// ParseResultsFile of the file's bytes; a file of another size is refused from its size
/// before it is read. LoadError (CannotOpen) when it cannot be read.
SavedDay ReadResultsFile(const std::string& path);

}  // namespace powermix
