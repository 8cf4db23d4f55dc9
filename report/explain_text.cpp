// Sentences of an explained hour, built from the string table.
#include "explain_text.h"

#include "day_profiles.h"
#include "day_run.h"
#include "numbers.h"
#include "report_texts.h"
#include "shown_figures.h"
#include "string_table.h"

namespace powermix {

namespace {

constexpr int ShortageListName = 17;
constexpr int SurplusListName = 18;

std::string SignedGw(double value) {
    const std::string shown = Gw(value);
    return (value > 0 && shown != Gw(0) ? "+" : "") + shown;
}

// The profiles give the sunshine to 0.001, so one decimal of a per cent shows it whole: a
// faint sun that still moves the panels never reads as 0 %.
std::string Percent(double fraction) {
    return FormatShortest(AsShown(100 * fraction, 1));
}

// An imbalance that shows as 0.000 GW reads as none, as the day's summary counts it.
std::string Imbalance(double x, int shortage, int surplus, int balanced,
                      const StringTable& strings) {
    if (!ShowsAsNonZero(x)) {
        return strings.LangString(balanced);
    }
    return x > 0 ? FillIn(strings.LangString(shortage), {Gw(x)})
                 : FillIn(strings.LangString(surplus), {Gw(-x)});
}

std::string ListName(double imbalance, const StringTable& strings) {
    return strings.LangString(imbalance > 0 ? ShortageListName : SurplusListName);
}

std::string WindCause(double speed, const StringTable& strings) {
    const std::string shown = FormatShortest(speed);
    const double factor = WindPowerFactor(speed);
    if (speed > CutOutSpeed) {
        return FillIn(strings.LangString(SExplainWindAboveCutOut),
                      {shown, FormatShortest(CutOutSpeed)});
    }
    if (speed < CutInSpeed) {
        return FillIn(strings.LangString(SExplainWindBelowCutIn),
                      {shown, FormatShortest(CutInSpeed)});
    }
    if (factor >= 1) {
        return FillIn(strings.LangString(SExplainWindFull),
                      {shown, FormatShortest(RatedSpeed), FormatShortest(CutOutSpeed)});
    }
    return FillIn(strings.LangString(SExplainWindPartial),
                  {shown, FormatShown(100 * factor, 0, 1), FormatShortest(RatedSpeed)});
}

std::string SolarCause(const HourExplain& hour, const StringTable& strings) {
    if (hour.sunshine > 0) {
        return FillIn(strings.LangString(SExplainSolarSome), {Percent(hour.sunshine)});
    }
    return strings.LangString(hour.night ? SExplainSolarNight : SExplainSolarNone);
}

// The store takes in at most the room it has left in an hour, and keeps 0.9 of what is pumped:
// after such an hour it is still short of full. "Full" is said only of a store with no room.
std::string StoreFullCause(const HourExplain& hour, const StringTable& strings) {
    const double room = hour.storeCapacity - hour.storedBefore;
    if (!ShowsAsNonZero(room)) {
        return FillIn(strings.LangString(SExplainStoreWasFull),
                      {Gw(hour.storedBefore), Gw(hour.storeCapacity)});
    }
    return FillIn(strings.LangString(SExplainStoreRoomLeft),
                  {Gw(room), Gw(hour.storedBefore), Gw(hour.storeCapacity)});
}

// The physical cause where there is one worth a figure, else the reason's own words.
std::string Cause(const HourExplain& hour, int k, const StringTable& strings) {
    const PlantHour& plant = hour.plants[k];
    switch (plant.reason) {
        case Reason::Weather:
            return plant.role == PlantRole::Wind ? WindCause(hour.windSpeed, strings)
                                                 : SolarCause(hour, strings);
        case Reason::StoreEmpty:
            return FillIn(strings.LangString(SExplainStoreRanOut), {Gw(hour.storedBefore)});
        case Reason::StoreFull:
            return StoreFullCause(hour, strings);
        case Reason::RampLimit:
            return FillIn(strings.LangString(SExplainRampReached),
                          {Gw(plant.output - plant.start)});
        case Reason::UpperLimit:
            return FillIn(strings.LangString(SExplainHighestReached), {Gw(plant.output)});
        case Reason::LowerLimit:
            // The storage plant's lowest output is its pumping power.
            if (k == StorageIndex) {
                return strings.LangString(SExplainPumpingFullPower);
            }
            return FillIn(strings.LangString(SExplainLowestReached), {Gw(plant.output)});
        case Reason::NotListed:
            if (plant.slot == 0) {
                return FillIn(strings.LangString(SExplainNotInList),
                              {ListName(hour.imbalanceBefore, strings)});
            }
            return FillIn(strings.LangString(SExplainBeyondPlaces),
                          {std::to_string(plant.slot), ListName(hour.imbalanceBefore, strings)});
        default:
            return strings.LangString(SExplainFirstReason + static_cast<int>(plant.reason));
    }
}

std::string PlaceText(const PlantHour& plant, const StringTable& strings) {
    const int listName = plant.list == RegulationList::Up ? ShortageListName : SurplusListName;
    return FillIn(strings.LangString(SExplainListPlace),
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
    std::string did = strings.LangString(SExplainStoreIdle);
    // The loss both ways is what the storage plant teaches: it gives 0.9 of what leaves the
    // store and keeps 0.9 of what is pumped.
    if (Gw(plant.output) != Gw(0) && plant.output > 0) {
        did = FillIn(strings.LangString(SExplainStoreGaveTaking),
                     {Gw(plant.output), Gw(plant.output / StorageEfficiency)});
    } else if (Gw(plant.output) != Gw(0)) {
        did = FillIn(strings.LangString(SExplainStorePumpedKeeping),
                     {Gw(-plant.output), Gw(-plant.output * StorageEfficiency)});
    }
    const bool plain = plant.reason == Reason::Raised || plant.reason == Reason::Lowered;
    const std::string why = plain ? PlaceText(plant, strings) : ReasonText(hour, k, strings);
    return FillIn(strings.LangString(SExplainStorageLine), {strings.LocalKindName(k), did, why});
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
    lines.push_back({-1, FillIn(strings.LangString(SExplainHourHeading),
                                {HourClock(hour.hour), HourClock(hour.hour + 1), Gw(hour.demand),
                                 FormatShortest(hour.windSpeed), Percent(hour.sunshine)})});
    lines.push_back({-1, Imbalance(hour.imbalanceBefore, SExplainBeforeShortage,
                                   SExplainBeforeSurplus, SExplainBeforeBalanced, strings)});
    std::string withoutUnits;
    for (int k = 0; k < KindCount; ++k) {
        const PlantHour& plant = hour.plants[k];
        if (plant.reason == Reason::NoUnits) {
            withoutUnits += (withoutUnits.empty() ? "" : ", ") + strings.LocalKindName(k);
        } else if (k == StorageIndex) {
            lines.push_back({k, StorageText(hour, k, strings)});
        } else {
            lines.push_back({k, FillIn(strings.LangString(SExplainPlantLine),
                                       {strings.LocalKindName(k), Gw(plant.output),
                                        SignedGw(plant.change), ReasonText(hour, k, strings)})});
        }
    }
    if (!withoutUnits.empty()) {
        lines.push_back({-1, FillIn(strings.LangString(SExplainNoUnitsLine), {withoutUnits})});
    }
    lines.push_back({-1, Imbalance(hour.imbalanceAfter, SExplainAfterShortage, SExplainAfterSurplus,
                                   SExplainAfterBalanced, strings)});
    lines.push_back({-1, FillIn(strings.LangString(SExplainStoredAtEnd), {Gw(hour.storedEnergy)})});
    return lines;
}

std::string NotReachedText(int hour, const StringTable& strings) {
    return FillIn(strings.LangString(SExplainNotReached), {HourClock(hour), HourClock(hour + 1)});
}

}  // namespace powermix
