// The curves of a chart panel as pixel geometry for the page's canvas, from the same pixel
// maths as the desktop chart.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "state.h"

namespace powermix::web {

/// What the page's chart panel holds: its series and their check marks, and its y-scale.
struct ChartRequest {
    bool stacked = false;
    std::vector<int> dataRows;           ///< per series
    std::vector<std::uint32_t> colours;  ///< per series, 0x00BBGGRR (lines mode)
    std::vector<bool> checkedRows;       ///< per row of the series list
    bool autoScale = true;
    int requestedScale = 0;  ///< used when autoScale is off
};

/// {scale, scaleLabel, axisTop, hourX[], curveX[], listHeight, frameHeight, stack | lines}: in the
/// stacked mode one level per series and column of the curve bitmap, in the lines mode one polyline
/// per series.
nlohmann::json ChartView(const SimState& state, const ChartRequest& request);

/// The scale one step up or down the 1–2–5 series, as the request that gives it.
int SteppedRequest(int scale, bool up);

}  // namespace powermix::web
