// The texts of the page's panels and dialogs, from the same view layer as the desktop windows.
#include "page_views.h"

#include "numbers.h"
#include "plant_view.h"
#include "regulation.h"
#include "season_view.h"
#include "stat_view.h"
#include "summary_view.h"
#include "text_keys.h"

namespace powermix::web {

namespace {

using nlohmann::json;
// Number of the text for Weekday 0; the others follow in order, so a Weekday of 2 reads text 62.
constexpr int WeekdayTexts = 60;

// Turns a 0x00BBGGRR colour into the #rrggbb form a canvas or style sheet takes, by swapping the
// outer bytes: 0x00FF8000 becomes "#0080ff".
std::string Colour(std::uint32_t bgr) {
    static const char* digits = "0123456789abcdef";
    const std::uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    std::string text = "#";
    // Starting at the top four of 24 bits gives six digits every time, so leading zeros are kept.
    for (int shift = 20; shift >= 0; shift -= 4) {
        text += digits[(rgb >> shift) & 0xF];
    }
    return text;
}

// The colour goes out twice: as text for styling, and as the raw number in the byte order that
// ChartRequest.colours expects. kind_index must be a valid position in localNames.
json PlantView(const WebDay& day, const Plant& p) {
    const UpDownRange range = UpDownRangeOf(day.state(), p);
    const OutputControls controls = ControlsOf(p);
    const view::PlantPanelFigures shown = view::PlantPanelView(p);
    return {{"name", p.name},
            {"localName", day.localNames()[std::size_t(p.kind_index)]},
            {"caption", day.Text(PanelCaptionText(p.kind_index))},
            {"units", shown.units},
            {"pmax", shown.maxPower},
            {"output", shown.output},
            {"colour", Colour(p.KindColour)},
            {"colourBgr", p.KindColour},
            {"typed", controls.typed},
            {"upDown", controls.upDown},
            {"lowest", range.lowest},
            {"highest", range.highest},
            {"position", range.position},
            {"flexible", p.flexibility > 0}};
}

json SummaryView(const SimState& s) {
    const view::SummaryFigures shown = view::SummaryView(s);
    json bars = json::array();
    // Only the kinds before StorageIndex get a capacity bar, and a bar's position in the array is
    // its kind index. Storage is told through its own frame, fill and text below.
    for (int k = 0; k < StorageIndex; ++k) {
        const view::BarPlace& bar = shown.capacityBars[std::size_t(k)];
        bars.push_back({{"left", bar.left},
                        {"width", bar.width},
                        {"colour", Colour(s.Plants[std::size_t(k)].KindColour)}});
    }
    return {{"bars", bars},
            {"Edit2", shown.installedCapacity},
            {"storageFrame", shown.storageFrame},
            {"storageFill", shown.storageFill},
            {"Edit6", shown.storageFillText},
            {"Edit3", shown.storageCapacity},
            {"Edit1", shown.co2PerEnergy},
            {"Edit4", shown.unitCost},
            {"Edit7", shown.deviation},
            {"Edit22", shown.relativeDeviation}};
}

}  // namespace

// Plants are listed in the order of s.Plants, so the page can use a position in the list as the
// kind that PlantDialogView takes. Date and weekday both come from the solar profile of the day.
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

// kind indexes Plants without a range check, so the caller must pass an existing kind. Whether the
// dialog can be edited depends on timerRunning alone, which the page supplies; the session's own
// run flags are not consulted.
json PlantDialogView(const WebDay& day, int kind, bool timerRunning) {
    const Plant& p = day.state().Plants[std::size_t(kind)];
    const view::PlantDataFigures shown = view::PlantDataView(p);
    return {{"Edit2", shown.name},
            {"Edit3", shown.maxPower},
            {"Edit15", shown.minPower},
            {"Edit4", shown.flexibility},
            {"Edit5", shown.investmentCost},
            {"Edit6", shown.runningCost},
            {"Edit7", shown.co2},
            {"Edit8", shown.maxReserve},
            {"Edit9", shown.units},
            {"Edit10", shown.output},
            {"Edit11", shown.hourCo2},
            {"Edit12", shown.hourCost},
            {"Edit13", shown.stored},
            {"CheckBox1", p.AutoControl},
            {"enabled", !timerRunning},
            {"hint", day.Text(SMaximalValue) + shown.maxUnits},
            {"colour", Colour(p.KindColour)}};
}

// While view::StatView has no figures the answer is an empty object rather than null, so the page
// can go through its keys either way. Box 5 arrives under "Edit5".
json StatView(const WebDay& day) {
    json v = json::object();
    if (const std::optional<view::StatBoxes> boxes = view::StatView(day.state())) {
        for (const auto& [box, text] : *boxes) {
            v["Edit" + std::to_string(box)] = text;
        }
    }
    return v;
}

// Month 0 is January and any other number August. Rows keep the order of the table, and each is a
// pair of date and weekday text.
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

// Runs the whole season with the given lists, then describes it as table, summary and bars. The
// statistics and the histogram name days by their index in the days vector, so that vector must
// stay unchanged until the view is built.
json SeasonView(const WebDay& day, const std::vector<int>& up, const std::vector<int>& down,
                int months) {
    StartSettings settings;
    settings.up = PriorityOf(up);
    settings.down = PriorityOf(down);
    // The two comparisons decode months: 0 gives January only, 1 August only, and 2 passes both
    // tests and gives both.
    const std::vector<SeasonDay> days =
        RunSeason(day.state(), day.tables(), settings, SeasonMonths(months != 1, months != 0));
    const SeasonStatistics statistics = StatisticsOf(days);
    // A negative index stands for no day and becomes null. The return type is spelled out because
    // the null and the object could not otherwise be deduced as one type.
    const auto dayOf = [&days](int index) -> json {
        if (index < 0) {
            return nullptr;
        }
        const SeasonDay& d = days[std::size_t(index)];
        return {{"text", view::SeasonDayLine(d)},
                {"month", d.month == Month::January ? 0 : 1},
                {"row", d.row}};
    };
    json bars = json::array();
    // A bin without days still gets its bar, with an empty list, so the labels stay complete.
    for (const view::SeasonBin& bin : view::DeviationHistogram(days)) {
        json listed = json::array();
        for (int index : bin.days) {
            listed.push_back(dayOf(index));
        }
        bars.push_back({{"label", bin.label}, {"days", listed}});
    }
    // Each figure's best and worst day, which the table's last two columns name.
    json extremes = json::array();
    for (const FigureSpread& spread : statistics.figures) {
        // The order within a pair is fixed, best first and worst second, and the pairs follow the
        // order of statistics.figures.
        extremes.push_back({dayOf(spread.best), dayOf(spread.worst)});
    }
    return {{"table", view::SeasonTableOf(days, statistics, day.strings())},
            {"summary", view::SeasonSummaryLine(days, statistics, day.strings())},
            {"heading", view::SeasonDayHeading(day.strings())},
            {"extremes", extremes},
            {"bars", bars}};
}

// Sends the texts in one object keyed by number as text, such as "60", so the page need not call
// for each. Numbers without an entry are left out, so a lookup must expect a missing key. Texts
// numbered 1000 or higher are not covered by the loop.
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
