// One simulated hour of the electricity system.
#include "dispatch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "day_profiles.h"
#include "regulation.h"

namespace powermix {

namespace {

HourInputs HourInputsOf(const SimState& state, const ProfileTables& tables, int h,
                        const DayProfile& solarDay, const DayProfile& demandDay) {
    HourInputs hour;
    hour.demand = state.AvDemand * demandDay.Hourly[h];
    hour.demandGw = hour.demand / 1000;
    hour.windSpeed = tables.WindTable[state.DayIndex].Hourly[h];
    hour.windFactor = WindPowerFactor(hour.windSpeed);
    hour.sunshine = solarDay.Hourly[h];
    return hour;
}

// With `record`, each plant the walk reaches gets its place and what its step did.
bool WalkList(SimState& state, const PlantRoles& roles, const PriorityList& list, double& x,
              HourExplain* record) {
    for (int j = 0; j < PrioritySlotsUsed; ++j) {
        int k = list[j];
        if (k < 0 || k >= KindCount || state.Plants[k].NoOfUnits <= 0) {
            continue;
        }
        RegulateOutcome* outcome = nullptr;
        if (record != nullptr) {
            outcome = &record->plants[k].outcome;
            record->plants[k].place = j + 1;
        }
        double rest = Regulate(state, state.Plants[k], roles[k], x, outcome);
        if (std::fabs(rest) < SettlingThreshold) {
            x = 0;
            return true;
        }
        x = rest;
    }
    return false;
}

// Books the hour's output of every plant. The sums are kept in locals while the plants are
// added in their order, the same additions as into the totals, but without a store and a
// load between two of them.
void BookPlants(SimState& state, const UnitsInputs& units) {
    auto& t = state.RunTotals;
    double production = t[Production];
    double co2 = t[CO2];
    double investment = t[InvestmentCost];
    double running = t[RunningCost];
    for (int k = 0; k < KindCount; ++k) {
        const Plant& p = state.Plants[k];
        const double output = 1000 * p.ActPower;
        t[k] += output;
        production += output;
        co2 += output * p.co2_prod;
        investment += units.investmentPerHour[k];
        // Adding a zero leaves the sum as it is (it is never −0): a plant without output
        // spares the division.
        if (output != 0) {
            running += output * p.running_cost / 24;
        }
    }
    t[Production] = production;
    t[CO2] = co2;
    t[InvestmentCost] = investment;
    t[RunningCost] = running;
}

// The 1-based slot of kind k in the list, also beyond the places used; 0 when not in it.
int SlotOf(const PriorityList& list, int k) {
    const auto at = std::find(list.begin(), list.end(), k);
    return at == list.end() ? 0 : static_cast<int>(at - list.begin()) + 1;
}

bool InFirstPlaces(const PriorityList& list, int k) {
    const int slot = SlotOf(list, k);
    return slot > 0 && slot <= PrioritySlotsUsed;
}

// No sunshine in hour h, nor in any hour before it or in any hour after it.
bool Night(const DayProfile& solarDay, int h) {
    const auto sunny = [](double s) { return s > 0; };
    const auto hour = solarDay.Hourly.begin() + h;
    return !sunny(*hour) && (std::none_of(solarDay.Hourly.begin(), hour, sunny) ||
                             std::none_of(hour + 1, solarDay.Hourly.end(), sunny));
}

Reason LimitReason(RegulateOutcome outcome, double x) {
    switch (outcome) {
        case RegulateOutcome::Pmax:
            return Reason::UpperLimit;
        case RegulateOutcome::Ramp:
            return Reason::RampLimit;
        case RegulateOutcome::StoreEmpty:
            return Reason::StoreEmpty;
        case RegulateOutcome::Pmin:
            return Reason::LowerLimit;
        case RegulateOutcome::StoreFull:
            return Reason::StoreFull;
        case RegulateOutcome::Free:
        case RegulateOutcome::Skipped:
            break;
    }
    return x > 0 ? Reason::Raised : Reason::Lowered;
}

// Why a plant that regulation did not move ended the hour where it did.
Reason UnregulatedReason(const SimState& state, const PlantRoles& roles, const HourExplain& explain,
                         int k, double x) {
    const Plant& p = state.Plants[k];
    if (p.NoOfUnits <= 0) {
        return Reason::NoUnits;
    }
    if (roles[k] == PlantRole::Wind || roles[k] == PlantRole::Solar) {
        return Reason::Weather;
    }
    if (explain.setByHand[k] && k != StorageIndex) {
        return Reason::ByHand;
    }
    if (p.flexibility == 0) {
        return Reason::NoFlexibility;
    }
    if (!p.AutoControl) {
        return Reason::AutoOff;
    }
    if (x == 0) {
        return Reason::NotNeeded;
    }
    return InFirstPlaces(x > 0 ? state.PriorityUp : state.PriorityDown, k) ? Reason::NotNeeded
                                                                           : Reason::NotListed;
}

// Fills the plants of the record once the hour's outputs stand. `x` is the imbalance that
// was handed to the lists; each plant's output in the record is still the one regulation
// left, its place and outcome those of the walk.
void RecordPlants(const SimState& state, const PlantRoles& roles, HourExplain& explain, double x) {
    for (int k = 0; k < KindCount; ++k) {
        const Plant& p = state.Plants[k];
        PlantHour& out = explain.plants[k];
        const double regulated = out.output;
        const int place = out.place;
        out.output = p.ActPower;
        // The storage plant starts every hour idle, whatever it did the hour before.
        out.change = p.ActPower - (k == StorageIndex ? 0.0 : p.HourStartPower);
        out.highest = p.Pmax();
        out.lowest = p.Pmin();
        out.role = roles[k];
        out.slot = x == 0 ? 0 : SlotOf(x > 0 ? state.PriorityUp : state.PriorityDown, k);
        out.list = RegulationList::None;
        out.place = 0;
        const bool moved = place > 0 && out.outcome != RegulateOutcome::Skipped;
        if (!moved) {
            out.reason = UnregulatedReason(state, roles, explain, k, x);
            continue;
        }
        out.list = x > 0 ? RegulationList::Up : RegulationList::Down;
        out.place = place;
        out.reason = LimitReason(out.outcome, x);
        // The second production pass may still cut the storage plant back to its store.
        if (p.ActPower < regulated) {
            out.reason = Reason::StoreEmpty;
        } else if (p.ActPower > regulated) {
            out.reason = Reason::StoreFull;
        }
    }
}

// ComputeProduction with the hour's roles, sunshine and wind power factor found once. The
// first pass of an hour only sums: the second writes the rows and shows the outputs (an
// observer is still told of each change).
enum class Pass { First, Second };
double Produce(SimState& state, const PlantRoles& roles, int h, double sunshine, double windFactor,
               Pass pass = Pass::Second) {
    const bool observed = static_cast<bool>(state.OnShowPower);
    double sum = 0;
    for (int k = 0; k < KindCount; ++k) {
        Plant& p = state.Plants[k];
        if (roles[k] == PlantRole::Wind) {
            p.ActPower = p.NoOfUnits * p.max_power * windFactor;
        } else if (roles[k] == PlantRole::Solar) {
            p.ActPower = p.NoOfUnits * p.max_power * sunshine;
        } else if (roles[k] == PlantRole::Storage) {
            // The store cannot deliver more in an hour than it holds, nor take in more than fits.
            if (p.ActPower > p.ActCapacity) {
                p.ActPower = p.ActCapacity;
            }
            if (p.ActPower < 0 && p.ActCapacity - p.ActPower > p.NoOfUnits * p.max_reserve) {
                p.ActPower = p.ActCapacity - p.NoOfUnits * p.max_reserve;
            }
        }
        sum += p.ActPower;
        if (pass == Pass::Second) {
            state.HourlyPlantOutput[k][h] = 1000 * p.ActPower;
        }
        if (pass == Pass::Second || observed) {
            ShowPower(state, p);
        }
    }
    if (pass == Pass::Second) {
        state.HourlyPlantOutput[HourlyProduction][h] = 1000 * sum;
    }
    return sum;
}

}  // namespace

PlantRoles RolesOf(const SimState& state) {
    PlantRoles roles;
    for (int k = 0; k < KindCount; ++k) {
        roles[k] = RoleOf(state.Plants[k]);
    }
    return roles;
}

double ComputeProduction(SimState& state, int h, const DayProfile& solarDay, double v) {
    return Produce(state, RolesOf(state), h, solarDay.Hourly[h], WindPowerFactor(v));
}

DayInputs DayInputsOf(const SimState& state, const ProfileTables& tables,
                      const DayProfile& solarDay, const DayProfile& demandDay) {
    DayInputs day;
    day.roles = RolesOf(state);
    for (int h = 0; h < HoursPerDay; ++h) {
        day.hours[h] = HourInputsOf(state, tables, h, solarDay, demandDay);
    }
    return day;
}

UnitsInputs UnitsInputsOf(const SimState& state) {
    UnitsInputs inputs;
    for (int k = 0; k < KindCount; ++k) {
        inputs.units[k] = state.Plants[k].NoOfUnits;
        inputs.investmentPerHour[k] = state.Plants[k].InvestmentPerHour();
    }
    const Plant& storage = state.Plants[StorageIndex];
    const double capacity = storage.NoOfUnits * storage.max_reserve;
    inputs.storageRowScale = capacity != 0 ? state.AvDemand / capacity : state.AvDemand;
    return inputs;
}

void DispatchHour(SimState& state, const ProfileTables& tables, int h, const DayProfile& solarDay,
                  const DayProfile& demandDay, HourExplain* explain) {
    DayInputs day;
    day.roles = RolesOf(state);
    day.hours[h] = HourInputsOf(state, tables, h, solarDay, demandDay);
    DispatchHour(state, day, UnitsInputsOf(state), h, solarDay, explain);
}

void DispatchHour(SimState& state, const DayInputs& day, const UnitsInputs& units, int h,
                  const DayProfile& solarDay, HourExplain* explain) {
    Plant& storage = state.Plants[StorageIndex];
    storage.ActPower = 0;  // the storage plant starts every hour idle
    const HourInputs& hour = day.hours[h];
    const double v = hour.windSpeed;
    const double windFactor = hour.windFactor;
    const PlantRoles& roles = day.roles;
    double production = Produce(state, roles, h, hour.sunshine, windFactor, Pass::First);
    const double demand = hour.demand;  // MW
    state.HourlyPlantOutput[HourlyDemand][h] = demand;
    const double imbalanceBefore = hour.demandGw - production;
    double imbalance = imbalanceBefore;
    if (explain != nullptr) {
        for (int k = 0; k < KindCount; ++k) {
            PlantHour& plant = explain->plants[k];
            plant.place = 0;
            plant.outcome = RegulateOutcome::Skipped;
            plant.start = state.Plants[k].ActPower;
        }
        explain->storedBefore = storage.ActCapacity;
    }
    if (imbalance > 0) {
        WalkList(state, roles, state.PriorityUp, imbalance, explain);
    } else if (imbalance < 0) {
        WalkList(state, roles, state.PriorityDown, imbalance, explain);
    }
    if (explain != nullptr) {
        for (int k = 0; k < KindCount; ++k) {
            explain->plants[k].output = state.Plants[k].ActPower;  // as regulation left it
        }
    }
    production = Produce(state, roles, h, hour.sunshine, windFactor);

    // The second pass showed every output already; only an observer is told again.
    if (state.OnShowPower) {
        for (Plant& plant : state.Plants) {
            ShowPower(state, plant);
        }
    }
    BookPlants(state, units);
    auto& t = state.RunTotals;
    t[Demand] += demand;
    t[ExportImport] = t[Production] - t[Demand];
    t[Deviation] += std::fabs(demand - 1000 * production);
    state.HourlyPlantOutput[HourlyProduction][h] = 1000 * production;

    double p = storage.ActPower;
    if (p > 0) {
        p = p / StorageEfficiency;
    } else if (p < 0) {
        p = p * StorageEfficiency;
    }
    storage.ActCapacity = storage.ActCapacity - p;

    state.HourlyPlantOutput[HourlyStorage][h] = units.storageRowScale * storage.ActCapacity;

    if (explain != nullptr) {
        explain->hour = h;
        explain->demand = hour.demandGw;
        explain->windSpeed = v;
        explain->sunshine = hour.sunshine;
        explain->imbalanceBefore = imbalanceBefore;
        explain->imbalanceAfter = hour.demandGw - production;
        explain->storedEnergy = storage.ActCapacity;
        explain->storeCapacity = storage.NoOfUnits * storage.max_reserve;
        explain->night = Night(solarDay, h);
        RecordPlants(state, roles, *explain, imbalanceBefore);
    }
}

}  // namespace powermix
