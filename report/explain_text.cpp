// Sentences of an explained hour, built from the string table.
#include "explain_text.h"

#include "day_profiles.h"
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
constexpr int StorageLine = 1200;
constexpr int StoreGave = 1201;
constexpr int StorePumped = 1202;
constexpr int StoreIdle = 1203;
constexpr int NoUnitsLine = 1204;
constexpr int WindBelowCutIn = 1205;
constexpr int WindAboveCutOut = 1206;
constexpr int WindFull = 1207;
constexpr int WindPartial = 1208;
constexpr int SolarNight = 1209;
constexpr int SolarNone = 1210;
constexpr int SolarSome = 1211;
constexpr int StoreRanOut = 1212;
constexpr int StoreWasFull = 1213;
constexpr int RampReached = 1214;
constexpr int HighestReached = 1215;
constexpr int LowestReached = 1216;
constexpr int NotInList = 1217;
constexpr int BeyondPlaces = 1218;
constexpr int NotReached = 1236;

// An imbalance below this (GW) reads as none: it is what the list walk leaves as settled.
constexpr double Settled = 0.0001;

std::string SignedGw(double value) {
    const std::string shown = Gw(value);
    return (value > 0 && shown != Gw(0) ? "+" : "") + shown;
}

std::string Percent(double fraction) {
    return FormatShown(100 * fraction, 0, 0);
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

std::string ListName(double imbalance, const StringTable& strings) {
    return strings.LangString(imbalance > 0 ? ShortageListName : SurplusListName);
}

std::string WindCause(double speed, const StringTable& strings) {
    const std::string shown = FormatShortest(speed);
    const double factor = WindPowerFactor(speed);
    if (speed > CutOutSpeed) {
        return FillIn(strings.LangString(WindAboveCutOut), {shown, FormatShortest(CutOutSpeed)});
    }
    if (speed < CutInSpeed) {
        return FillIn(strings.LangString(WindBelowCutIn), {shown, FormatShortest(CutInSpeed)});
    }
    if (factor >= 1) {
        return FillIn(strings.LangString(WindFull),
                      {shown, FormatShortest(RatedSpeed), FormatShortest(CutOutSpeed)});
    }
    return FillIn(strings.LangString(WindPartial),
                  {shown, FormatShown(100 * factor, 0, 1), FormatShortest(RatedSpeed)});
}

std::string SolarCause(const HourExplain& hour, const StringTable& strings) {
    if (hour.sunshine > 0) {
        return FillIn(strings.LangString(SolarSome), {Percent(hour.sunshine)});
    }
    return strings.LangString(hour.night ? SolarNight : SolarNone);
}

// The physical cause where there is one worth a figure, else the reason's own words.
std::string Cause(const HourExplain& hour, int k, const StringTable& strings) {
    const PlantHour& plant = hour.plants[k];
    switch (plant.reason) {
        case Reason::Weather:
            return plant.role == PlantRole::Wind ? WindCause(hour.windSpeed, strings)
                                                 : SolarCause(hour, strings);
        case Reason::StoreEmpty:
            return FillIn(strings.LangString(StoreRanOut), {Gw(hour.storedBefore)});
        case Reason::StoreFull:
            return FillIn(strings.LangString(StoreWasFull),
                          {Gw(hour.storedBefore), Gw(hour.storeCapacity)});
        case Reason::RampLimit:
            return FillIn(strings.LangString(RampReached), {Gw(plant.output - plant.start)});
        case Reason::UpperLimit:
            return FillIn(strings.LangString(HighestReached), {Gw(plant.output)});
        case Reason::LowerLimit:
            return FillIn(strings.LangString(LowestReached), {Gw(plant.output)});
        case Reason::NotListed:
            if (plant.slot == 0) {
                return FillIn(strings.LangString(NotInList),
                              {ListName(hour.imbalanceBefore, strings)});
            }
            return FillIn(strings.LangString(BeyondPlaces),
                          {std::to_string(plant.slot), ListName(hour.imbalanceBefore, strings)});
        default:
            return strings.LangString(FirstReason + static_cast<int>(plant.reason));
    }
}

std::string PlaceText(const PlantHour& plant, const StringTable& strings) {
    const int listName = plant.list == RegulationList::Up ? ShortageListName : SurplusListName;
    return FillIn(strings.LangString(ListPlace),
                  {std::to_string(plant.place), strings.LangString(listName)});
}

std::string ReasonText(const HourExplain& hour, int k, const StringTable& strings) {
    std::string text = Cause(hour, k, strings);
    if (hour.plants[k].list != RegulationList::None) {
        text += ", " + PlaceText(hour.plants[k], strings);
    }
    return text;
}

// The storage plant starts every hour idle: what it did is said in words, and being raised
// or lowered by regulation is only its place in the list.
std::string StorageText(const HourExplain& hour, int k, const StringTable& strings) {
    const PlantHour& plant = hour.plants[k];
    std::string did = strings.LangString(StoreIdle);
    if (Gw(plant.output) != Gw(0)) {
        did = FillIn(strings.LangString(plant.output > 0 ? StoreGave : StorePumped),
                     {Gw(std::abs(plant.output))});
    }
    const bool plain = plant.reason == Reason::Raised || plant.reason == Reason::Lowered;
    const std::string why = plain ? PlaceText(plant, strings) : ReasonText(hour, k, strings);
    return FillIn(strings.LangString(StorageLine), {strings.LocalKindName(k), did, why});
}

}  // namespace

std::string Gw(double value) {
    return FormatShown(value, 0, 3);
}

std::string HourClock(int hour) {
    return ClockText(60 * hour).substr(1);
}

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
    lines.push_back({-1, FillIn(strings.LangString(HourHeading),
                                {HourClock(hour.hour), HourClock(hour.hour + 1), Gw(hour.demand),
                                 FormatShortest(hour.windSpeed), Percent(hour.sunshine)})});
    lines.push_back({-1, Imbalance(hour.imbalanceBefore, BeforeShortage, BeforeSurplus,
                                   BeforeBalanced, strings)});
    std::string withoutUnits;
    for (int k = 0; k < KindCount; ++k) {
        const PlantHour& plant = hour.plants[k];
        if (plant.reason == Reason::NoUnits) {
            withoutUnits += (withoutUnits.empty() ? "" : ", ") + strings.LocalKindName(k);
        } else if (k == StorageIndex) {
            lines.push_back({k, StorageText(hour, k, strings)});
        } else {
            lines.push_back({k, FillIn(strings.LangString(PlantLine),
                                       {strings.LocalKindName(k), Gw(plant.output),
                                        SignedGw(plant.change), ReasonText(hour, k, strings)})});
        }
    }
    if (!withoutUnits.empty()) {
        lines.push_back({-1, FillIn(strings.LangString(NoUnitsLine), {withoutUnits})});
    }
    lines.push_back(
        {-1, Imbalance(hour.imbalanceAfter, AfterShortage, AfterSurplus, AfterBalanced, strings)});
    lines.push_back({-1, FillIn(strings.LangString(StoredAtEnd), {Gw(hour.storedEnergy)})});
    return lines;
}

std::string NotReachedText(int hour, const StringTable& strings) {
    return FillIn(strings.LangString(NotReached), {HourClock(hour), HourClock(hour + 1)});
}

}  // namespace powermix
