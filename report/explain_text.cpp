// Sentences of an explained hour, built from the string table.
#include "explain_text.h"

#include <cmath>

#include "day_run.h"
#include "numbers.h"
#include "string_table.h"

namespace powermix {

namespace {

constexpr int HourHeading = 750;
constexpr int BeforeShortage = 751;
constexpr int BeforeSurplus = 752;
constexpr int BeforeBalanced = 753;
constexpr int AfterShortage = 754;
constexpr int AfterSurplus = 755;
constexpr int AfterBalanced = 756;
constexpr int StoredAtEnd = 757;
constexpr int PlantLine = 758;
constexpr int FirstReason = 760;  ///< 760..773 in the order of Reason
constexpr int ListPlace = 774;
constexpr int ShortageListName = 17;
constexpr int SurplusListName = 18;

// An imbalance below this (GW) reads as none: it is what the list walk leaves as settled.
constexpr double Settled = 0.0001;

// Three decimals; what rounds to zero is shown as 0 without a sign.
std::string Gw(double value) {
    return FormatFixed(std::fabs(value) < 0.0005 ? 0.0 : value, 0, 3);
}

std::string SignedGw(double value) {
    return (value >= 0.0005 ? "+" : "") + Gw(value);
}

std::string Imbalance(double x, int shortage, int surplus, int balanced,
                      const StringTable& strings) {
    if (x >= Settled) {
        return FillIn(strings.LangString(shortage), {Gw(x)});
    }
    if (x <= -Settled) {
        return FillIn(strings.LangString(surplus), {Gw(-x)});
    }
    return strings.LangString(balanced);
}

std::string ReasonText(const PlantHour& plant, const StringTable& strings) {
    std::string text = strings.LangString(FirstReason + static_cast<int>(plant.reason));
    if (plant.list != RegulationList::None) {
        const int listName = plant.list == RegulationList::Up ? ShortageListName : SurplusListName;
        text += ", " + FillIn(strings.LangString(ListPlace),
                              {std::to_string(plant.place), strings.LangString(listName)});
    }
    return text;
}

}  // namespace

std::string FillIn(std::string pattern, const std::vector<std::string>& arguments) {
    for (std::size_t i = arguments.size(); i-- > 0;) {
        // From the last down, so "%1" never eats the start of "%10".
        const std::string mark = "%" + std::to_string(i + 1);
        for (std::size_t at = pattern.find(mark); at != std::string::npos;
             at = pattern.find(mark, at + arguments[i].size())) {
            pattern.replace(at, mark.size(), arguments[i]);
        }
    }
    return pattern;
}

std::vector<ExplainLine> ExplainHour(const HourExplain& hour, const StringTable& strings) {
    std::vector<ExplainLine> lines;
    const std::string from = ClockText(60 * hour.hour).substr(1);
    const std::string to = ClockText(60 * (hour.hour + 1)).substr(1);
    lines.push_back({-1, FillIn(strings.LangString(HourHeading),
                                {from, to, Gw(hour.demand), FormatFixed(hour.windSpeed, 0, 1),
                                 FormatFixed(100 * hour.sunshine, 0, 0)})});
    lines.push_back({-1, Imbalance(hour.imbalanceBefore, BeforeShortage, BeforeSurplus,
                                   BeforeBalanced, strings)});
    for (int k = 0; k < KindCount; ++k) {
        const PlantHour& plant = hour.plants[k];
        lines.push_back({k, FillIn(strings.LangString(PlantLine),
                                   {strings.LocalKindName(k), Gw(plant.output),
                                    SignedGw(plant.change), ReasonText(plant, strings)})});
    }
    lines.push_back(
        {-1, Imbalance(hour.imbalanceAfter, AfterShortage, AfterSurplus, AfterBalanced, strings)});
    lines.push_back({-1, FillIn(strings.LangString(StoredAtEnd), {Gw(hour.storedEnergy)})});
    return lines;
}

}  // namespace powermix
