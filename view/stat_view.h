// The statistics dialog's boxes: the day's totals, each kind's energy and share of the demand,
// and how far the installed capacities were used.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "state.h"

namespace powermix::view {

/// The statistics dialog's box numbers (the box `Edit<n>`).
inline constexpr int FirstEnergyBox = 6;  ///< Coal; the kinds follow in plant order
inline constexpr int FirstShareBox = 14;  ///< Coal's share of the demand
inline constexpr int FirstLoadBox = 24;   ///< Coal's load factor
inline constexpr int TotalLoadBox = 23;
inline constexpr int ExportShareBox = 21;
inline constexpr int DeviationShareBox = 22;
inline constexpr int Co2PerEnergyBox = 4;
inline constexpr int UnitCostBox = 5;

/// The text of each box that changes, by box number; a box not listed keeps what it showed.
using StatBoxes = std::map<int, std::string>;

/// The boxes of the moment; nothing before the first hour of a day (every box keeps its text).
std::optional<StatBoxes> StatView(const SimState& state);

}  // namespace powermix::view
