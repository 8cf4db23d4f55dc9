// An explained hour in sentences of both languages, and the texts they are made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "day_summary_text.h"
#include "explain_text.h"
#include "string_table.h"

namespace powermix {
namespace {

// Fills in explained hours and day summaries by hand and compares the sentences made from them
// with the full expected text. Table(0) loads the Hungarian texts and Table(1) the English ones.
// Most tests start from a fresh SampleHour, change a few fields and pass it to ExplainHour, while
// others call ExplainSummary or PanelText. A resulting line has a text and a plant index, which is
// -1 for the line shared by the kinds without units. Tests that pick a line by position rely on
// which plants of the sample have units, because such a plant gets a line of its own.
StringTable Table(int language) {
    StringTable table;
    table.Load(BuiltinTables().at(std::size_t(language)).text);
    return table;
}

// Gathers the placeholders as a set, so order and repetition do not count: "%2 then %1, %1" gives
// %1 and %2.
std::set<std::string> Marks(const std::string& text) {
    std::set<std::string> marks;
    for (std::size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 1)) {
        // A percent sign at the end or before anything but a digit is ordinary text, as in "12.5
        // %.". One digit is taken, so "%12" would count as %1.
        if (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
            marks.insert(text.substr(i, 2));
        }
    }
    return marks;
}

TEST(ExplainTextTest, BothTablesHoldEveryTextWithTheSamePlaceholders) {
    const StringTable magyar = Table(0);
    const StringTable english = Table(1);
    std::vector<int> numbers;
    for (int number = 750; number <= 791; ++number) {
        if (number != 759 && number != 786) {  // not used
            numbers.push_back(number);
        }
    }
    for (int number = 1200; number <= 1238; ++number) {
        numbers.push_back(number);
    }
    for (int number = 1650; number <= 1654; ++number) {
        numbers.push_back(number);
    }
    // The three ranges give 40, 39 and 5 numbers, 84 texts in each language.
    for (int number : numbers) {
        const std::string hu = magyar.LangString(number);
        const std::string en = english.LangString(number);
        // A missing entry must stop the test here: if both tables lacked it, the two replacement
        // texts would have equal marks and the comparison below would pass.
        ASSERT_NE(hu, NoEntryText) << number;
        ASSERT_NE(en, NoEntryText) << number;
        // Sets are compared because the two languages may need their placeholders in a different
        // order.
        EXPECT_EQ(Marks(hu), Marks(en)) << number;
    }
}

TEST(ExplainTextTest, FillInReplacesEachMarkOnceAndLeavesArgumentsAlone) {
    // The first argument itself contains "%2". Replacing mark by mark over the whole text would
    // turn it into "ab", so the expected result needs a single pass over the pattern.
    EXPECT_EQ(FillIn("%2 then %1, %1", {"a%2", "b"}), "b then a%2, a%2");
    EXPECT_EQ(FillIn("no marks", {"x"}), "no marks");
}

HourExplain SampleHour() {
    HourExplain e;
    e.hour = 6;
    e.demand = 5.0;
    e.windSpeed = 7.25;
    e.sunshine = 0.125;
    e.imbalanceBefore = 1.5;
    // Small enough to show as 0.000, so the hour has to read as balanced although the value is not
    // zero.
    e.imbalanceAfter = -0.00004;  // settled
    // The stored amounts are simply printed and do not follow from each other: 12 less the 0.889
    // taken out is not 9.7777.
    e.storedEnergy = 9.7777;
    e.storedBefore = 12;
    e.storeCapacity = 24;
    // Marks the whole array as having no units first. The three plants set below then get their
    // own lines and the other four share one.
    for (PlantHour& p : e.plants) {
        p.reason = Reason::NoUnits;
    }
    // The first two figures are the output and its change, and the last two name the list and the
    // place in it.
    e.plants[0] = {3.0, 1.5, Reason::Raised, RegulationList::Up, 2};
    // A change of 0.0001 rounds to nothing and must read as "0.000" without a plus sign.
    e.plants[1] = {0.25, 0.0001, Reason::ByHand, RegulationList::None, 0};
    // Delivering 0.8 GW for an hour takes 0.8 / 0.9 = 0.889 GWh out of the store.
    e.plants[6] = {0.8, 0.8, Reason::Raised, RegulationList::Up, 1};
    return e;
}

TEST(ExplainTextTest, AnHourReadsAsSentencesInEitherLanguage) {
    struct Case {
        int language;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {1,
         {"06:00 – 07:00: demand 5.000 GW; wind 7.25 m/s, sunshine 12.5 %.",
          "Before regulation 1.500 GW was missing.",
          "Coal: 3.000 GW (change +1.500 GW), raised by regulation, place 2 of the “Not enough "
          "power” list.",
          "Gas: 0.250 GW (change 0.000 GW), set by hand this hour.",
          "Storage: gave 0.800 GW from the store, taking 0.889 GWh out of it (only 0.9 of what "
          "leaves the store is delivered), place 1 of the “Not enough power” list.",
          "No units built: Nuclear, Wind, Solar, Hydro.",
          "After regulation production equals demand.",
          "Stored energy at the end of the hour: 9.778 GWh."}},
        {0,
         {"06:00 – 07:00: terhelés 5.000 GW; szél 7.25 m/s, napsütés 12.5 %.",
          "Szabályozás előtt 1.500 GW hiányzott.",
          "Szén: 3.000 GW (változás: +1.500 GW), a szabályozás növelte, a „Túl kevés energia” "
          "lista 2. helyén.",
          "Gáz: 0.250 GW (változás: 0.000 GW), ebben az órában kézzel állították be.",
          "Tározós: 0.800 GW-ot adott a tározóból, amelyből ehhez 0.889 GWh fogyott (a "
          "tározóból kivett energiának csak 0.9 része jut a hálózatba), a „Túl kevés energia” "
          "lista 1. helyén.",
          "Nincs beépített egysége: Atom, Szél, Nap, Víz.",
          "Szabályozás után a termelés megegyezik a terheléssel.",
          "Tárolt energia az óra végén: 9.778 GWh."}},
    };
    for (const Case& c : cases) {
        const std::vector<ExplainLine> lines = ExplainHour(SampleHour(), Table(c.language));
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i]) << c.language;
        }
        // The lines begin with the weather and the imbalance, so Coal is at 2, Gas at 3 and
        // Storage at 4.
        EXPECT_EQ(lines[2].plant, 0);
        EXPECT_EQ(lines[4].plant, 6);
        EXPECT_EQ(lines[5].plant, -1) << "the kinds without units share one plain line";
    }
}

// One plant's line in an hour otherwise like the sample: what the teacher reads for it.
struct PlantCase {
    const char* name;
    // Index into the hour's plants, and also the number by which the finished line is found.
    int kind;
    PlantHour plant;
    std::string english;
    std::string magyar;
};

TEST(ExplainTextTest, EachPlantLineSaysItsCauseWithItsFigure) {
    // The role goes with Reason::Weather to choose the wording: here the sun's, and in the wind
    // test the turbines'.
    const auto weather = [](PlantRole role) {
        PlantHour p{0, 0, Reason::Weather};
        p.role = role;
        return p;
    };
    PlantHour ramp{1.0, 0.4, Reason::RampLimit, RegulationList::Up, 1};
    // The ramp figure is the output less the start, 1.0 - 0.4 = 0.6 GW. It differs from the change
    // shown, which is the 0.4 given as the second value.
    ramp.start = 0.4;
    PlantHour unlisted{1.5, 0, Reason::NotListed};
    PlantHour beyond{1.5, 0, Reason::NotListed};
    // The two plants differ only in this slot, so it alone decides between "not in the list" and
    // "beyond the first four".
    beyond.slot = 5;
    // For Storage the sign of the output decides the sentence: -1.0 is pumping and keeps 1.0 * 0.9
    // = 0.900 GWh, while 0.9 is delivery and takes 0.9 / 0.9 = 1.000 GWh. An output of -0.0001
    // shows as zero and so reads as idle. The 12.000 GWh of the empty store is the sample's
    // storedBefore.
    const PlantCase cases[] = {
        {"pumping",
         6,
         {-1.0, -1.0, Reason::Lowered, RegulationList::Down, 2},
         "Storage: pumped 1.000 GW of surplus into the store, which kept 0.900 GWh of it (only "
         "0.9 of what is pumped is stored), place 2 of the “Too much power” list.",
         "Tározós: 1.000 GW többletet szivattyúzott a tározóba, amely ebből 0.900 GWh-t tárolt "
         "el (a szivattyúzott energiának csak 0.9 része tárolódik), a „Túl sok energia” lista "
         "2. helyén."},
        {"pumping at full power",
         6,
         {-2.0, -2.0, Reason::LowerLimit, RegulationList::Down, 1},
         "Storage: pumped 2.000 GW of surplus into the store, which kept 1.800 GWh of it (only "
         "0.9 of what is pumped is stored), pumping at full power, place 1 of the “Too much "
         "power” list.",
         "Tározós: 2.000 GW többletet szivattyúzott a tározóba, amely ebből 1.800 GWh-t tárolt "
         "el (a szivattyúzott energiának csak 0.9 része tárolódik), teljes teljesítménnyel "
         "szivattyúz, a „Túl sok energia” lista 1. helyén."},
        {"idle",
         6,
         {-0.0001, -0.0001, Reason::NotNeeded},
         "Storage: stood idle, not needed: nothing was left for it to settle.",
         "Tározós: állt, nem volt rá szükség: nem maradt kiegyenlítenivaló."},
        {"store empty",
         6,
         {0.9, 0.9, Reason::StoreEmpty, RegulationList::Up, 1},
         "Storage: gave 0.900 GW from the store, taking 1.000 GWh out of it (only 0.9 of what "
         "leaves the store is delivered), the store ran out: it held only 12.000 GWh at the "
         "start of the hour, place 1 of the “Not enough power” list.",
         "Tározós: 0.900 GW-ot adott a tározóból, amelyből ehhez 1.000 GWh fogyott (a tározóból "
         "kivett energiának csak 0.9 része jut a hálózatba), kifogyott a tározó: az óra elején "
         "csak 12.000 GWh volt benne, a „Túl kevés energia” lista 1. helyén."},
        {"ramp", 0, ramp,
         "Coal: 1.000 GW (change +0.400 GW), stopped by its ramp limit: it could change by at "
         "most 0.600 GW in an hour, place 1 of the “Not enough power” list.",
         "Szén: 1.000 GW (változás: +0.400 GW), a rugalmassága megállította: egy óra alatt "
         "legfeljebb 0.600 GW-tal változhatott, a „Túl kevés energia” lista 1. helyén."},
        {"not in the list", 1, unlisted,
         "Gas: 1.500 GW (change 0.000 GW), not in the “Not enough power” list: regulation "
         "leaves it where it stands.",
         "Gáz: 1.500 GW (változás: 0.000 GW), nincs a „Túl kevés energia” listán: a "
         "szabályozás nem mozdítja."},
        {"beyond the places used", 1, beyond,
         "Gas: 1.500 GW (change 0.000 GW), place 5 of the “Not enough power” list, beyond the "
         "first four that regulation uses: not moved.",
         "Gáz: 1.500 GW (változás: 0.000 GW), a „Túl kevés energia” lista 5. helyén áll, de a "
         "szabályozás csak az első négy helyet használja: nem mozdul."},
        {"night", 4, weather(PlantRole::Solar),
         "Solar: 0.000 GW (change 0.000 GW), no sun at night: the panels give nothing.",
         "Nap: 0.000 GW (változás: 0.000 GW), éjszaka nincs napsütés: a napelemek nem "
         "termelnek."},
    };
    for (const PlantCase& c : cases) {
        // A new sample for each case, so that the plant put in by one case does not stay for the
        // next.
        HourExplain e = SampleHour();
        e.sunshine = 0;
        // Only the solar case needs the night, and the other expected texts do not depend on it.
        e.night = true;
        e.plants[c.kind] = c.plant;
        for (auto [language, expected] : {std::pair{1, c.english}, {0, c.magyar}}) {
            const std::vector<ExplainLine> lines = ExplainHour(e, Table(language));
            // Looks the line up by plant because its position varies: Solar has no units in the
            // sample, and giving it some adds a line before Storage.
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [&](const ExplainLine& l) { return l.plant == c.kind; });
            ASSERT_NE(line, lines.end()) << c.name;
            EXPECT_EQ(line->text, expected) << c.name;
        }
    }
}

// The store keeps 0.9 of what is pumped, and the hour's pumping is held to the room the store
// has left: such an hour ends short of full, and only a store with no room left reads as full.
TEST(ExplainTextTest, TheStoreIsCalledFullOnlyWhenItIs) {
    struct Case {
        const char* name;
        double storedBefore;
        std::string english;
        std::string magyar;
    };
    // In the first case the room is 24 - 23.243 = 0.757 GWh, and 0.757 * 0.9 = 0.681 GWh is kept,
    // so the store ends at about 23.924 and is not full. In the second the room of 0.0001 shows as
    // 0.000, so the store counts as full just as in the third.
    const Case cases[] = {
        {"nearly full", 23.243,
         "Storage: pumped 0.757 GW of surplus into the store, which kept 0.681 GWh of it (only "
         "0.9 of what is pumped is stored), the store had room for only 0.757 GWh at the start "
         "of the hour (it held 23.243 of 24.000 GWh): the pumping was held to that, place 1 of "
         "the “Too much power” list.",
         "Tározós: 0.757 GW többletet szivattyúzott a tározóba, amely ebből 0.681 GWh-t tárolt "
         "el (a szivattyúzott energiának csak 0.9 része tárolódik), az óra elején csak 0.757 "
         "GWh hely volt a tározóban (24.000 GWh-ból 23.243 GWh volt benne): a szivattyúzás "
         "ennyire korlátozódott, a „Túl sok energia” lista 1. helyén."},
        {"short of full by less than shows", 23.9999,
         "Storage: stood idle, the store is full: it held 24.000 of 24.000 GWh at the start of "
         "the hour, place 1 of the “Too much power” list.",
         "Tározós: állt, megtelt a tározó: az óra elején 24.000 GWh-ból 24.000 GWh volt benne, "
         "a „Túl sok energia” lista 1. helyén."},
        {"full", 24,
         "Storage: stood idle, the store is full: it held 24.000 of 24.000 GWh at the start of "
         "the hour, place 1 of the “Too much power” list.",
         "Tározós: állt, megtelt a tározó: az óra elején 24.000 GWh-ból 24.000 GWh volt benne, "
         "a „Túl sok energia” lista 1. helyén."},
    };
    for (const Case& c : cases) {
        HourExplain e = SampleHour();
        e.imbalanceBefore = -3;
        e.storedBefore = c.storedBefore;
        // Pumping is held to the room left, as the hour's second production pass holds it.
        const double pumped = -(e.storeCapacity - c.storedBefore);
        // Output and change are the same because the store stood still before regulation. For a
        // full store the value is a negative zero, which must still read as standing idle.
        e.plants[StorageIndex] = {pumped, pumped, Reason::StoreFull, RegulationList::Down, 1};
        for (auto [language, expected] : {std::pair{1, c.english}, {0, c.magyar}}) {
            const std::vector<ExplainLine> lines = ExplainHour(e, Table(language));
            // Storage stays at position 4 because the sample's Coal and Gas lines come before it
            // and no other plant has been given units.
            EXPECT_EQ(lines.at(4).text, expected) << c.name;
        }
    }
}

TEST(ExplainTextTest, TheWindSaysWhereItsSpeedStandsAgainstTheTurbinesLimits) {
    // The speed is printed with its own digits: rounded to one decimal, 3.491 would read as 3.5
    // and contradict "below 3.5". At exactly 25 the turbines still run. A speed of 8.75 lies
    // halfway between 3.5 and 14, and one half cubed is 0.125, the 12.5 % expected.
    const std::pair<double, std::string> cases[] = {
        {3.491, "the wind, 3.491 m/s, is below 3.5 m/s: the turbines stand"},
        {25.2, "the wind, 25.2 m/s, is above 25 m/s: the turbines are stopped in the storm"},
        {25, "the wind, 25 m/s, gives full output (from 14 m/s up to 25 m/s)"},
        {8.75, "the wind, 8.75 m/s, gives 12.5 % of full output (full from 14 m/s)"},
    };
    for (const auto& [speed, cause] : cases) {
        HourExplain e = SampleHour();
        e.windSpeed = speed;
        e.plants[3] = {0, 0, Reason::Weather};
        e.plants[3].role = PlantRole::Wind;
        const std::vector<ExplainLine> lines = ExplainHour(e, Table(1));
        // With units, Wind gets its own line after Coal and Gas, so position 4 is now Wind and
        // Storage moves down by one.
        EXPECT_EQ(lines.at(4).text, "Wind: 0.000 GW (change 0.000 GW), " + cause + ".") << speed;
    }
}

// The profiles give the sunshine to 0.001: a faint sun of 0.003 still makes the panels give
// something, so it never reads as 0 %.
TEST(ExplainTextTest, TheSunshineReadsAsTheProfileGivesIt) {
    // Up to one decimal is shown and a whole number has none: 0.965 gives "96.5" and 0.5 gives
    // "50".
    const std::pair<double, const char*> cases[] = {
        {0.003, "0.3"}, {0.125, "12.5"}, {0.5, "50"}, {0.965, "96.5"}, {1, "100"}};
    for (const auto& [sunshine, percent] : cases) {
        HourExplain e = SampleHour();
        e.sunshine = sunshine;
        e.plants[Solar] = {0.03, 0, Reason::Weather};
        e.plants[Solar].role = PlantRole::Solar;
        const std::vector<ExplainLine> lines = ExplainHour(e, Table(1));
        // The word before the number and the " %." after it pin the figure down, so "50" could not
        // be found inside a longer number.
        EXPECT_NE(lines.at(0).text.find(std::string("sunshine ") + percent + " %."),
                  std::string::npos)
            << lines.at(0).text;
        const auto solar = std::find_if(lines.begin(), lines.end(),
                                        [](const ExplainLine& l) { return l.plant == Solar; });
        ASSERT_NE(solar, lines.end());
        // The panels' own line must give the same percentage as the weather line at the top.
        EXPECT_NE(solar->text.find(std::string("the sun gives ") + percent + " %"),
                  std::string::npos)
            << solar->text;
    }
}

TEST(ExplainTextTest, TheSummaryGroupsTheHoursMissedAndNamesWhatHeldThemBack) {
    DaySummary s;
    s.hoursRun = 6;
    // An hour and its imbalance in GWh: positive is missing, negative is too much. Hours 1 and 2
    // are neighbours and both short, so they merge into 01:00 – 03:00 with 0.5 + 0.25 = 0.750.
    // Hour 3 follows directly but is a surplus, so it starts a group of its own.
    MissedHour a{1, 0.5};
    a.rampLimited[0] = true;
    MissedHour b{2, 0.25};
    b.storeEmpty = true;
    b.unlisted[1] = true;
    MissedHour c{3, -1.0};
    c.storeFull = true;
    MissedHour d{5, 0.125};
    d.noRoomLeft = true;
    s.missed = {a, b, c, d};
    // The totals are set by hand to fit the hours above: 0.5 + 0.25 + 0.125 = 0.875 missing and
    // 1.0 too much, together the 1.875 GWh of the last sentence.
    s.shortage = 0.875;
    s.surplus = 1.0;
    // The whole surplus is owed to plant 2, which is also the main kind, so the sentence speaks of
    // output that could not be lowered.
    s.owedSurplus[2] = 1.0;
    s.mainKind = 2;
    const std::vector<std::string> english = {
        "Summary of the hours run",
        "4 of the 6 hours run missed the demand: 0.875 GWh missing, 1.000 GWh too much.",
        "Hours missed: 01:00 – 03:00 (0.750 GWh missing), 03:00 – 04:00 (1.000 GWh too much), "
        "05:00 – 06:00 (0.125 GWh missing).",
        "What held regulation back: no capacity left in the list (1 hour), the ramp limit of "
        "Coal (1 hour), Gas not in the list (1 hour), the store empty (1 hour), the room left "
        "in the store (1 hour).",
        "Most of the deviation, 1.000 of 1.875 GWh, is owed to Nuclear: output that regulation "
        "could not lower when there was too much."};
    const std::vector<ExplainLine> lines = ExplainSummary(s, Table(1));
    ASSERT_EQ(lines.size(), english.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, english[i]);
    }
    // The closing line carries the index of the plant it blames.
    EXPECT_EQ(lines.back().plant, 2);

    // Hours were run and none was missed, so the line after the heading says that demand was met.
    DaySummary met;
    met.hoursRun = 3;
    EXPECT_EQ(ExplainSummary(met, Table(0)).at(1).text,
              "Minden lefutott órában teljesült a terhelés.");
    // With no hour run there is not even a heading, so callers must expect an empty list.
    EXPECT_TRUE(ExplainSummary(DaySummary{}, Table(1)).empty()) << "no hour run, no summary";
}

TEST(ExplainTextTest, ThePanelSaysWhenTheDayHasNotReachedTheHour) {
    std::vector<HourExplain> hours(2);
    // The second entry must carry its own hour, since the last check expects its heading to begin
    // with 01:00.
    hours[1].hour = 1;
    // Two hours have been reached and hour 5 is asked for, so the answer names that hour instead
    // of explaining one.
    EXPECT_EQ(PanelText(hours, 2, 5, Table(1)).hour.at(0).text,
              "The day has not reached 05:00 – 06:00 yet: run the day up to this hour first.");
    EXPECT_EQ(PanelText({}, 2, 1, Table(1)).hour.at(0).text, Table(1).LangString(791))
        << "reached, but not run here";
    // Hour 1 is both reached and present in the list, so its explanation appears. Searching
    // backwards from position 0 tests only the beginning of the text.
    EXPECT_EQ(PanelText(hours, 2, 1, Table(1)).hour.at(0).text.rfind("01:00 – 02:00", 0), 0u);
}

TEST(ExplainTextTest, ImbalancesSayWhichWayAndHowMuch) {
    HourExplain e = SampleHour();
    // The sign turns into words: a negative imbalance is "too much", a positive one "missing", and
    // the amount is printed without a minus.
    e.imbalanceBefore = -2.25;
    e.imbalanceAfter = 0.5;
    const std::vector<ExplainLine> lines = ExplainHour(e, Table(1));
    EXPECT_EQ(lines[1].text, "Before regulation there was 2.250 GW too much.");
    // Position 6 follows the two opening lines, the three plants and the shared line for kinds
    // without units.
    EXPECT_EQ(lines[6].text, "After regulation 0.500 GW is still missing.");
}

// An imbalance too small to show reads as none in the hour's lines, just as the day's summary
// does not count it as missed: never "0.000 GW is still missing".
TEST(ExplainTextTest, AnImbalanceThatShowsAsZeroReadsAsBalanced) {
    // The limit is where three decimals stop showing zero: 0.0003 and -0.0004 round to 0.000,
    // while 0.0005 and -0.0006 round to 0.001.
    const struct {
        double after;
        const char* line;
    } cases[] = {
        {0.0003, "After regulation production equals demand."},
        {-0.0004, "After regulation production equals demand."},
        {0.0005, "After regulation 0.001 GW is still missing."},
        {-0.0006, "After regulation there is still 0.001 GW too much."},
    };
    for (const auto& c : cases) {
        HourExplain e = SampleHour();
        e.imbalanceAfter = c.after;
        EXPECT_EQ(ExplainHour(e, Table(1)).at(6).text, c.line) << c.after;
        const DaySummary summary = SummariseDay({e});
        // What the summary should find is taken from the expected line itself, so hour and summary
        // are held to one limit. With two limits, an hour could read as balanced and still be
        // counted as missed.
        const bool balanced = std::string(c.line).find("equals") != std::string::npos;
        EXPECT_EQ(summary.missed.empty(), balanced) << c.after << ": the summary agrees";
    }
}

}  // namespace
}  // namespace powermix
