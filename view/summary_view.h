// The two summary panels: the capacity bars of the six kinds held against the limit, the
// storage plant's bar, and the figures of the day so far.
#pragma once

#include <array>
#include <string>

#include "state.h"

namespace powermix::view {

/// Widths of the panels' frames in pixels, as the window lays them out.
struct SummaryFrames {
    int capacity = 0;     ///< the capacity frame; the limit fills it
    int storageText = 0;  ///< the fill box at the storage bar's right end
};

/// The page's and the window's frames.
inline constexpr SummaryFrames WindowFrames{248, 59};

/// A bar of the capacity frame: its left end from the frame's left, and its width.
struct BarPlace {
    int left = 0;
    int width = 0;
};

struct SummaryFigures {
    std::array<BarPlace, StorageIndex> capacityBars{};  ///< the kinds but storage, in plant order
    std::string installedCapacity;                      ///< GW
    int storageFrame = 0;  ///< the storage bar's frame; 0 for a store of no capacity
    int storageFill = 0;   ///< the filled part, always within the frame (an empty bar for NaN)
    std::string storageFillText;    ///< "%5.2f %"
    std::string storageCapacity;    ///< GWh
    std::string co2PerEnergy;       ///< t/GWh, "0" before any production
    std::string unitCost;           ///< $/MWh, "0" before any production
    std::string deviation;          ///< MWh
    std::string relativeDeviation;  ///< %, "0.0" before any demand
};

SummaryFigures SummaryView(const SimState& state, SummaryFrames frames = WindowFrames);

/// The filled width of a bar of `frame` pixels that holds `share` of its whole: held within
/// the frame before the conversion (a loaded store may hold any double), NaN as empty.
int FilledWidth(double share, int frame);

}  // namespace powermix::view
