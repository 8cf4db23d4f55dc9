// An hour's explanation, and the day's summary, in plain sentences of the chosen language.
#pragma once

#include <string>
#include <vector>

#include "explain.h"

namespace powermix {

class StringTable;

/// One line of an explanation; `plant` is the kind it speaks of (for its colour), else −1.
struct ExplainLine {
    int plant = -1;
    std::string text;
};

/// The hour: a heading with the time, demand and weather, the imbalance before regulation,
/// one line per kind with units (its output, change and cause; the storage plant's in words of
/// what it did), one line for the kinds without units, the imbalance left and the store.
std::vector<ExplainLine> ExplainHour(const HourExplain& hour, const StringTable& strings);

/// The line said for an hour the day has not reached yet.
std::string NotReachedText(int hour, const StringTable& strings);

/// "hh:00" of the start of hour h (24 for the end of the day).
std::string HourClock(int hour);
/// A power or energy with three decimals, never "-0.000".
std::string Gw(double value);

/// "%1", "%2", … of `pattern` replaced by the arguments in turn.
std::string FillIn(std::string pattern, const std::vector<std::string>& arguments);

}  // namespace powermix
