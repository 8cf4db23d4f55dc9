// The hourly table as CSV.
#include "hourly_csv.h"

#include <cmath>
#include <string>

#include "numbers.h"
#include "string_table.h"

namespace powermix {

namespace {

constexpr int HeaderDate = 779;
constexpr int HeaderHour = 780;
constexpr int HeaderDemand = 781;
constexpr int HeaderKind = 782;  ///< "%1 (MW)" around the kind's local name (101..107)
constexpr int HeaderStored = 783;
constexpr int HeaderProduction = 784;
constexpr int HeaderDeviation = 785;
constexpr int TotalLabel = 786;

// A field is quoted when it holds a separator, a quote or a line break.
std::string Field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string KindHeader(const StringTable& strings, int k) {
    std::string text = strings.LangString(HeaderKind);
    const std::string name = strings.LocalKindName(k);
    if (std::size_t at = text.find("%1"); at != std::string::npos) {
        text.replace(at, 2, name);
    }
    return text;
}

void WriteHeader(std::ostream& out, const StringTable& strings) {
    out << Field(strings.LangString(HeaderDate)) << ',' << Field(strings.LangString(HeaderHour))
        << ',' << Field(strings.LangString(HeaderDemand));
    for (int k = 0; k < KindCount; ++k) {
        out << ',' << Field(KindHeader(strings, k));
    }
    out << ',' << Field(strings.LangString(HeaderStored)) << ','
        << Field(strings.LangString(HeaderProduction)) << ','
        << Field(strings.LangString(HeaderDeviation)) << '\n';
}

}  // namespace

std::optional<double> StoredEnergyAt(const SimState& state, int h) {
    if (state.AvDemand == 0) {
        return std::nullopt;
    }
    const Plant& storage = state.Plants[StorageIndex];
    const double capacity = storage.NoOfUnits * storage.max_reserve;
    const double row = state.HourlyPlantOutput[HourlyStorage][h];
    // The chart row is the store scaled to AvDemand at full; undo the scaling.
    return capacity != 0 ? row * capacity / state.AvDemand : row / state.AvDemand;
}

void WriteHourlyCsv(std::ostream& out, const SimState& state, const StringTable& strings) {
    WriteHeader(out, strings);
    const std::string date = IsoDate(state.TodaySolar.Date);
    const auto& rows = state.HourlyPlantOutput;
    const int hours = std::min(state.SimMinute / 60, HoursPerDay);
    for (int h = 0; h < hours; ++h) {
        out << date << ',' << h << ',' << FormatShortest(rows[HourlyDemand][h]);
        for (int k = 0; k < KindCount; ++k) {
            out << ',' << FormatShortest(rows[k][h]);
        }
        const std::optional<double> stored = StoredEnergyAt(state, h);
        out << ',' << (stored ? FormatShortest(1000 * *stored) : std::string()) << ','
            << FormatShortest(rows[HourlyProduction][h]) << ','
            << FormatShortest(std::fabs(rows[HourlyDemand][h] - rows[HourlyProduction][h])) << '\n';
    }
    const auto& t = state.RunTotals;
    out << date << ',' << Field(strings.LangString(TotalLabel)) << ',' << FormatShortest(t[Demand]);
    for (int k = 0; k < KindCount; ++k) {
        out << ',' << FormatShortest(t[k]);
    }
    out << ",," << FormatShortest(t[Production]) << ',' << FormatShortest(t[Deviation]) << '\n';
}

}  // namespace powermix
