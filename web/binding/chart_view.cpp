// Chart geometry: the scale chosen as the desktop chart chooses it, then every point of the
// curves through chart_math.
#include "chart_view.h"

#include "chart_math.h"

namespace powermix::web {

namespace {

using nlohmann::json;

// Rows without a check mark of their own, whether negative or past the end of checkedRows, count
// as unchecked, so a short list of marks hides series instead of reading out of bounds.
bool RowChecked(const ChartRequest& r, int row) {
    return row >= 0 && row < int(r.checkedRows.size()) && r.checkedRows[std::size_t(row)];
}

// Series past chart::MaxSeries are ignored. Lines, Columns and CheckedDataRows take their number
// of series from here, so the scale and the drawing cover the same ones.
int Count(const ChartRequest& r) {
    return std::min(int(r.dataRows.size()), chart::MaxSeries);
}

// Gathers the rows the automatic scale is measured on, paired with their check marks as the
// drawing code pairs them. The stacked list runs opposite to the series: with three series, k = 0
// tests mark 2 and takes dataRows[0]. In lines mode mark and data share the index, so k = 0 takes
// dataRows[2]. Changing this pairing means changing Columns or Lines too.
std::vector<int> CheckedDataRows(const ChartRequest& r) {
    const int count = Count(r);
    std::vector<int> rows;
    for (int k = 0; k < count; ++k) {
        const int row = count - 1 - k;
        if (RowChecked(r, row)) {
            rows.push_back(r.stacked ? r.dataRows[std::size_t(k)] : r.dataRows[std::size_t(row)]);
        }
    }
    return rows;
}

json Lines(const SimState& s, const ChartRequest& r, double yScale) {
    const int count = Count(r);
    // The hour in progress is included: at minute 150 the points run from hour 0 to 2. The cap
    // keeps the index inside the day once SimMinute / 60 reaches HoursPerDay.
    const int last = std::min(s.SimMinute / 60, HoursPerDay - 1);
    json lines = json::array();
    for (int k = 0; k < count; ++k) {
        const int row = count - 1 - k;
        const int dataRow = r.dataRows[std::size_t(row)];
        // A skipped series leaves no empty entry, so the array can be shorter than the series
        // list. The row test also comes before dataRow is used as an index.
        if (!RowChecked(r, row) || !chart::IsHourlyRow(dataRow)) {
            continue;
        }
        json points = json::array();
        for (int hour = 0; hour <= last; ++hour) {
            points.push_back(
                {chart::CurveX(hour),
                 chart::LineY(s.HourlyPlantOutput[std::size_t(dataRow)][hour], yScale)});
        }
        lines.push_back(
            {{"colour", k < int(r.colours.size()) ? r.colours[std::size_t(k)] : 0xFFFFFFu},
             {"points", points}});
    }
    return lines;
}

// Column by column, the pile of the checked kinds: levels[k] is the top of series k.
json Columns(const SimState& s, const ChartRequest& r, double yScale) {
    const int count = Count(r);
    const int last = s.SimMinute / 60;
    std::vector<bool> drawn(static_cast<std::size_t>(count));
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(count), 0xFFFFFF);
    for (int k = 0; k < count; ++k) {
        const int plant = r.dataRows[std::size_t(k)];
        // The range test protects the lookups in s.Plants and HourlyPlantOutput. A series that
        // fails it stays in the pile with no height, so levels keeps one entry per series.
        drawn[std::size_t(k)] = RowChecked(r, count - 1 - k) && plant >= 0 && plant < KindCount;
        if (drawn[std::size_t(k)]) {
            colours[std::size_t(k)] = s.Plants[std::size_t(plant)].KindColour;
        }
    }
    std::vector<chart::StackPoint> previous(static_cast<std::size_t>(count));
    std::vector<chart::StackPoint> current(static_cast<std::size_t>(count));
    json columns = json::array();
    for (int hour = 0; hour < HoursPerDay; ++hour) {
        int level = 0;
        for (int k = 0; k < count; ++k) {
            if (drawn[std::size_t(k)]) {
                // Heights are whole pixels added up from series 0: heights 10 and 5 around an
                // unchecked middle series give levels 10, 10 and 15.
                level += chart::StackedHeight(
                    s.HourlyPlantOutput[std::size_t(r.dataRows[std::size_t(k)])][hour], yScale);
            }
            current[std::size_t(k)] = {chart::CurveX(hour), level, colours[std::size_t(k)]};
            // Hour 0 has no predecessor, so it becomes its own; the strict comparison of x below
            // then yields no columns until hour 1.
            if (hour == 0) {
                previous[std::size_t(k)] = current[std::size_t(k)];
            }
        }
        if (count > 0 && hour <= last && previous[0].x < current[0].x) {
            // Both ends are included, so the x of an inner hour is sent twice, closing one span
            // and opening the next.
            for (int x = previous[0].x; x <= current[0].x; ++x) {
                json levels = json::array();
                for (int k = 0; k < count; ++k) {
                    levels.push_back(chart::TruncPixel(
                        chart::Interpolate(previous[std::size_t(k)], current[std::size_t(k)], x)));
                }
                columns.push_back({x, levels});
            }
        }
        previous = current;
    }
    return {{"colours", colours}, {"columns", columns}};
}

}  // namespace

json ChartView(const SimState& s, const ChartRequest& r) {
    double m = r.requestedScale;
    if (r.autoScale) {
        const std::vector<int> rows = CheckedDataRows(r);
        m = r.stacked ? chart::StackedMaximum(s.HourlyPlantOutput, rows)
                      : chart::LinesMaximum(s.HourlyPlantOutput, rows);
    }
    // A requested scale passes through ScaleAbove just as a measured maximum does, so the scale in
    // the answer may differ from requestedScale.
    const int scale = chart::ScaleAbove(m);
    const double yScale = chart::ValueYScale(scale);
    const double xScale = chart::AxisXScale();
    json hourX = json::array();
    json curveX = json::array();
    for (int hour = 0; hour < HoursPerDay; ++hour) {
        hourX.push_back(chart::AxisHourX(hour, xScale));
        curveX.push_back(chart::CurveX(hour));
    }
    json view = {{"scale", scale},
                 {"scaleLabel", chart::ScaleLabel(scale)},
                 {"axisTop", chart::AxisTopY(scale, yScale)},
                 {"hourX", hourX},
                 {"curveX", curveX},
                 {"listHeight", chart::SeriesListHeight(Count(r))},
                 {"frameHeight", chart::ListFrameHeight(Count(r))}};
    if (r.stacked) {
        view["stack"] = Columns(s, r, yScale);
    } else {
        view["lines"] = Lines(s, r, yScale);
    }
    return view;
}

// The result is meant for requestedScale with autoScale off, where ChartView turns it into a scale
// again; it is not itself the scale to draw with.
int SteppedRequest(int scale, bool up) {
    return chart::RequestForStep(chart::StepScale(scale, up));
}

}  // namespace powermix::web
