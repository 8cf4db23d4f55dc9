// Every value of a simulated day written out, so that a test compares two whole states and a
// failure shows the line where they part.
#pragma once

#include <sstream>
#include <string>

#include "state.h"

namespace powermix::test {

inline std::string StateText(const SimState& s) {
    std::ostringstream out;
    // 17 significant digits tell any two different doubles apart. With the stream's usual 6, 0.1 +
    // 0.2 and 0.3 would both read 0.3 and a drift in the last bits would pass as equal.
    out.precision(17);
    for (const Plant& p : s.Plants) {
        // One line for each plant, in the order of the list. The typed text stands in quotes so
        // that an empty one or blanks at its end can be seen.
        out << "plant " << p.kind_index << ' ' << p.name << ' ' << p.NoOfUnits << ' ' << p.maxNumber
            << ' ' << p.max_power << ' ' << p.min_power << ' ' << p.flexibility << ' '
            << p.investment_cost << ' ' << p.running_cost << ' ' << p.co2_prod << ' '
            << p.max_reserve << ' ' << p.ActPower << ' ' << p.HourStartPower << ' ' << p.ActCapacity
            << ' ' << p.AutoControl << ' ' << p.KindColour << " shown " << int(p.Shown.form) << ' '
            << p.Shown.value << ' ' << p.Shown.isNumber << " '" << p.Shown.typed << "'\n";
    }
    out << "clock " << s.SimMinute << " day " << s.DayIndex << ' ' << int(s.DayMonth) << '\n';
    // The list holds pointers because a braced list of the objects themselves would copy both
    // profiles.
    for (const DayProfile* profile : {&s.TodaySolar, &s.TodayDemand}) {
        out << "profile " << profile->Weekday << ' ' << profile->Date.year << '-'
            << profile->Date.month << '-' << profile->Date.day;
        for (double v : profile->Hourly) {
            out << ' ' << v;
        }
        out << '\n';
    }
    for (const PriorityList* list : {&s.PriorityUp, &s.PriorityDown}) {
        out << "list";
        for (int kind : *list) {
            out << ' ' << kind;
        }
        out << '\n';
    }
    out << "run " << s.RunStarted << ' ' << s.RunPaused << " demand " << s.AvDemand << " installed "
        << s.InstalledCapacity << " limit " << s.CapacityLimit << '\n';
    // The rows carry no index, so their order tells them apart: the third "hourly" line is the
    // third row.
    for (const auto& row : s.HourlyPlantOutput) {
        out << "hourly";
        for (double v : row) {
            out << ' ' << v;
        }
        out << '\n';
    }
    // This line is left open here; the line break before "files" below ends it, so the two
    // statements must stay together.
    out << "totals";
    for (double v : s.RunTotals) {
        out << ' ' << v;
    }
    out << "\nfiles " << s.ProgramDir << ' ' << s.Files.BesideProgram << ' ' << s.Files.ResultsDir
        << ' ' << s.Files.PictureFile << ' ' << s.Files.SettingsFile << ' '
        << s.Files.AccessSettingsFile << "\nid " << s.ContestantId << " language "
        << s.LanguageIndex << '\n';
    return out.str();
}

}  // namespace powermix::test
