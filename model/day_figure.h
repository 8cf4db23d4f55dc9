// The three figures of a day as every part of the program names them: the decimals they are
// shown and compared with, their field in JSON and their heads in the string tables. The
// season, the best mixes and the jury's ranking all go by this one list.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "shown_figures.h"

namespace powermix {

enum class DayFigure { Deviation, Co2, Cost };
inline constexpr std::array<DayFigure, 3> EveryDayFigure = {DayFigure::Deviation, DayFigure::Co2,
                                                            DayFigure::Cost};

struct DayFigureNames {
    int decimals;
    std::string_view json;  ///< the field of every JSON that holds the figure
    int head;               ///< string-table key of the head with its unit (season, best mixes)
    int shortHead;          ///< string-table key of the jury table's narrower head
};

constexpr DayFigureNames NamesOf(DayFigure figure) {
    constexpr std::array<DayFigureNames, 3> names = {{
        {DeviationDecimals, "relative_deviation", 806, 727},
        {Co2Decimals, "co2_per_energy", 807, 725},
        {CostDecimals, "unit_cost", 808, 726},
    }};
    return names[static_cast<std::size_t>(figure)];
}

constexpr int DecimalsOf(DayFigure figure) {
    return NamesOf(figure).decimals;
}

}  // namespace powermix
