// What the dispatch records about an hour: the imbalances, every plant's output, change and
// reason, and the list and place that regulated it; recording never changes the day.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "dispatch.h"
#include "model_data.h"
#include "model_fixture.h"
#include "priority_list.h"

namespace powermix {
namespace {

using testing::DefaultState;
using testing::FlatDay;

// Checks the record that DispatchHour fills in for an hour and the summary that SummariseDay makes
// from a day of such records. The first tests dispatch one hour on hand-set plants and compare
// each plant's output, reason, list and place. A full day is then run through DayRun with and
// without recording, to show that both give the same results and that the record agrees with the
// hourly table. The summary tests skip the dispatch and build their records by hand, so that each
// limit can be set up alone. Imbalances are positive for a shortage and negative for a surplus.
constexpr PriorityList Empty = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// Gives each test empty lists and still air, so that what it sets up itself is all that produces
// or regulates. Demand fractions are shares of 10 GW.
class ExplainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state.AvDemand = 10000;
        state.PriorityUp = Empty;
        state.PriorityDown = Empty;
        for (auto& row : tables.WindTable) {
            row.Hourly.fill(3.4);  // below the cut-in speed: no wind output
        }
    }
    // Every plant starts the hour from the output it holds now.
    HourExplain Hour(double demandFraction) {
        for (Plant& p : state.Plants) {
            // The recorded change is measured from this value, so it must be set before the
            // dispatch alters the outputs.
            p.HourStartPower = p.ActPower;
        }
        HourExplain explain;
        // The record is also an input: the dispatch reads these marks to tell a hand-set output
        // from one it left alone.
        explain.setByHand = byHand;
        DispatchHour(state, tables, 0, FlatDay(0), FlatDay(demandFraction), &explain);
        return explain;
    }

    SimState state = DefaultState();
    ProfileTables tables{};
    std::array<bool, KindCount> byHand{};
};

// One expected row of the record. The place counts from 1 along the list that regulated the plant;
// it is 0, with list None, when no list did.
struct Expected {
    int kind;
    double output;
    Reason reason;
    RegulationList list;
    int place;
};

void ExpectPlants(const HourExplain& e, std::initializer_list<Expected> rows) {
    for (const Expected& x : rows) {
        const PlantHour& p = e.plants[x.kind];
        EXPECT_NEAR(p.output, x.output, 1e-12) << KindNames[x.kind];
        // Compared through ReasonCode, so a failure prints the code of the reason instead of a
        // bare enum value.
        EXPECT_EQ(ReasonCode(p.reason), ReasonCode(x.reason)) << KindNames[x.kind];
        EXPECT_EQ(p.list, x.list) << KindNames[x.kind];
        EXPECT_EQ(p.place, x.place) << KindNames[x.kind];
    }
}

TEST_F(ExplainTest, AShortageWalksTheListUntilSettled) {
    state.Plants[Reserve].NoOfUnits = 4;  // 2 GW at most
    state.Plants[Reserve].ActCapacity = 12;
    state.Plants[Coal].NoOfUnits = 10;
    state.Plants[Coal].ActPower = 3.0;
    state.Plants[Gas].NoOfUnits = 2;
    state.Plants[Gas].ActPower = 0.5;
    byHand[Gas] = true;
    state.Plants[Nuclear].NoOfUnits = 1;
    state.Plants[Nuclear].ActPower = 1.0;
    state.Plants[Wind].NoOfUnits = 10;
    state.Plants[Hydro].NoOfUnits = 1;
    state.Plants[Hydro].ActPower = 0.4;
    state.Plants[Hydro].AutoControl = false;
    state.PriorityUp = {Reserve, Coal, Gas, Hydro, -1, -1, -1, -1, -1, -1};

    // Storage gives its full 2 GW of the 3.5 missing and coal the remaining 1.5, which settles the
    // hour before Gas is reached. Gas is therefore untouched, but its reason is ByHand and not
    // NotNeeded, because the hand mark takes precedence.
    const HourExplain e = Hour(0.84);  // 8.4 GW wanted, 4.9 GW produced
    EXPECT_DOUBLE_EQ(e.demand, 8.4);
    EXPECT_NEAR(e.imbalanceBefore, 3.5, 1e-12);
    EXPECT_NEAR(e.imbalanceAfter, 0, 1e-12);
    EXPECT_DOUBLE_EQ(e.storedEnergy, 12 - 2.0 / 0.9);
    EXPECT_EQ(e.windSpeed, 3.4);
    ExpectPlants(e, {
                        {Reserve, 2.0, Reason::UpperLimit, RegulationList::Up, 1},
                        {Coal, 4.5, Reason::Raised, RegulationList::Up, 2},
                        {Gas, 0.5, Reason::ByHand, RegulationList::None, 0},
                        {Nuclear, 1.0, Reason::NoFlexibility, RegulationList::None, 0},
                        {Wind, 0, Reason::Weather, RegulationList::None, 0},
                        {Solar, 0, Reason::NoUnits, RegulationList::None, 0},
                        {Hydro, 0.4, Reason::AutoOff, RegulationList::None, 0},
                    });
    EXPECT_NEAR(e.plants[Coal].change, 1.5, 1e-12);
    EXPECT_NEAR(e.plants[Reserve].change, 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(e.storedBefore, 12);
    EXPECT_DOUBLE_EQ(e.storeCapacity, 24);
    EXPECT_EQ(e.plants[Coal].start, 3.0);
    // The slot is where the kind stands in the list, and is kept apart from the place that
    // regulated it; a plant can have a slot and still place 0.
    EXPECT_EQ(e.plants[Coal].slot, 2);
    EXPECT_EQ(e.plants[Gas].change, 0);
}

TEST_F(ExplainTest, TheRampAndAnEmptyStoreStopAPlantShortOfItsRange) {
    Plant& coal = state.Plants[Coal];
    coal.NoOfUnits = 2;  // 0.6 .. 1.2 GW
    coal.flexibility = 0.1;
    coal.ActPower = 0.4;  // may rise to 2 × (0.4 + 0.1) = 1.0
    state.Plants[Reserve].NoOfUnits = 4;
    state.Plants[Reserve].ActCapacity = 1;  // delivers 0.9 GW at most
    state.Plants[Hydro].NoOfUnits = 3;
    state.Plants[Hydro].ActPower = 0.6;
    state.PriorityUp = {Coal, Reserve, Hydro, -1, -1, -1, -1, -1, -1, -1};

    // Coal adds 0.6 GW, storage 0.9 and hydro 1.2, together 2.7 of the 3 GW missing, so 0.3 GW
    // stays open. Coal stops at 1.0 although its units could reach 1.2, and storage stops at 0.9
    // although its units could give 2; hence their reasons name the ramp and the store, not the
    // upper limit.
    const HourExplain e = Hour(0.4);  // 4 GW wanted, 1 GW produced
    ExpectPlants(e, {
                        {Coal, 1.0, Reason::RampLimit, RegulationList::Up, 1},
                        {Reserve, 0.9, Reason::StoreEmpty, RegulationList::Up, 2},
                        {Hydro, 1.8, Reason::UpperLimit, RegulationList::Up, 3},
                    });
    EXPECT_NEAR(e.imbalanceBefore, 3.0, 1e-12);
    EXPECT_NEAR(e.imbalanceAfter, 4.0 - 1.0 - 0.9 - 1.8, 1e-12);
}

TEST_F(ExplainTest, ASurplusLowersToTheLimitsAndSkipsWhatIsNotListed) {
    state.Plants[Reserve].NoOfUnits = 4;
    state.Plants[Reserve].ActCapacity = 23.1;  // room for 0.9 GWh
    state.Plants[Coal].NoOfUnits = 5;
    state.Plants[Coal].ActPower = 1.5;  // already at its lowest
    state.Plants[Gas].NoOfUnits = 2;
    state.Plants[Gas].ActPower = 1.0;
    state.Plants[Hydro].NoOfUnits = 3;
    state.Plants[Hydro].ActPower = 1.8;
    state.PriorityDown = {Coal, Reserve, Hydro, Nuclear, Gas, -1, -1, -1, -1, -1};

    // Of the 3.3 GW too much, coal can give up nothing, storage takes 0.9 and hydro drops by 1.2,
    // so a surplus of 1.2 GW remains. Coal still counts as regulated at place 1, although its
    // output does not change.
    const HourExplain e = Hour(0.1);  // 1 GW wanted, 4.3 GW produced
    ExpectPlants(e, {
                        {Coal, 1.5, Reason::LowerLimit, RegulationList::Down, 1},
                        // Regulation asks −1.0 GW; the store's room cuts it to −0.9.
                        {Reserve, -0.9, Reason::StoreFull, RegulationList::Down, 2},
                        {Hydro, 0.6, Reason::LowerLimit, RegulationList::Down, 3},
                        {Gas, 1.0, Reason::NotListed, RegulationList::None, 0},
                    });
    EXPECT_EQ(e.plants[Gas].slot, 5) << "listed, beyond the places used";
    // Nuclear has no units here but still occupies the fourth slot, which pushes Gas out of the
    // four that are used.
    EXPECT_EQ(e.plants[Nuclear].slot, 4);
    EXPECT_NEAR(e.imbalanceBefore, -3.3, 1e-12);
    EXPECT_NEAR(e.imbalanceAfter, 1.0 - 1.5 + 0.9 - 0.6 - 1.0, 1e-12);
    EXPECT_NEAR(e.storedEnergy, 23.91, 1e-12);
}

TEST_F(ExplainTest, AnHourInBalanceNeedsNoRegulation) {
    state.Plants[Gas].NoOfUnits = 2;
    state.PriorityUp = {Gas, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const HourExplain e = Hour(0);
    // With neither demand nor output the walk does not begin, so even a listed plant reports
    // NotNeeded.
    EXPECT_EQ(e.imbalanceBefore, 0);
    ExpectPlants(e, {{Gas, 0, Reason::NotNeeded, RegulationList::None, 0}});
}

// A day of the built-in configuration through DayRun, with and without the record.
struct Day {
    explicit Day(bool explaining) {
        const int units[] = {5, 4, 4, 10, 10, 3, 4};
        for (int k = 0; k < KindCount; ++k) {
            state.Plants[k].NoOfUnits = units[k];
        }
        state.Plants[Coal].AutoControl = false;
        LoadProfiles(tables, BuiltinProfileTexts());
        // The names stay empty because only the kind number in each entry is read back.
        std::array<std::string, KindCount> names;
        std::vector<std::string> entries;
        for (int k : FlexibleKinds(state)) {
            entries.push_back(PriorityEntry(state.Plants[k], names));
        }
        settings.up = ReadPriorityOrder(entries);
        settings.down = settings.up;
        settings.randomDay = false;
        state.DayIndex = 103;
        // Switched before Start, so that recording covers the day from its first hour.
        run.SetExplaining(explaining);
        run.Start(settings);
        for (int h = 0; h < HoursPerDay; ++h) {
            if (h == 3) {
                state.Plants[Coal].ActPower = 2.5;  // typed by hand before hour 3
            }
            run.Hour();
        }
    }
    SimState state = DefaultState();
    ProfileTables tables;
    StartSettings settings;
    std::mt19937 random{1};
    // Declared last because it works on the state, tables and random generator above, which must
    // be constructed first. The constructor body fills them in before Start uses them.
    DayRun run{state, tables, random};
};

TEST(ExplainDayTest, RecordingChangesNothingAndAgreesWithTheHourlyTable) {
    // Both days use the same seed, units and fixed profile row, so any difference between them can
    // only come from recording.
    const Day plain(false);
    const Day explained(true);
    EXPECT_TRUE(plain.run.Explanations().empty());
    EXPECT_EQ(plain.state.HourlyPlantOutput, explained.state.HourlyPlantOutput);
    EXPECT_EQ(plain.state.RunTotals, explained.state.RunTotals);

    const auto& hours = explained.run.Explanations();
    ASSERT_EQ(hours.size(), std::size_t(HoursPerDay));
    const auto& table = explained.state.HourlyPlantOutput;
    for (int h = 0; h < HoursPerDay; ++h) {
        const HourExplain& e = hours[h];
        EXPECT_EQ(e.hour, h);
        EXPECT_NEAR(1000 * e.demand, table[HourlyDemand][h], 1e-9);
        double sum = 0;
        for (int k = 0; k < KindCount; ++k) {
            EXPECT_NEAR(1000 * e.plants[k].output, table[k][h], 1e-9) << h << " " << k;
            sum += e.plants[k].output;
            if (h > 0) {
                // The storage plant starts every hour idle; the others where they ended.
                const double from = k == StorageIndex ? 0 : hours[h - 1].plants[k].output;
                // For hour 3 this holds for coal too: the change is counted from the end of hour
                // 2, not from the value typed in between.
                EXPECT_NEAR(e.plants[k].change, e.plants[k].output - from, 1e-12) << h << " " << k;
            }
        }
        // What is left after regulation must be demand minus the sum of all outputs, with storage
        // counted negative while it pumps. Record and table differ in unit, GW against MW, hence
        // the 1000.
        EXPECT_NEAR(1000 * e.imbalanceAfter, table[HourlyDemand][h] - 1000 * sum, 1e-6);
    }
    // Coal runs without automatic control: only the hour after the hand change says so.
    EXPECT_EQ(hours[2].plants[Coal].reason, Reason::AutoOff);
    EXPECT_EQ(hours[3].plants[Coal].reason, Reason::ByHand);
    // Coal ended hour 2 at 1.5 GW and was typed to 2.5. The mark then lasts for one hour: hour 4
    // is back to AutoOff although the output is still the typed one.
    EXPECT_NEAR(hours[3].plants[Coal].change, 1.0, 1e-12);
    EXPECT_EQ(hours[4].plants[Coal].reason, Reason::AutoOff);
    EXPECT_EQ(hours[5].plants[Wind].reason, Reason::Weather);
}

TEST_F(ExplainTest, NightIsAnHourWithoutSunBeforeSunriseOrAfterSunset) {
    DayProfile sun = FlatDay(0);
    for (int h = 6; h < 18; ++h) {
        sun.Hourly[h] = h == 12 ? 0 : 0.5;  // a dark hour at noon is no night
    }
    const std::pair<int, bool> cases[] = {{0, true},   {5, true},  {6, false},
                                          {12, false}, {18, true}, {23, true}};
    for (auto [h, night] : cases) {
        HourExplain e;
        // Night depends on the whole sun profile and not on the hour's own value: hour 12 is as
        // dark as hour 5, but has sun both before and after it.
        DispatchHour(state, tables, h, sun, FlatDay(0), &e);
        EXPECT_EQ(e.night, night) << h;
    }
}

// Hours built by hand: each plant's output, reason and limits as the summary reads them.
HourExplain Missed(int hour, double imbalance) {
    HourExplain e;
    e.hour = hour;
    e.imbalanceAfter = imbalance;
    for (PlantHour& p : e.plants) {
        // Kinds that a test does not set afterwards count as absent, so they neither leave room
        // nor share in what is owed.
        p.reason = Reason::NoUnits;
    }
    return e;
}

// Limits left out are 0. That suits a plant whose limits the case does not depend on, but a
// shortage case needs the highest output, since the gap up to it is what counts.
PlantHour At(double output, Reason reason, double highest = 0, double lowest = 0) {
    PlantHour p;
    p.output = output;
    p.reason = reason;
    p.highest = highest;
    p.lowest = lowest;
    return p;
}

TEST(DaySummaryTest, MissedHoursTheirLimitsAndTheKindOwedMost) {
    std::vector<HourExplain> hours;
    hours.push_back(Missed(0, 0.0004));  // shows as 0.000: met
    HourExplain ramp = Missed(1, 1.0);
    ramp.plants[Coal] = At(2.0, Reason::RampLimit, 3.0);  // 1 GW below its highest
    ramp.plants[Reserve] = At(0.5, Reason::StoreEmpty, 2.0);
    hours.push_back(ramp);
    HourExplain full = Missed(2, 0.5);
    full.plants[Gas] = At(2.0, Reason::UpperLimit, 2.0);
    hours.push_back(full);
    // A surplus asks the opposite question from the hours before: which plants were still
    // producing, and which of them could have gone lower.
    HourExplain surplus = Missed(3, -2.0);
    surplus.plants[Nuclear] = At(3.0, Reason::NoFlexibility, 4.0);
    surplus.plants[Wind] = At(1.0, Reason::Weather, 5.0);
    surplus.plants[Reserve] = At(-0.9, Reason::StoreFull, 2.0, -2.0);
    surplus.plants[Hydro] = At(0.9, Reason::NotListed, 1.8, 0.6);
    hours.push_back(surplus);
    HourExplain unlisted = Missed(4, 1.0);
    unlisted.plants[Gas] = At(0.5, Reason::NotListed, 2.0);
    unlisted.plants[Hydro] = At(0.6, Reason::AutoOff, 1.8, 0.6);
    hours.push_back(unlisted);

    const DaySummary s = SummariseDay(hours);
    EXPECT_EQ(s.hoursRun, 5);
    ASSERT_EQ(s.missed.size(), 4u);
    EXPECT_EQ(s.missed[0].hour, 1);
    // Adds the three short hours, 1 + 0.5 + 1. The 0.0004 of hour 0 is left out because it counts
    // as met.
    EXPECT_DOUBLE_EQ(s.shortage, 2.5);
    EXPECT_DOUBLE_EQ(s.surplus, 2.0);

    const MissedHour& r = s.missed[0];
    EXPECT_TRUE(r.rampLimited[Coal]);
    EXPECT_TRUE(r.storeEmpty);
    EXPECT_FALSE(r.noRoomLeft);
    EXPECT_TRUE(s.missed[1].noRoomLeft) << "every plant at its highest: no capacity left";
    const MissedHour& u = s.missed[3];
    EXPECT_TRUE(u.unlisted[Gas]);
    EXPECT_TRUE(u.manual[Hydro]) << "off automatic control, with room to give";
    EXPECT_FALSE(u.noRoomLeft);
    EXPECT_TRUE(s.missed[2].storeFull);
    EXPECT_TRUE(s.missed[2].unlisted[Hydro]) << "above its lowest, so it could have given way";

    // 1 GW short, 1 + 1.5 GW not reached: shared 0.4 / 0.6. The surplus of 2 GW is owed to
    // the 3 + 1 + 0.9 GW that stood, the store full doing what it could.
    EXPECT_NEAR(s.owedShortage[Coal], 0.4, 1e-12);
    EXPECT_NEAR(s.owedShortage[Reserve], 0.6, 1e-12);
    // 1 GW short, 1.5 + 1.2 GW not reached: the shortage shared, never more than it.
    EXPECT_NEAR(s.owedShortage[Gas], 1.5 / 2.7, 1e-12);
    // Hydro's gap is 1.8 − 0.6 = 1.2 GW, so it owes 0.44 of the 1 GW and Gas 0.56. Being off
    // automatic control or unlisted does not spare a plant its share.
    EXPECT_NEAR(s.owedShortage[Hydro], 1.2 / 2.7, 1e-12);
    // In a surplus the share follows the whole output, not the part above the lowest limit: Hydro
    // enters with 0.9 GW, not 0.3. Nuclear owes 2 × 3 / 4.9, about 1.22 GW.
    EXPECT_NEAR(s.owedSurplus[Nuclear], 2.0 * 3.0 / 4.9, 1e-12);
    EXPECT_EQ(s.owedSurplus[Reserve], 0);
    // Nuclear's 1.22 GW is the largest amount owed; Hydro comes to about 0.81 even with its
    // shortage and surplus shares together.
    EXPECT_EQ(s.mainKind, Nuclear);
}

TEST(DaySummaryTest, AShortageWithNoRoomLeftIsOwedToNoKind) {
    HourExplain hour = Missed(0, 1.0);
    hour.plants[Coal] = At(3.0, Reason::UpperLimit, 3.0);
    const DaySummary s = SummariseDay({hour});
    // The hour still counts as missed, but with no gap to share the 1 GW over nobody owes any of
    // it, and -1 stands for no kind. Code that uses mainKind as an index must check for this
    // first.
    EXPECT_EQ(s.mainKind, -1);
    EXPECT_TRUE(s.missed.at(0).noRoomLeft);
    EXPECT_TRUE(SummariseDay({}).missed.empty());
}

}  // namespace
}  // namespace powermix
