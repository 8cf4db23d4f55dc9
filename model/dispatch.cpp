// One simulated hour of the electricity system.
#include "dispatch.h"

#include <cmath>

#include "day_profiles.h"
#include "regulation.h"

namespace powermix {

namespace {

bool WalkList(SimState& state, const PriorityList& list, double& x) {
    for (int j = 0; j < PrioritySlotsUsed; ++j) {
        int k = list[j];
        if (k < 0 || k >= KindCount || state.Plants[k].NoOfUnits <= 0) {
            continue;
        }
        double rest = Regulate(state, state.Plants[k], x);
        if (std::fabs(rest) < SettlingThreshold) {
            x = 0;
            return true;
        }
        x = rest;
    }
    return false;
}

void BookPlant(SimState& state, int k, const Plant& p) {
    auto& t = state.RunTotals;
    t[k] += 1000 * p.ActPower;
    t[Production] += 1000 * p.ActPower;
    t[CO2] += 1000 * p.ActPower * p.co2_prod;
    t[InvestmentCost] += (1000.0 * p.NoOfUnits) * p.max_power * p.investment_cost / 24;
    t[RunningCost] += 1000 * p.ActPower * p.running_cost / 24;
}

}  // namespace

bool RegulateShortage(SimState& state, double& x) {
    return WalkList(state, state.PriorityUp, x);
}

bool RegulateSurplus(SimState& state, double& x) {
    return WalkList(state, state.PriorityDown, x);
}

double ComputeProduction(SimState& state, int h, const DayProfile& solarDay, double v) {
    double sum = 0;
    for (int k = 0; k < KindCount; ++k) {
        Plant& p = state.Plants[k];
        if (p.NameIs("Wind")) {
            p.ActPower = p.NoOfUnits * p.max_power * WindPowerFactor(v);
        } else if (p.NameIs("Solar")) {
            p.ActPower = p.NoOfUnits * p.max_power * solarDay.Hourly[h];
        } else if (p.NameIs("Reserve")) {
            // The store cannot deliver more in an hour than it holds, nor take in more than fits.
            if (p.ActPower > p.ActCapacity) {
                p.ActPower = p.ActCapacity;
            }
            if (p.ActPower < 0 && p.ActCapacity - p.ActPower > p.NoOfUnits * p.max_reserve) {
                p.ActPower = p.ActCapacity - p.NoOfUnits * p.max_reserve;
            }
        }
        sum += p.ActPower;
        state.HourlyPlantOutput[k][h] = 1000 * p.ActPower;
        ShowPower(state, p);
    }
    state.HourlyPlantOutput[HourlyProduction][h] = 1000 * sum;
    return sum;
}

void DispatchHour(SimState& state, const ProfileTables& tables, int h, const DayProfile& solarDay,
                  const DayProfile& demandDay) {
    Plant& storage = state.Plants[StorageIndex];
    storage.ActPower = 0;  // the storage plant starts every hour idle
    const double v = tables.WindTable[state.DayIndex].Hourly[h];
    double production = ComputeProduction(state, h, solarDay, v);
    const double d = demandDay.Hourly[h];
    state.HourlyPlantOutput[HourlyDemand][h] = state.AvDemand * d;
    double imbalance = state.AvDemand * d / 1000 - production;
    if (imbalance > 0) {
        RegulateShortage(state, imbalance);
    } else if (imbalance < 0) {
        RegulateSurplus(state, imbalance);
    }
    production = ComputeProduction(state, h, solarDay, v);

    auto& t = state.RunTotals;
    for (int k = 0; k < KindCount; ++k) {
        ShowPower(state, state.Plants[k]);
        BookPlant(state, k, state.Plants[k]);
    }
    t[Demand] += state.AvDemand * d;
    t[ExportImport] = t[Production] - t[Demand];
    t[Deviation] += std::fabs(state.AvDemand * d - 1000 * production);
    state.HourlyPlantOutput[HourlyProduction][h] = 1000 * production;

    double p = storage.ActPower;
    if (p > 0) {
        p = p / StorageEfficiency;
    } else if (p < 0) {
        p = p * StorageEfficiency;
    }
    storage.ActCapacity = storage.ActCapacity - p;

    const double capacity = storage.NoOfUnits * storage.max_reserve;
    state.HourlyPlantOutput[HourlyStorage][h] =
        capacity != 0 ? state.AvDemand / capacity * storage.ActCapacity
                      : state.AvDemand * storage.ActCapacity;
}

}  // namespace powermix
