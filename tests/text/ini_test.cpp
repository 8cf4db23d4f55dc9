// The INI grammar: a line that begins with ";" is a comment even when it holds "=", so a
// key written in a comment never sets a value, before or after the real key.
#include <gtest/gtest.h>

#include "ini.h"

namespace powermix {
namespace {

TEST(IniLines, ACommentIsACommentWhateverItHolds) {
    struct Case {
        const char* line;
        IniLine::Kind kind;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"; max_power=9", IniLine::Kind::Comment, "", ""},
        {";max_power=9", IniLine::Kind::Comment, "", ""},
        {"  \t; max_power = 9", IniLine::Kind::Comment, "", ""},
        {";=", IniLine::Kind::Comment, "", ""},
        {"; [PP2]", IniLine::Kind::Comment, "", ""},
        {"; only a remark", IniLine::Kind::Comment, "", ""},
        // A ";" later in the line is part of the key or the value.
        {"max_power=9 ; nine", IniLine::Kind::Key, "max_power", "9 ; nine"},
        {"max;power=9", IniLine::Kind::Key, "max;power", "9"},
        {" max_power = 0.6 ", IniLine::Kind::Key, "max_power", "0.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const IniLine line = ClassifyIniLine(c.line);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.name, c.name);
        EXPECT_EQ(line.value, c.value);
    }
}

TEST(IniDocument, KeysInCommentsSetNoValue) {
    const IniDocument doc = IniDocument::Parse(
        "[PP1]\n"
        "; max_power=9\n"
        "max_power=0.6\n"
        "  ;name=Lignite\n"
        "name=Coal\n"
        ";maxNumber=3\n"
        "; [PP2]\n"
        "; min_power = 7\n"
        "flexibility=0.3\n"
        "; flexibility=0.9\n");
    EXPECT_EQ(doc.Value("PP1", "max_power"), "0.6");
    EXPECT_EQ(doc.Value("PP1", "name"), "Coal");
    EXPECT_EQ(doc.Value("PP1", "flexibility"), "0.3");
    EXPECT_EQ(doc.Value("PP1", "maxNumber"), std::nullopt);
    EXPECT_EQ(doc.Value("PP1", "min_power"), std::nullopt);
    EXPECT_FALSE(doc.HasSection("PP2"));
    ASSERT_EQ(doc.Sections().size(), 1u);
    const std::vector<IniEntry>& entries = doc.Sections()[0].entries;
    ASSERT_EQ(entries.size(), 3u) << "a comment line is no entry of its section";
    EXPECT_EQ(entries[0].key, "max_power");
    EXPECT_EQ(entries[1].key, "name");
    EXPECT_EQ(entries[2].key, "flexibility");
}

TEST(IniDocument, NamesMatchInAnyLetterCaseAndTheFirstOfEqualNamesWins) {
    const IniDocument doc = IniDocument::Parse(
        "[PP1]\n"
        "max_power=0.6\n"
        "MAX_POWER=9\n"
        "Name=Coal\n"
        "[pp1]\n"
        "name=Lignite\n"
        "flexibility=0.3\n"
        "[General]\n"
        "Time=600\n"
        "time=720\n");
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"PP1", "max_power", "0.6"},
        {"pp1", "Max_Power", "0.6"},
        {"Pp1", "NAME", "Coal"},
        // A key only the second section of the same name holds: that section is not read.
        {"PP1", "flexibility", std::nullopt},
        {"GENERAL", "TIME", "600"},
        {"general", "time", "600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.key);
        EXPECT_EQ(doc.Value(c.section, c.key), c.value);
    }
}

}  // namespace
}  // namespace powermix
