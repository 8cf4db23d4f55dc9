// What a plant panel shows, and the plant data dialog's figures: one kind's parameters per
// unit and its current hour.
#pragma once

#include <string>

#include "plant.h"

namespace powermix::view {

/// What a plant panel shows: its units, its most power and its output.
struct PlantPanelFigures {
    std::string units;
    std::string maxPower;  ///< GW, shortest form
    std::string output;    ///< GW, never "-0.000"
};

PlantPanelFigures PlantPanelView(const Plant& plant);

struct PlantDataFigures {
    std::string name;            ///< Edit2
    std::string maxPower;        ///< Edit3, GW per unit
    std::string minPower;        ///< Edit15
    std::string flexibility;     ///< Edit4
    std::string investmentCost;  ///< Edit5
    std::string runningCost;     ///< Edit6
    std::string co2;             ///< Edit7
    std::string maxReserve;      ///< Edit8
    std::string units;           ///< Edit9
    std::string output;          ///< Edit10, GW: the hour's energy in GWh
    std::string hourCo2;         ///< Edit11, t in the hour
    std::string hourCost;        ///< Edit12, k$ in the hour
    std::string stored;          ///< Edit13, GWh
    std::string maxUnits;        ///< the most units of the kind, for the units entry's hint
};

PlantDataFigures PlantDataView(const Plant& plant);

}  // namespace powermix::view
