// Key-by-key INI updates: where a new section or key goes and what stays as it was.
#include <gtest/gtest.h>

#include "ini_writer.h"

namespace powermix {
namespace {

// One row is a single write: `before` is the whole text the writer starts from, and `after` is the
// whole text expected, so a stray change anywhere else in the text fails the row too.
struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

TEST(IniWriter, EachWriteChangesOnlyWhatItMust) {
    // A replaced key keeps its line up to and including the equals sign, and only what follows is
    // exchanged: "  NoOfUnits = 3" written with 5 becomes "  NoOfUnits =5", so the blank before
    // the sign stays and the one after it goes.
    const WriteCase cases[] = {
        {"new file", "", "General", "Time", "60", "[General]\nTime=60\n"},
        {"new section at the end", "[A]\nx=1\n\n; end\n", "B", "y", "2",
         "[A]\nx=1\n\n; end\n[B]\ny=2\n"},
        {"new key after the section's last line, before the blank lines", "[A]\nx=1\n\n[B]\ny=2\n",
         "A", "z", "3", "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
        {"new key in an empty section", "[A]\n[B]\n", "a", "k", "v", "[A]\nk=v\n[B]\n"},
        {"existing key replaced in place, names case-blind", "[ coal ]\n  NoOfUnits = 3\nz=0\n",
         "Coal", "noofunits", "5", "[ coal ]\n  NoOfUnits =5\nz=0\n"},
        {"a comment is no key", "[A]\n;x=1\n", "A", "x", "2", "[A]\n;x=1\nx=2\n"},
        {"a key of another section is not touched", "[A]\nx=1\n[B]\n", "B", "x", "2",
         "[A]\nx=1\n[B]\nx=2\n"},
        {"padded keys match exactly", "[S]\nCoalPP   .=\t1\n", "S", "CoalPP   .", "\t2",
         "[S]\nCoalPP   .=\t2\n"},
        {"a shorter padded key is another key", "[S]\nCoalPP   .=1\n", "S", "CoalPP .", "2",
         "[S]\nCoalPP   .=1\nCoalPP .=2\n"},
        {"CRLF kept, a last line without a break ended", "[A]\r\nx=1", "A", "y", "2",
         "[A]\r\nx=1\r\ny=2\r\n"},
        {"the first of two equal sections", "[A]\nx=1\n[a]\nx=2\n", "A", "x", "9",
         "[A]\nx=9\n[a]\nx=2\n"},
    };
    for (const WriteCase& c : cases) {
        // A writer of its own for each row keeps one row's sections out of the next.
        IniWriter writer(c.before);
        writer.Write(c.section, c.key, c.value);
        EXPECT_EQ(writer.Text(), c.after) << c.name;
    }
}

TEST(IniWriter, WritingTheSameKeysAgainGivesTheSameText) {
    // The writer starts with no text, so the first pass creates the sections and keys and the
    // second finds them all and must replace rather than add.
    IniWriter first;
    for (int pass = 0; pass < 2; ++pass) {
        first.Write("General", "Time", "60");
        first.Write("Coal", "NoOfUnits", "2");
        // [Coal] already follows [General] when this key is written, so it must be inserted in the
        // middle of the text, not appended.
        first.Write("General", "Late", "x");
    }
    EXPECT_EQ(first.Text(), "[General]\nTime=60\nLate=x\n[Coal]\nNoOfUnits=2\n");
}

}  // namespace
}  // namespace powermix
