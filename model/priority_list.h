// Entries of the two priority lists and the kind order they hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state.h"

namespace powermix {

/// The local name of a plant: its entry of `localNames` where its name stands in KindNames
/// (without regard to letter case), else the name itself.
std::string LocalKindName(const Plant& plant, const std::array<std::string, KindCount>& localNames);

/// "<local name>" + 17 blanks + "[<kind_index>]".
std::string PriorityEntry(const Plant& plant, const std::array<std::string, KindCount>& localNames);

/// All ten slots −1, then slot j := the digit after the first "[" of entry j.
PriorityList ReadPriorityOrder(const std::vector<std::string>& entries);

/// The kinds whose flexibility is above 0, in kind order: the lists' first contents.
std::vector<int> FlexibleKinds(const SimState& state);

}  // namespace powermix
