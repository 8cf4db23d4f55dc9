// Printing a day for people (a table) and for programs (JSON, CSV).
#include "day_view.h"

#include "day_figure.h"
#include "figures.h"
#include "numbers.h"
#include "shown_figures.h"
#include "shown_number.h"

namespace powermix::view {

namespace {

// A missing figure is written as null, so its key stays in the object.
nlohmann::ordered_json OptionalNumber(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// Only full hours count: minute 150 gives 2. The cap keeps loops over the result inside the hourly
// table.
int HoursDone(const SimState& state) {
    return std::min(state.SimMinute / 60, HoursPerDay);
}

constexpr int SeriesRows[] = {0, 1, 2, 3, 4, 5, 6, HourlyStorage, HourlyDemand, HourlyProduction};

// Each heading belongs to the entry at the same position in SeriesRows. Adding, removing or moving
// a series means changing both arrays alike, or the columns carry the wrong names.
const char* const SeriesHeadings[] = {"Coal",  "Gas",     "Nuclear", "Wind",   "Solar",
                                      "Hydro", "Reserve", "Storage", "Demand", "Production"};

}  // namespace

// The ordered JSON type keeps keys in the order they are assigned, so moving a line here changes
// the printed output.
nlohmann::ordered_json DayJson(const SimState& state) {
    nlohmann::ordered_json day;
    day["SimMinute"] = state.SimMinute;
    day["DayIndex"] = state.DayIndex;
    day["month"] = MonthCode(state.DayMonth);
    day["date"] = IsoDate(state.TodaySolar.Date);
    day["weekday"] = state.TodaySolar.Weekday;
    day["RunTotals"] = state.RunTotals;
    day["HourlyPlantOutput"] = state.HourlyPlantOutput;
    nlohmann::ordered_json plants = nlohmann::ordered_json::array();
    for (const Plant& p : state.Plants) {
        plants.push_back({{"name", p.name},
                          {"NoOfUnits", p.NoOfUnits},
                          {"ActPower", p.ActPower},
                          {"ActCapacity", p.ActCapacity},
                          {"AutoControl", p.AutoControl}});
    }
    day["plants"] = plants;
    const auto name = [](DayFigure figure) { return std::string(NamesOf(figure).json); };
    // nlohmann reads a list of pairs that each start with a string as an object, not an array. The
    // keys come from NamesOf as strings for that reason, and the values are derived from
    // RunTotals, as in WriteDayTable.
    day["figures"] = {
        {name(DayFigure::Co2), OptionalNumber(Co2PerEnergyOf(state.RunTotals))},
        {name(DayFigure::Cost), OptionalNumber(UnitCostOf(state.RunTotals))},
        {name(DayFigure::Deviation), OptionalNumber(RelativeDeviationOf(state.RunTotals))}};
    return day;
}

// Writes three blocks: a heading line, one row for each completed hour, then the totals and
// derived figures. Hours not yet completed are left out, so a day that has not reached minute 60
// shows the column heads without rows.
void WriteDayTable(std::ostream& out, const SimState& state) {
    const auto& t = state.RunTotals;
    out << "Day " << IsoDate(state.TodaySolar.Date) << " (row " << state.DayIndex << ", "
        << (state.DayMonth == Month::January ? "January" : "August") << "), " << HoursDone(state)
        << " hours simulated; outputs in MW\n\n";
    out << "hour";
    for (const char* heading : SeriesHeadings) {
        // Right-aligns each heading to the 11 columns its values are printed in: "Coal" gets 7
        // spaces, "Production" 1. A heading longer than 11 characters would make the unsigned
        // subtraction wrap to a huge count, so longer names need a wider column here and in the
        // value loop.
        out << std::string(11 - std::string_view(heading).size(), ' ') << heading;
    }
    out << '\n';
    // The table's headings are English: so is the word in place of a figure that is not finite.
    const std::string word = NoFigureWord(1);
    for (int h = 0; h < HoursDone(state); ++h) {
        out << FormatInt(h, 4);
        for (int row : SeriesRows) {
            out << powermix::ShownFigure(state.HourlyPlantOutput[row][h], 11, 1, word);
        }
        out << '\n';
    }
    // A figure that has no value prints as "-", while one that exists but is not finite prints as
    // the word. Width 0 adds no padding, unlike the totals, which are aligned to 14 columns.
    auto figure = [&word](const std::optional<double>& v, int decimals) {
        return v ? powermix::ShownFigure(*v, 0, decimals, word) : std::string("-");
    };
    auto total = [&word](double value) { return powermix::ShownFigure(value, 14, 1, word); };
    // The day's three figures under the names the window and the page give them.
    out << "\nProduction         " << total(t[Production]) << " MWh\n"
        << "Demand             " << total(t[Demand]) << " MWh\n"
        << "Export/import      " << total(t[ExportImport]) << " MWh\n"
        << "CO2                " << total(t[CO2]) << " t\n"
        << "Investment cost    " << total(t[InvestmentCost]) << " k$\n"
        << "Running cost       " << total(t[RunningCost]) << " k$\n"
        << "Deviation          " << total(t[Deviation]) << " MWh\n"
        << "CO2 production     " << figure(Co2PerEnergyOf(state.RunTotals), 3) << " t/GWh\n"
        << "Electricity price  " << figure(UnitCostOf(state.RunTotals), 3) << " $/MWh\n"
        << "Relative deviation " << figure(RelativeDeviationOf(state.RunTotals), 1) << " %\n";
}

}  // namespace powermix::view
