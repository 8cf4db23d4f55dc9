// Sentences of the day's summary, built from the string table.
#include "day_summary_text.h"

#include <cmath>

#include "report_texts.h"
#include "string_table.h"

namespace powermix {

namespace {

// Turns a day's hour records into the lines of the hour panel. PanelText condenses the records
// with SummariseDay, passes the result to ExplainSummary and adds the lines of the chosen hour.
// ExplainSummary stops early when no hour has run or none was missed; otherwise the helpers above
// it each build one sentence by filling patterns from the string table. Nothing is kept between
// calls.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ", ") + item;
    }
    return text;
}

// Neighbouring hours missed the same way, as one item with their energy summed.
std::string MissedRuns(const std::vector<MissedHour>& missed, const StringTable& strings) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < missed.size();) {
        const bool short_ = missed[i].imbalance > 0;
        double energy = 0;
        // The entry at i always meets the condition, so a run holds at least one hour and the
        // outer loop advances. A run breaks where the direction flips or an hour is skipped: hours
        // 7 and 8 short by 0.2 and 0.3 give one item from 7 to 9 with 0.500, while a shortage in
        // hour 10 starts another.
        std::size_t end = i;
        while (end < missed.size() && (missed[end].imbalance > 0) == short_ &&
               missed[end].hour == missed[i].hour + static_cast<int>(end - i)) {
            energy += std::fabs(missed[end].imbalance);  // GW for one hour: GWh
            ++end;
        }
        items.push_back(
            FillIn(strings.LangString(short_ ? SSummaryRunMissing : SSummaryRunTooMuch),
                   {HourClock(missed[i].hour), HourClock(missed[end - 1].hour + 1), Gw(energy)}));
        i = end;
    }
    return FillIn(strings.LangString(SSummaryMissedHours), {Joined(items)});
}

std::string Hours(int count, const StringTable& strings) {
    return count == 1 ? strings.LangString(SSummaryOneHour)
                      : FillIn(strings.LangString(SSummarySomeHours), {std::to_string(count)});
}

// Counts hours per cause, not causes per hour: one hour can raise several counters, so the counts
// may add up to more than the hours missed.
std::string HeldBackText(const std::vector<MissedHour>& missed, const StringTable& strings) {
    int noCapacity = 0;
    int storeEmpty = 0;
    int nothingToLower = 0;
    int storeFull = 0;
    std::array<int, KindCount> ramp{};
    std::array<int, KindCount> unlisted{};
    std::array<int, KindCount> manual{};
    for (const MissedHour& hour : missed) {
        const bool short_ = hour.imbalance > 0;
        noCapacity += short_ && hour.noRoomLeft;
        nothingToLower += !short_ && hour.noRoomLeft;
        storeEmpty += hour.storeEmpty;
        storeFull += hour.storeFull;
        for (int k = 0; k < KindCount; ++k) {
            ramp[k] += hour.rampLimited[k];
            unlisted[k] += hour.unlisted[k];
            manual[k] += hour.manual[k];
        }
    }
    std::vector<std::string> items;
    // Causes that held back no hour are left out. The hour count goes in last, so it fills %2
    // after a kind's name but %1 where there is none.
    const auto add = [&](int count, int text, std::vector<std::string> front) {
        if (count > 0) {
            front.push_back(Hours(count, strings));
            items.push_back(FillIn(strings.LangString(text), front));
        }
    };
    add(noCapacity, SSummaryNoCapacityLeft, {});
    for (int k = 0; k < KindCount; ++k) {
        add(ramp[k], SSummaryRampLimitOf, {strings.LocalKindName(k)});
    }
    for (int k = 0; k < KindCount; ++k) {
        add(unlisted[k], SSummaryNotInListOf, {strings.LocalKindName(k)});
        add(manual[k], SSummaryManualOf, {strings.LocalKindName(k)});
    }
    add(storeEmpty, SSummaryStoreEmptied, {});
    add(nothingToLower, SSummaryNothingToLower, {});
    add(storeFull, SSummaryStoreRoomLeft, {});
    return FillIn(strings.LangString(SSummaryHeldBack), {Joined(items)});
}

// A negative mainKind means no kind to name and must be caught before it is used as an index. With
// 1.2 of surplus and 0.8 of shortage the surplus sentence is chosen and shows 2.000; a tie also
// goes to surplus.
std::string OwedText(const DaySummary& summary, const StringTable& strings) {
    const int k = summary.mainKind;
    if (k < 0) {
        return strings.LangString(SSummaryOwedToNone);
    }
    const double surplus = summary.owedSurplus[k];
    const double shortage = summary.owedShortage[k];
    return FillIn(
        strings.LangString(surplus >= shortage ? SSummaryOwedSurplus : SSummaryOwedShortage),
        {Gw(surplus + shortage), Gw(summary.shortage + summary.surplus), strings.LocalKindName(k)});
}

}  // namespace

std::vector<ExplainLine> ExplainSummary(const DaySummary& summary, const StringTable& strings) {
    if (summary.hoursRun == 0) {
        return {};
    }
    std::vector<ExplainLine> lines{{-1, strings.LangString(SSummaryHeading)}};
    if (summary.missed.empty()) {
        lines.push_back({-1, strings.LangString(SSummaryAllMet)});
        return lines;
    }
    lines.push_back(
        {-1, FillIn(strings.LangString(SSummaryMissedCount),
                    {std::to_string(summary.missed.size()), std::to_string(summary.hoursRun),
                     Gw(summary.shortage), Gw(summary.surplus)})});
    lines.push_back({-1, MissedRuns(summary.missed, strings)});
    lines.push_back({-1, HeldBackText(summary.missed, strings)});
    lines.push_back({summary.mainKind, OwedText(summary, strings)});
    return lines;
}

HourPanelText PanelText(const std::vector<HourExplain>& hours, int reached, int hour,
                        const StringTable& strings) {
    HourPanelText text;
    text.summary = ExplainSummary(SummariseDay(hours), strings);
    // This test comes first, so an hour still ahead is reported as not reached rather than as
    // lacking a record.
    if (hour >= reached) {
        // The bounds are checked before indexing, and the record must carry its own index as its
        // hour; otherwise another hour's explanation would appear under this one.
        text.hour = {{-1, NotReachedText(hour, strings)}};
    } else if (hour < 0 || hour >= static_cast<int>(hours.size()) || hours[hour].hour != hour) {
        text.hour = {{-1, strings.LangString(SExplainNoRecord)}};
    } else {
        text.hour = ExplainHour(hours[hour], strings);
    }
    return text;
}

}  // namespace powermix
