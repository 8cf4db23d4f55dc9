// The string tables: their keys and texts in both languages, the loading rules, the lookups
// and the date forms.
#include "string_table.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace powermix {
namespace {

// Every number that has an entry, in both tables.
const std::set<int> kNumbers = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,
    18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  50,  51,  61,
    62,  63,  64,  65,  66,  67,  101, 102, 103, 104, 105, 106, 107, 111, 112, 113, 114, 115,
    116, 117, 120, 256, 257, 300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312,
    313, 314, 315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 400, 401, 402, 403, 404, 405,
    406, 407, 408, 409, 410, 411, 412, 413, 414, 415, 416, 417, 418, 419, 420, 421, 422, 423,
    424, 425, 426, 427, 428, 429, 430, 431, 432, 501, 503, 504, 505, 507, 508};

// Gives a fresh table for 0 (Magyar) or 1 (English). With any other number at() throws; -1 becomes
// a huge index and throws too.
StringTable Loaded(int language) {
    StringTable table;
    table.Load(BuiltinTables().at(std::size_t(language)).text);
    return table;
}

TEST(StringKeyTest, IsSAndTheLastFourDigits) {
    // The number is padded with zeros to four digits, so 7 gives "S0007" and 9999 is the largest
    // that fits.
    const std::pair<int, const char*> cases[] = {
        {0, "S0000"}, {7, "S0007"}, {120, "S0120"}, {508, "S0508"}, {9999, "S9999"}};
    for (const auto& [number, key] : cases) {
        EXPECT_EQ(StringKey(number), key) << number;
    }
    // Outside 0 to 9999 the key is refused with an exception, whereas LangString answers "None"
    // for the same numbers.
    EXPECT_THROW(StringKey(-1), std::out_of_range);
    EXPECT_THROW(StringKey(10000), std::out_of_range);
}

TEST(BuiltinTablesTest, AreMagyarThenEnglishAndNameThemselvesInEntryZero) {
    const auto& tables = BuiltinTables();
    // Asserted, since the lines below index both tables. The order matters: the language number
    // used throughout is the position in this list.
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].name, "Magyar");
    EXPECT_EQ(tables[1].name, "English");
    for (int language = 0; language < 2; ++language) {
        EXPECT_EQ(Loaded(language).LangString(0), tables[std::size_t(language)].name);
    }
}

TEST(BuiltinTablesTest, HoldExactlyTheListedNumbers) {
    for (int language = 0; language < 2; ++language) {
        const StringTable table = Loaded(language);
        for (int number = 0; number <= 9999; ++number) {
            // An entry counts as present when its text is not NoEntryText. An empty text therefore
            // counts as present, as with 414 and 422, which are listed in kNumbers and have no
            // words in either language.
            const bool found = table.LangString(number) != NoEntryText;
            if (number >= 600 && number <= 699) {
                // The program's own messages beyond the given texts: in both tables alike.
                EXPECT_EQ(found, Loaded(1 - language).LangString(number) != NoEntryText)
                    << StringKey(number);
                // Skips the comparison with kNumbers, which lists nothing from 600 to 699. A
                // message added there needs no change to the list, only an entry in both tables.
                continue;
            }
            const bool listed = kNumbers.count(number) > 0;
            EXPECT_EQ(found, listed)
                << BuiltinTables()[std::size_t(language)].name << " " << StringKey(number);
        }
    }
    // Guards the list itself: a set drops duplicates silently, so a number typed twice in place of
    // another would show up here as a smaller count.
    EXPECT_EQ(kNumbers.size(), 123u);
}

// One entry with its expected text in both languages, compared to the letter, blanks and
// punctuation included.
struct Sample {
    int number;
    const char* magyar;
    const char* english;
};

TEST(BuiltinTablesTest, SampleTextsInBothLanguages) {
    // The empty pairs at 414 and 422 matter: they show that an entry without words gives an empty
    // string and not "None".
    const Sample samples[] = {
        {2, "Betöltés", "Load"},
        {8, "Áram ára ($/MWh)", "Electricity price($/MWh)"},
        {19, "Országos Vardony FizikaVerseny 2019     Versenyző kódja:",
         "National Vardony Physics Competition 2019     Code"},
        {21, "Ilyen alkönyvtár már létezik!! Folytassam? (I/N)",
         "This directory already exists!! Continue? (Y/N)"},
        {26, "Minden el van mentve?  (I/N)", "Everything saved?  YI/N)"},
        {27, "*** MEGERŐSÍTÉS ***", "*** CONFIRMATION ***"},
        {61, "Hétfő", "Monday"},
        {67, "Vasárnap", "Sunday"},
        {107, "Tározós", "Storage"},
        {111, "Szénerőmű", "Coal Power"},
        {120, "Véletlen", "Random;"},
        {256, "Azonosító beadása", "Enter ID number"},
        {257, "Add meg az azonosítódat", "Enter your ID number"},
        {311, "PILLANATNYI ÉRTÉKEK (óránként)", "CURRENT VALUES (1 hour of operation)"},
        {320, "Elrejt", "Hide"},
        {400, "Statisztika", "Statistcs"},
        {403, "Export/import  (MWh)", "Export/import  (MWh)"},
        {411, "Vízerőművek termelése (MWh)", "Hydro storage's production (MWh)"},
        {414, "", ""},
        {422, "", ""},
        {424, "Beépített kapacitások", "Utilization of built-in"},
        {432, "Rendben", "OK"},
        {503, "Országos Vardony Fizikaverseny", "National Vardony Competition"},
        {508, "Leírás: a szimuláció fizikai modellje", "Guide: the physics behind the simulation"},
    };
    const StringTable magyar = Loaded(0);
    const StringTable english = Loaded(1);
    for (const Sample& sample : samples) {
        EXPECT_EQ(magyar.LangString(sample.number), sample.magyar) << sample.number;
        EXPECT_EQ(english.LangString(sample.number), sample.english) << sample.number;
    }
}

TEST(StringTableTest, NumbersWithoutEntryGiveNone) {
    const StringTable english = Loaded(1);
    // 60 and 68 lie just outside the weekdays 61 to 67. 10007 ends in the digits of entry 7, so a
    // lookup that kept only the last four digits would wrongly find a text.
    for (int number : {60, 68, 9999, -1, 10000, 10007}) {
        EXPECT_EQ(english.LangString(number), "None") << number;
    }
    // A table that was never loaded may be asked as well: both lookups answer "None".
    const StringTable empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.LangString(0), "None");
    EXPECT_EQ(empty.LangMessage(23), "None");
}

TEST(StringTableTest, MessageCaptionAndTextAreSeparateLookups) {
    const StringTable english = Loaded(1);
    // The caption has the higher number, 23, and the text the lower, 22. Neither lookup gives both
    // parts, so a caller has to ask twice.
    const std::string caption = english.LangMessage(23);
    const std::string text = english.LangMessage(22);
    EXPECT_EQ(caption, "*** WARNING ***");
    EXPECT_EQ(text, "Such a file already exists! Rewrite? (Y/N)");
}

TEST(StringTableTest, LoadingFollowsTheLineRules) {
    StringTable table;
    // Only lines under [General] count, with blanks around the name allowed and either line end.
    // The value starts after the first equals sign, so S0005 keeps "a = b"; a line without one, as
    // S0004, gives an empty text. In S0008 the blank after \x01 also ends the escape, which would
    // otherwise take in the c of "control" as another hex digit.
    table.Load(
        "S0001=before any section\n"
        "  ; a remark\n"
        "\n"
        "[ Other ]\n"
        "S0002=in another section\n"
        "\t[ General ]\r\n"
        "s0003 = small key, blanks and tab \t\r\n"
        "S0004\n"
        "S0005=a = b\n"
        ";S0006=remarked out\n"
        "S0007=\n"
        "S0008=\x01 control characters\x1f\n"
        "S0009= first\n"
        "s0009=second\n"
        "S0010=last line without line end");
    // Numbers 1 and 2 stood outside [General] and 6 was remarked out, so they have no entry,
    // unlike 4 and 7, which have an empty one. Of the two lines for 9, written in different case,
    // the first wins.
    const std::pair<int, const char*> expected[] = {
        {1, "None"},
        {2, "None"},
        {3, "small key, blanks and tab"},
        {4, ""},
        {5, "a = b"},
        {6, "None"},
        {7, ""},
        {8, "control characters"},
        {9, "first"},
        {10, "last line without line end"},
    };
    for (const auto& [number, text] : expected) {
        EXPECT_EQ(table.LangString(number), text) << number;
    }
}

TEST(StringTableTest, SectionNameIsBlindToCase) {
    StringTable table;
    // The section name is in small letters here, where the other texts write [General].
    table.Load("[general]\nS0001=File\n");
    EXPECT_EQ(table.LangString(1), "File");
}

TEST(StringTableTest, LoadingReplacesEverythingHeldBefore) {
    StringTable table;
    table.Load(BuiltinTables()[0].text);
    // Load replaces and does not merge: entry 1 of the first table must be gone although the new
    // text never mentions it.
    table.Load("[General]\nS0002=Only\n");
    EXPECT_EQ(table.LangString(2), "Only");
    EXPECT_EQ(table.LangString(1), "None");

    table.Load(BuiltinTables()[1].text);
    EXPECT_EQ(table.LangString(61), "Monday");
    // A text without entries empties the table, so the language loaded before does not shine
    // through.
    table.Load("");
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.LangString(61), "None");
}

TEST(ShortDateTest, FollowsTheLanguage) {
    struct Case {
        CalendarDate date;
        int language;
        const char* text;
    };
    // Language 1 puts the day first and 0 puts the year first; -1 falls back to the year-first
    // form. Day and month are padded to two digits: 1 August 2007 in English is "01-08-2007".
    const Case cases[] = {
        {{2007, 8, 1}, 0, "2007-08-01"},  {{2007, 8, 1}, 1, "01-08-2007"},
        {{2007, 8, 1}, -1, "2007-08-01"}, {{2016, 1, 31}, 0, "2016-01-31"},
        {{2016, 1, 31}, 1, "31-01-2016"}, {{2010, 12, 9}, 1, "09-12-2010"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortDate(c.date, c.language), c.text) << c.language;
    }
}

}  // namespace
}  // namespace powermix
