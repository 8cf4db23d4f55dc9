// Running a set-up on every day of the months, and the spread of the figures.
#include "season.h"

#include <algorithm>
#include <cmath>

#include "figures.h"
#include "shown_figures.h"

namespace powermix {

namespace {

// The set-up as Start finds it before a new day: no day under way, nothing shown elsewhere.
SimState SeasonBase(const SimState& setup) {
    SimState base = setup;
    base.OnShowPower = nullptr;
    base.RunStarted = false;
    base.RunPaused = false;
    base.SimMinute = 0;
    return base;
}

bool EarlierDate(const SeasonDay& a, const SeasonDay& b) {
    const auto date = [](const SeasonDay& d) {
        return std::array{d.date.year, d.date.month, d.date.day};
    };
    return date(a) < date(b);
}

FigureSpread SpreadOf(const std::vector<SeasonDay>& days, SeasonFigure figure) {
    FigureSpread spread;
    std::vector<double> values;
    long double sum = 0;
    double bestShown = 0;
    double worstShown = 0;
    for (int i = 0; i < static_cast<int>(days.size()); ++i) {
        const std::optional<double> value = FigureOf(days[i], figure);
        if (!value) {
            continue;
        }
        values.push_back(*value);
        sum += *value;
        // Days are told apart by what they show; among equals the earliest date stands.
        const double shown = AsShown(*value, DecimalsOf(figure));
        if (spread.best < 0 || shown < bestShown ||
            (shown == bestShown && EarlierDate(days[i], days[spread.best]))) {
            spread.best = i;
            bestShown = shown;
        }
        if (spread.worst < 0 || shown > worstShown ||
            (shown == worstShown && EarlierDate(days[i], days[spread.worst]))) {
            spread.worst = i;
            worstShown = shown;
        }
    }
    if (values.empty()) {
        return spread;
    }
    std::sort(values.begin(), values.end());
    spread.days = static_cast<int>(values.size());
    spread.minimum = values.front();
    spread.lowerQuartile = QuantileOf(values, 0.25);
    spread.median = QuantileOf(values, 0.5);
    spread.upperQuartile = QuantileOf(values, 0.75);
    spread.maximum = values.back();
    spread.mean = static_cast<double>(sum / static_cast<long double>(values.size()));
    return spread;
}

}  // namespace

std::vector<Month> SeasonMonths(bool january, bool august) {
    std::vector<Month> months;
    if (august) {
        months.push_back(Month::August);
    }
    if (january) {
        months.push_back(Month::January);
    }
    return months;
}

std::vector<SeasonDay> RunSeason(const SimState& setup, const ProfileTables& tables,
                                 const StartSettings& settings, const std::vector<Month>& months) {
    const SimState base = SeasonBase(setup);
    SimState state = base;
    std::mt19937 random(0);  // never drawn from: every day is given
    DayRun run(state, tables, random);
    StartSettings start = settings;
    start.randomDay = false;
    std::vector<SeasonDay> days;
    days.reserve(months.size() * ProfileDays);
    for (Month month : months) {
        start.month = month;
        for (int row = 0; row < ProfileDays; ++row) {
            // Besides what Start sets again, a day changes only the plants' outputs, stores and
            // shown outputs: those come back, not the whole state.
            RestorePlantOutputs(state, base);
            state.RunStarted = false;
            state.RunPaused = false;
            state.SimMinute = 0;
            state.DayIndex = row;
            run.Start(start);
            for (int hour = 0; hour < HoursPerDay; ++hour) {
                run.Hour();
            }
            days.push_back({month, row, SolarTable(tables, month)[row].Date,
                            RelativeDeviationOf(state.RunTotals), Co2PerEnergyOf(state.RunTotals),
                            UnitCostOf(state.RunTotals)});
        }
    }
    return days;
}

void TakeSeasonSetUp(SimState& state, const SimState& setup) {
    state.Plants = setup.Plants;
    state.AvDemand = setup.AvDemand;
}

namespace {

std::optional<double> RawFigureOf(const SeasonDay& day, SeasonFigure figure) {
    switch (figure) {
        case SeasonFigure::Deviation:
            return day.relativeDeviation;
        case SeasonFigure::Co2:
            return day.co2PerEnergy;
        case SeasonFigure::Cost:
            break;
    }
    return day.unitCost;
}

}  // namespace

std::optional<double> FigureOf(const SeasonDay& day, SeasonFigure figure) {
    // An extreme set-up can overflow a day's figure to infinity or leave it undefined: such a
    // value is no figure, and the spread of the days is taken without it.
    const std::optional<double> value = RawFigureOf(day, figure);
    return value && IsFigure(*value) ? value : std::nullopt;
}

std::optional<double> ShownFigureOf(const SeasonDay& day, SeasonFigure figure) {
    const std::optional<double> value = FigureOf(day, figure);
    if (!value) {
        return std::nullopt;
    }
    return AsShown(*value, DecimalsOf(figure));
}

double QuantileOf(const std::vector<double>& sorted, double q) {
    const double position = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return sorted[below] + fraction * (sorted[above] - sorted[below]);
}

SeasonStatistics StatisticsOf(const std::vector<SeasonDay>& days) {
    SeasonStatistics statistics;
    statistics.days = static_cast<int>(days.size());
    for (SeasonFigure figure : SeasonFigures) {
        statistics.figures[static_cast<int>(figure)] = SpreadOf(days, figure);
    }
    for (const SeasonDay& day : days) {
        const std::optional<double> shown = ShownFigureOf(day, SeasonFigure::Deviation);
        if (shown && *shown <= 1.0) {
            ++statistics.withinOnePercent;
        }
    }
    return statistics;
}

}  // namespace powermix
