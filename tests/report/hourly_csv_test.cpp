// The hourly table as CSV: header in the chosen language, one row per hour run, totals.
#include <gtest/gtest.h>

#include <sstream>

#include "hourly_csv.h"
#include "string_table.h"

namespace powermix {
namespace {

SimState TwoHours() {
    SimState state;
    ResetState(state);
    state.AvDemand = 6000;
    state.SimMinute = 120;
    state.TodaySolar.Date = {2010, 8, 11};
    Plant& storage = state.Plants[StorageIndex];
    storage.NoOfUnits = 4;
    storage.max_reserve = 6;  // 24 GWh
    auto& rows = state.HourlyPlantOutput;
    const double hour0[] = {1500, 0, 4000, 6.5, 0, 600, -1615.25};
    for (int k = 0; k < KindCount; ++k) {
        rows[k][0] = hour0[k];
        rows[k][1] = 10 * k;
    }
    rows[HourlyDemand] = {4485, 4258};
    rows[HourlyProduction] = {4491.25, 210};
    rows[HourlyStorage] = {3000, 6000.0 / 24 * 0.5};  // 12 and 0.5 GWh stored
    rows[HourlyStorage][2] = 999;                     // an hour not run is left out
    for (int slot = 0; slot < HourlyRows; ++slot) {
        state.RunTotals[slot] = 100 + slot;
    }
    return state;
}

std::string Csv(const SimState& state, int language) {
    StringTable strings;
    strings.Load(BuiltinTables().at(std::size_t(language)).text);
    std::ostringstream out;
    WriteHourlyCsv(out, state, strings);
    return out.str();
}

TEST(HourlyCsvTest, RowsPerHourThenTotalsWithTheHeaderOfTheLanguage) {
    const SimState state = TwoHours();
    const std::string rows =
        "2010-08-11,0,4485,1500,0,4000,6.5,0,600,-1615.25,12000,4491.25,6.25\n"
        "2010-08-11,1,4258,0,10,20,30,40,50,60,500,210,4048\n";
    EXPECT_EQ(Csv(state, 1),
              "Date,Hour,Demand (MW),Coal (MW),Gas (MW),Nuclear (MW),Wind (MW),Solar (MW),"
              "Hydro (MW),Storage (MW),Stored energy (MWh),Production (MW),Deviation (MW)\n" +
                  rows + "2010-08-11,Total,108,100,101,102,103,104,105,106,,107,112\n");
    EXPECT_EQ(Csv(state, 0),
              "Dátum,Óra,Terhelés (MW),Szén (MW),Gáz (MW),Atom (MW),Szél (MW),Nap (MW),"
              "Víz (MW),Tározós (MW),Tárolt energia (MWh),Termelés (MW),Eltérés (MW)\n" +
                  rows + "2010-08-11,Összesen,108,100,101,102,103,104,105,106,,107,112\n");
}

TEST(HourlyCsvTest, StoredEnergyUndoesTheChartScaling) {
    SimState state = TwoHours();
    EXPECT_DOUBLE_EQ(*StoredEnergyAt(state, 0), 12);
    state.Plants[StorageIndex].NoOfUnits = 0;  // the chart row is then AvDemand × store
    state.HourlyPlantOutput[HourlyStorage][0] = 6000 * 1.5;
    EXPECT_DOUBLE_EQ(*StoredEnergyAt(state, 0), 1.5);
    state.AvDemand = 0;
    EXPECT_FALSE(StoredEnergyAt(state, 0).has_value());
}

TEST(HourlyCsvTest, NoHourRunGivesTheHeaderAndTotalsOnly) {
    SimState state = TwoHours();
    state.SimMinute = 0;
    std::istringstream lines(Csv(state, 1));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_NE(line.substr(0, 13), "2010-08-11,0,");
    }
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace powermix
