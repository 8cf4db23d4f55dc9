// Booking a day's totals again from its hourly rows.
#include "booked_totals.h"

#include <algorithm>
#include <cmath>

namespace powermix {

// Rebuilds a day's totals by adding up its hourly rows, plant by plant within each hour.
// ExportImport is set, not added to, because it is the difference of two sums that already run
// over the hours so far. BookRunningCost takes a single slot from the result and leaves the
// state's other totals alone.
std::array<double, HourlyRows> BookedTotals(const SimState& state, const HourlySeries& hourly,
                                            int hours) {
    std::array<double, HourlyRows> t{};
    for (int h = 0; h < hours; ++h) {
        for (int k = 0; k < KindCount; ++k) {
            // Each row value is 1000 × ActPower, the very product DispatchHour books.
            const Plant& p = state.Plants[k];
            const double output = hourly[k][h];
            t[k] += output;
            t[Production] += output;
            t[CO2] += output * p.co2_prod;
            t[InvestmentCost] += p.InvestmentPerHour();
            t[RunningCost] += output * p.running_cost / 24;
        }
        t[Demand] += hourly[HourlyDemand][h];
        t[ExportImport] = t[Production] - t[Demand];
        // Absolute gaps do not cancel: hours of +5 and -5 add 10.
        t[Deviation] += std::fabs(hourly[HourlyDemand][h] - hourly[HourlyProduction][h]);
    }
    return t;
}

void BookRunningCost(SimState& state) {
    // Only whole hours count: minute 90 gives 1.
    const int hours = std::clamp(state.SimMinute / 60, 0, HoursPerDay);
    state.RunTotals[RunningCost] = BookedTotals(state, state.HourlyPlantOutput, hours)[RunningCost];
}

}  // namespace powermix
