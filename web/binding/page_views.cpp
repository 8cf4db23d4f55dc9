// The texts of the page's panels and dialogs, with the formats of the desktop windows.
#include "page_views.h"

#include <cmath>

#include "numbers.h"
#include "regulation.h"

namespace powermix::web {

namespace {

using nlohmann::json;
using Wide = long double;

constexpr int CapacityFrameWidth = 248;
constexpr int StorageTextWidth = 59;
constexpr int WeekdayTexts = 60;

std::string Colour(std::uint32_t bgr) {
    static const char* digits = "0123456789abcdef";
    const std::uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        text += digits[(rgb >> shift) & 0xF];
    }
    return text;
}

json PlantView(const WebDay& day, const Plant& p) {
    const UpDownRange range = UpDownRangeOf(day.state(), p);
    const bool weather = p.NameIs("Wind") || p.NameIs("Solar");
    return {{"name", p.name},
            {"localName", day.localNames()[std::size_t(p.kind_index)]},
            {"caption", day.Text(111 + p.kind_index)},
            {"units", FormatInt(p.NoOfUnits)},
            {"pmax", FormatShortest(p.Pmax())},
            {"output", OutputText(p)},
            {"colour", Colour(p.KindColour)},
            {"colourBgr", p.KindColour},
            {"typed", p.NameIs("Gas")},
            {"upDown", !weather},
            {"lowest", range.lowest},
            {"highest", range.highest},
            {"position", range.position},
            {"flexible", p.flexibility > 0}};
}

// The capacity bar: the running sum is rounded, so the bars together keep the true length.
json SummaryView(const SimState& s) {
    json bars = json::array();
    const double scale = CapacityFrameWidth / s.CapacityLimit;
    double sum = 0;
    int x = 0;
    for (int k = 0; k < StorageIndex; ++k) {
        const Plant& p = s.Plants[std::size_t(k)];
        const double w = scale * p.max_power * p.NoOfUnits;
        sum += w;
        bars.push_back(
            {{"left", x}, {"width", RoundHalfEven(w)}, {"colour", Colour(p.KindColour)}});
        x = int(RoundHalfEven(sum));
    }
    const Plant& storage = s.Plants[StorageIndex];
    const int n = storage.NoOfUnits;
    const double capacity = n * storage.max_reserve;
    int frame = 0;
    int fill = 0;
    std::string fillText = "0.0 %";
    if (n > 0 && capacity != 0) {
        frame = CapacityFrameWidth - StorageTextWidth;
        fill = int(std::trunc(storage.ActCapacity / capacity * frame));
        fill = std::max(fill, 0);
        fillText = FormatFixed(StorageFill(s).value_or(0), 5, 2) + " %";
    }
    const auto& t = s.RunTotals;
    auto figure = [](const std::optional<double>& v, int decimals, const char* none) {
        return v ? FormatFixed(*v, 10, decimals) : std::string(none);
    };
    std::optional<double> relative = RelativeDeviation(s);
    return {{"bars", bars},
            {"Edit2", FormatFixed(s.InstalledCapacity, 10, 3)},
            {"storageFrame", frame},
            {"storageFill", fill},
            {"Edit6", fillText},
            {"Edit3", FormatFixed(capacity, 10, 3)},
            {"Edit1", figure(Co2PerEnergy(s), 3, "0")},
            {"Edit4", figure(UnitCost(s), 3, "0")},
            {"Edit7", FormatFixed(t[Deviation], 10, 2)},
            {"Edit22", relative ? FormatFixed(*relative, 4, 1) : std::string("0.0")}};
}

std::string Amount(Wide value) {
    return FormatFixed(double(value), 10, 2);
}

std::string Percent(Wide value) {
    return FormatFixed(double(value), 4, 1);
}

}  // namespace

json MainView(const WebDay& day) {
    const SimState& s = day.state();
    json plants = json::array();
    for (const Plant& p : s.Plants) {
        plants.push_back(PlantView(day, p));
    }
    const DayProfile& shown = s.TodaySolar;
    return {{"plants", plants},
            {"summary", SummaryView(s)},
            {"clock", ClockText(s.SimMinute)},
            {"SimMinute", s.SimMinute},
            {"RunStarted", s.RunStarted},
            {"RunPaused", s.RunPaused},
            {"canContinue", day.CanContinue()},
            {"date", ShortDate(shown.Date, s.LanguageIndex)},
            {"weekday", day.Text(WeekdayTexts + shown.Weekday)},
            {"DayIndex", s.DayIndex},
            {"hourly", s.HourlyPlantOutput},
            {"id", s.ContestantId}};
}

json PlantDialogView(const WebDay& day, int kind, bool timerRunning) {
    const SimState& s = day.state();
    const Plant& p = s.Plants[std::size_t(kind)];
    auto f3 = [](double v) { return FormatFixed(v, 10, 3); };
    // The sum in brackets is a 64-bit real before it is scaled.
    const double cost = p.NoOfUnits * p.max_power * p.investment_cost + p.ActPower * p.running_cost;
    return {{"Edit2", p.name},
            {"Edit3", f3(p.max_power)},
            {"Edit15", f3(p.min_power)},
            {"Edit4", f3(p.flexibility)},
            {"Edit5", f3(p.investment_cost)},
            {"Edit6", f3(p.running_cost)},
            {"Edit7", f3(p.co2_prod)},
            {"Edit8", f3(p.max_reserve)},
            {"Edit9", FormatInt(p.NoOfUnits)},
            {"Edit10", f3(p.ActPower)},
            {"Edit11", FormatFixed(std::fabs(p.ActPower) * 1000 * p.co2_prod, 10, 2)},
            {"Edit12", FormatFixed(cost * 1000 / 24, 10, 2)},
            {"Edit13", f3(p.ActCapacity)},
            {"CheckBox1", p.AutoControl},
            {"enabled", !timerRunning},
            {"hint", day.Text(323) + FormatInt(p.maxNumber)},
            {"colour", Colour(p.KindColour)}};
}

json StatView(const WebDay& day) {
    const SimState& s = day.state();
    const double hours = HoursRun(s);
    json v = json::object();
    if (hours == 0) {
        return v;
    }
    const auto& t = s.RunTotals;
    v["Edit1"] = Amount(t[Production]);
    v["Edit2"] = Amount(t[Demand]);
    v["Edit3"] = Amount(t[ExportImport]);
    for (int k = 0; k < KindCount; ++k) {
        v["Edit" + std::to_string(6 + k)] = Amount(t[std::size_t(k)]);
    }
    v["Edit13"] = Amount(t[Deviation]);
    const double installed = s.InstalledCapacity;
    v["Edit23"] = installed != 0 ? Percent(0.1L * t[Production] / (Wide(hours) * installed)) : "0";
    for (int k = 0; k < StorageIndex; ++k) {
        const Plant& p = s.Plants[std::size_t(k)];
        const Wide capacity = Wide(p.NoOfUnits) * hours * p.max_power;
        v["Edit" + std::to_string(24 + k)] =
            p.NoOfUnits > 0 && capacity != 0 ? Percent(0.1L * t[std::size_t(k)] / capacity) : "0";
    }
    const bool produced = t[Production] != 0;
    if (t[Demand] != 0) {
        const Wide demand = t[Demand];
        v["Edit21"] = Percent(100 * Wide(t[ExportImport]) / demand);
        for (int k = 0; k < KindCount; ++k) {
            v["Edit" + std::to_string(14 + k)] = Percent(100 * Wide(t[std::size_t(k)]) / demand);
        }
        v["Edit22"] = Percent(100 * Wide(t[Deviation]) / demand);
    }
    if (produced) {
        const Wide production = t[Production];
        v["Edit4"] = Amount(1000 * Wide(t[CO2]) / production);
        v["Edit5"] = Amount((Wide(t[InvestmentCost]) + t[RunningCost]) * 1000 / production);
    } else {
        // Without production the shares read 0 whatever the demand; CO2 and cost stay.
        v["Edit21"] = "0";
        for (int k = 0; k < KindCount; ++k) {
            v["Edit" + std::to_string(14 + k)] = "0";
        }
        v["Edit22"] = "0";
    }
    return v;
}

json DateListView(const WebDay& day, int month) {
    const ProfileTable& table =
        SolarTable(day.tables(), month == 0 ? Month::January : Month::August);
    json rows = json::array();
    for (int row = 0; row < ProfileDays; ++row) {
        const DayProfile& d = table[std::size_t(row)];
        rows.push_back(
            {ShortDate(d.Date, day.state().LanguageIndex), day.Text(WeekdayTexts + d.Weekday)});
    }
    return rows;
}

json StringsView(const WebDay& day) {
    json texts = json::object();
    for (int n = 0; n < 1000; ++n) {
        std::string text = day.Text(n);
        if (text != NoEntryText) {
            texts[std::to_string(n)] = text;
        }
    }
    return texts;
}

}  // namespace powermix::web
