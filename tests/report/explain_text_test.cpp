// An explained hour in sentences of both languages, and the texts they are made of.
#include <gtest/gtest.h>

#include <set>

#include "explain_text.h"
#include "string_table.h"

namespace powermix {
namespace {

StringTable Table(int language) {
    StringTable table;
    table.Load(BuiltinTables().at(std::size_t(language)).text);
    return table;
}

std::set<std::string> Marks(const std::string& text) {
    std::set<std::string> marks;
    for (std::size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 1)) {
        if (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
            marks.insert(text.substr(i, 2));
        }
    }
    return marks;
}

TEST(ExplainTextTest, BothTablesHoldEveryTextWithTheSamePlaceholders) {
    const StringTable magyar = Table(0);
    const StringTable english = Table(1);
    for (int number = 750; number <= 791; ++number) {
        if (number == 759) {
            continue;  // not used
        }
        const std::string hu = magyar.LangString(number);
        const std::string en = english.LangString(number);
        ASSERT_NE(hu, NoEntryText) << number;
        ASSERT_NE(en, NoEntryText) << number;
        EXPECT_EQ(Marks(hu), Marks(en)) << number;
    }
}

TEST(ExplainTextTest, FillInReplacesEachMarkOnceAndLeavesArgumentsAlone) {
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
    e.imbalanceAfter = -0.00004;  // settled
    e.storedEnergy = 9.7777;
    for (PlantHour& p : e.plants) {
        p.reason = Reason::NoUnits;
    }
    e.plants[0] = {3.0, 1.5, Reason::Raised, RegulationList::Up, 2};
    e.plants[6] = {-0.9, -0.2, Reason::StoreFull, RegulationList::Down, 1};
    e.plants[1] = {0.25, 0.0001, Reason::ByHand, RegulationList::None, 0};
    return e;
}

TEST(ExplainTextTest, AnHourReadsAsSentencesInEitherLanguage) {
    struct Case {
        int language;
        std::vector<std::string> lines;  ///< heading, before, Coal, Gas, Storage, after, store
    };
    const Case cases[] = {
        {1,
         {"06:00 – 07:00: demand 5.000 GW; wind 7.2 m/s, sunshine 12 %.",
          "Before regulation 1.500 GW was missing.",
          "Coal: 3.000 GW (change +1.500 GW), raised by regulation, place 2 of the “Not enough "
          "power” list.",
          "Gas: 0.250 GW (change 0.000 GW), set by hand this hour.",
          "Storage: -0.900 GW (change -0.200 GW), store full, place 1 of the “Too much power” "
          "list.",
          "After regulation production equals demand.",
          "Stored energy at the end of the hour: 9.778 GWh."}},
        {0,
         {"06:00 – 07:00: terhelés 5.000 GW; szél 7.2 m/s, napsütés 12 %.",
          "Szabályozás előtt 1.500 GW hiányzott.",
          "Szén: 3.000 GW (változás: +1.500 GW), a szabályozás növelte, a „Túl kevés energia” "
          "lista 2. helyén.",
          "Gáz: 0.250 GW (változás: 0.000 GW), ebben az órában kézzel állították be.",
          "Tározós: -0.900 GW (változás: -0.200 GW), a tározó megtelt, a „Túl sok energia” "
          "lista 1. helyén.",
          "Szabályozás után a termelés megegyezik a terheléssel.",
          "Tárolt energia az óra végén: 9.778 GWh."}},
    };
    for (const Case& c : cases) {
        const std::vector<ExplainLine> lines = ExplainHour(SampleHour(), Table(c.language));
        ASSERT_EQ(lines.size(), 11u);
        const std::pair<int, int> checked[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3},
                                               {8, 4}, {9, 5}, {10, 6}};
        for (auto [line, expected] : checked) {
            EXPECT_EQ(lines[line].text, c.lines[expected]) << c.language;
        }
        EXPECT_EQ(lines[2].plant, 0);
        EXPECT_EQ(lines[8].plant, 6);
        EXPECT_EQ(lines[0].plant, -1);
    }
}

TEST(ExplainTextTest, ImbalancesSayWhichWayAndHowMuch) {
    HourExplain e = SampleHour();
    e.imbalanceBefore = -2.25;
    e.imbalanceAfter = 0.5;
    const std::vector<ExplainLine> lines = ExplainHour(e, Table(1));
    EXPECT_EQ(lines[1].text, "Before regulation there was 2.250 GW too much.");
    EXPECT_EQ(lines[9].text, "After regulation 0.500 GW is still missing.");
}

}  // namespace
}  // namespace powermix
