// Chart panels set up as the main window sets them up (the seven kinds stacked above;
// production, demand and storage as lines below), and a made-up day to draw.
#pragma once

#include <QStringList>
#include <array>
#include <cmath>
#include <cstdint>

#include "chart_panel.h"
#include "plant.h"
#include "state.h"

namespace powermix::testing_charts {

/// The kinds in list order, bottom layer first.
constexpr std::array<int, KindCount> UpperOrder = {Nuclear, Coal, Hydro, Wind, Solar, Gas, Reserve};

inline void GiveKindColours(SimState& state) {
    for (int i = 0; i < KindCount; ++i) {
        state.Plants[i].kind_index = i;
        state.Plants[i].KindColour = KindColours[i];
    }
}

inline void SetUpUpperChart(TSpPlot& plot) {
    plot.Stacked = true;
    QStringList names;
    QStringList units;
    std::array<std::uint32_t, TSpPlot::ColourSlots> colours{};
    for (int i = 0; i < KindCount; ++i) {
        names << QString::fromUtf8(KindNames[UpperOrder[i]].data(),
                                   KindNames[UpperOrder[i]].size());
        units << "MW";
        colours[i] = KindColours[UpperOrder[i]];
    }
    plot.SetSeries(KindCount, names, colours, units);
    for (int i = 0; i < KindCount; ++i) {
        plot.DataRows[i] = UpperOrder[i];
    }
}

inline void SetUpLowerChart(TSpPlot& plot) {
    plot.Stacked = false;
    std::array<std::uint32_t, TSpPlot::ColourSlots> colours{0xFF00FF, 0x00FFFF, 0xFFFFFF};
    plot.SetSeries(3, {"Production", "Demand", "Storage"}, colours, {"MW", "MW", "MW"});
    plot.DataRows[0] = HourlyStorage;
    plot.DataRows[1] = HourlyDemand;
    plot.DataRows[2] = HourlyProduction;
}

/// A winter-like working day in MW: steady nuclear and coal, sun at noon, gas at the
/// evening peak, the store charging at noon and giving back in the evening.
inline void FillSyntheticDay(SimState& state) {
    auto& out = state.HourlyPlantOutput;
    for (int h = 0; h < HoursPerDay; ++h) {
        const double daylight = std::max(0.0, std::sin((h - 6) * 3.14159265 / 12));
        const double evening = std::exp(-(h - 18) * (h - 18) / 8.0);
        out[Nuclear][h] = 1900;
        out[Coal][h] = 1100 + 300 * evening;
        out[Hydro][h] = 350;
        out[Wind][h] = 400 + 250 * std::sin(h / 4.0);
        out[Solar][h] = 1200 * daylight;
        out[Gas][h] = 200 + 900 * evening;
        out[Reserve][h] = 600 * evening - 500 * daylight;
        double production = 0;
        for (int k = 0; k < KindCount; ++k) {
            production += out[k][h];
        }
        out[HourlyProduction][h] = production;
        out[HourlyDemand][h] = production - 150 + 100 * std::cos(h / 3.0);
        out[HourlyStorage][h] = 2000 + 1500 * std::sin((h - 3) / 4.0);
    }
    state.SimMinute = MinutesPerDay;
}

}  // namespace powermix::testing_charts
