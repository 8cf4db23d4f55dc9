// Reading the plant parameters and the demand scale from the configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "model_data.h"
#include "plant.h"

namespace powermix {
namespace {

// Parses the text directly and so bypasses OpenConfiguration, which refuses a file holding only
// some of the plant sections. Tests can thus use a single section. With fromFile set, a missing
// AvDemand gives the default for files, and fileName is the name that errors carry.
Configuration FromText(const std::string& text) {
    Configuration config;
    config.fileName = "test.ini";
    config.fromFile = true;
    config.ini = IniDocument::Parse(text);
    return config;
}

/// Empty sections "[PP<first+1>]" … "[PP<last>]", so that a file holds every plant section.
std::string OtherPlantSections(int first, int last) {
    std::string text;
    // The section number is one above k: first 1 and last 7 give [PP2] to [PP7]. When first equals
    // last the result is empty.
    for (int k = first; k < last; ++k) {
        text += "[PP" + std::to_string(k + 1) + "]\n";
    }
    return text;
}

// Starts from a new Plant each time, so nothing carries over between calls. Kind k counts from 0
// and is read from section [PP<k+1>].
Plant Configured(const Configuration& config, int k) {
    Plant plant;
    ConfigurePlant(plant, k, KindColours[k], config);
    return plant;
}

TEST(Configuration, BuiltInValuesForEveryKind) {
    // The path does not exist, so the built-in text is used and fromFile stays false.
    Configuration config = OpenConfiguration("/nonexistent/ppt.ini", data::DefaultConfig);
    EXPECT_FALSE(config.fromFile);
    struct Row {
        const char* name;
        double max_power, min_power, flexibility, investment, running, co2, reserve;
        int maxNumber;
    };
    // A row's position is the kind's number, so the order must match that of the kinds. The
    // doubles are compared exactly: the text "0.6" has to be read as the very same value as the
    // literal 0.6.
    const Row rows[] = {
        {"Coal", 0.6, 0.3, 0.3, 0.6, 1.2, 0.9, 0, 10}, {"Gas", 0.5, 0, 0.5, 0.3, 2.2, 0.5, 0, 10},
        {"Nuclear", 1, 1, 0, 1.6, 0.25, 0.01, 0, 4},   {"Wind", 0.3, 0, 0, 1.0, 0, 0.01, 0, 15},
        {"Solar", 0.2, 0, 0, 0.6, 0, 0.04, 0, 20},     {"Hydro", 0.6, 0.2, 0.6, 1.3, 0, 0.02, 0, 3},
        {"Reserve", 0.5, -0.5, 1, 1.3, 0, 0.02, 6, 4},
    };
    for (int k = 0; k < KindCount; ++k) {
        SCOPED_TRACE(k);
        Plant p = Configured(config, k);
        EXPECT_EQ(p.kind_index, k);
        EXPECT_EQ(p.KindColour, KindColours[k]);
        EXPECT_EQ(p.name, rows[k].name);
        EXPECT_EQ(p.max_power, rows[k].max_power);
        EXPECT_EQ(p.min_power, rows[k].min_power);
        EXPECT_EQ(p.flexibility, rows[k].flexibility);
        EXPECT_EQ(p.investment_cost, rows[k].investment);
        EXPECT_EQ(p.running_cost, rows[k].running);
        EXPECT_EQ(p.co2_prod, rows[k].co2);
        EXPECT_EQ(p.max_reserve, rows[k].reserve);
        EXPECT_EQ(p.maxNumber, rows[k].maxNumber);
        // Units, power and capacity belong to the running game and not to the configuration, so
        // they keep the zeros of a new plant.
        EXPECT_EQ(p.NoOfUnits, 0);
        EXPECT_EQ(p.ActPower, 0);
        EXPECT_EQ(p.ActCapacity, 0);
    }
    EXPECT_EQ(ReadAvDemand(config), 6500);
}

TEST(Configuration, ValuesAreCleanedOfRemarksBlanksAndTabs) {
    // A percent sign starts a remark wherever it stands. "%Coal" therefore leaves an empty name,
    // and "0.25%" is 0.25, not a quarter of a percent.
    Configuration config = FromText(
        "[PP1]\nname=%Coal\nmax_power = 0.6   % per unit\nmin_power=\t0.3\n"
        "flexibility=0.25%\nmaxNumber= 7 %units\n");
    Plant p = Configured(config, 0);
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.max_power, 0.6);
    EXPECT_EQ(p.min_power, 0.3);
    EXPECT_EQ(p.flexibility, 0.25);
    EXPECT_EQ(p.maxNumber, 7);
    EXPECT_EQ(CleanIniValue(" \t 12 % remark"), "12");
    // Control characters at both ends are cut off like blanks.
    EXPECT_EQ(CleanIniValue("\x01value\x1f"), "value");
}

TEST(Configuration, MissingSectionOrKeyGivesDefaults) {
    // Once the text has a section, whatever is missing gets a default: name "none", powers 0,
    // maxNumber 5. That holds for a missing key, as in [pp1], and for a missing section, as [PP3].
    Configuration config = FromText("[pp1]\nname=Coal\nmax_power=0.6\n[PP2]\nname=Gas\n");
    Plant coal = Configured(config, 0);  // the section name matches without regard to case
    EXPECT_EQ(coal.name, "Coal");
    EXPECT_EQ(coal.max_power, 0.6);
    EXPECT_EQ(coal.maxNumber, 5);
    Plant third = Configured(config, 2);
    EXPECT_EQ(third.name, "none");
    EXPECT_EQ(third.max_power, 0);
    EXPECT_EQ(third.maxNumber, 5);
}

TEST(Configuration, WithoutAnySectionThePlantStaysAsCreated) {
    // With no section at all the defaults are not applied either: the name stays empty instead of
    // "none" and maxNumber stays 0 instead of 5. Only the kind is set. The name line stands before
    // any section and does not count.
    Configuration config = FromText("name=Coal\n; only a remark\n");
    Plant p = Configured(config, 4);
    EXPECT_EQ(p.kind_index, 4);
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.maxNumber, 0);
    EXPECT_EQ(p.max_power, 0);
}

TEST(Configuration, KeysInCommentLinesSetNoValue) {
    // Each comment stands before the real key, or where there is none, so a comment read as a
    // key would win (the first of equal keys does) or give a value where the default belongs.
    Configuration config = FromText(
        "[PP1]\n; max_power=9\nmax_power=0.6\n;name=Lignite\nname=Coal\n"
        "  ; maxNumber=9\n;min_power=0.5\n; flexibility = 1\nflexibility=0.3\n"
        "[General]\n; AvDemand=9000\n");
    Plant p = Configured(config, 0);
    EXPECT_EQ(p.name, "Coal");
    EXPECT_EQ(p.max_power, 0.6);
    EXPECT_EQ(p.flexibility, 0.3);
    EXPECT_EQ(p.min_power, 0) << "no min_power but in a comment";
    EXPECT_EQ(p.maxNumber, 5) << "no maxNumber but in a comment";
    EXPECT_EQ(ReadAvDemand(config), 20000) << "no AvDemand but in a comment";
}

TEST(Configuration, IdAndPictureNameChangeNothing) {
    // The id is no number and the picture name is nothing but a remark, yet neither raises an
    // error or touches the other values.
    Configuration config = FromText("[PP1]\nid=banana\nbmp_name=%%%\nname=Coal\nmax_power=1\n");
    Plant p = Configured(config, 0);
    EXPECT_EQ(p.name, "Coal");
    EXPECT_EQ(p.max_power, 1);
}

TEST(Configuration, ValueThatIsNoNumberNamesFileSectionKeyAndValue) {
    // A decimal comma is refused; it must not be read as 0 with the rest dropped.
    Configuration config = FromText("[PP2]\nname=Gas\nmax_power=0,5\n");
    // The empty Configuration leaves the plant as created. Its 3 units are a mark that must
    // survive the failed call below.
    Plant p = Configured(Configuration{}, 1);
    p.NoOfUnits = 3;
    try {
        ConfigurePlant(p, 1, KindColours[1], config);
        // Reached only if no error was thrown; without it a silently accepted value would pass the
        // test.
        FAIL() << "no error";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.file, "test.ini");
        EXPECT_EQ(e.section, "PP2");
        EXPECT_EQ(e.key, "max_power");
        EXPECT_EQ(e.value, "0,5");
        EXPECT_NE(std::string(e.what()).find("0,5"), std::string::npos);
    }
    EXPECT_EQ(p.NoOfUnits, 3) << "nothing is half applied";
    // maxNumber has to be a whole number, so 1.5 is an error and is not rounded.
    EXPECT_THROW(ConfigurePlant(p, 0, 0, FromText("[PP1]\nmaxNumber=1.5\n")), ConfigError);
    EXPECT_THROW(ReadAvDemand(FromText("[General]\nAvDemand=lots\n")), ConfigError);
}

TEST(Configuration, AvDemandDefaultsDifferForFileAndBuiltInText) {
    // For a file the default is 20000, while the built-in configuration gives 6500.
    EXPECT_EQ(ReadAvDemand(FromText("[General]\n")), 20000);
    EXPECT_EQ(ReadAvDemand(FromText("[general]\navdemand = 7000 % MW\n")), 7000);
}

TEST(Configuration, FileBesideTheProgramWinsOverTheBuiltInText) {
    auto dir = std::filesystem::temp_directory_path() / "powermix_config_test";
    std::filesystem::create_directories(dir);
    auto path = (dir / "ppt.ini").string();
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before it is read. The other six sections are needed, because a file with only [PP1] would
    // be refused.
    std::ofstream(path) << "[PP1]\nname=Lignite\n" << OtherPlantSections(1, 7);
    Configuration config = OpenConfiguration(path, data::DefaultConfig);
    EXPECT_TRUE(config.fromFile);
    EXPECT_EQ(Configured(config, 0).name, "Lignite");
    // The file has plant sections but no AvDemand, so the default for files applies and not the
    // built-in 6500.
    EXPECT_EQ(ReadAvDemand(config), 20000);
    std::filesystem::remove_all(dir);
}

// An empty refused means that the file must be accepted; otherwise it holds the problem the error
// must report.
struct OddConfig {
    const char* name;
    std::string text;
    /// Refused files: the problem; accepted ones read Coal's section in full.
    std::optional<ConfigError::Problem> refused;
};

TEST(Configuration, OddFilesAreReadWholeOrRefusedWithTheirProblem) {
    // [PP7] comes last and ends with a line end, so text appended to this string lands in that
    // section.
    const std::string good =
        "[PP1]\nname=Coal\nmax_power=0.6\n" + OtherPlantSections(1, 6) + "[PP7]\nname=Reserve\n";
    // Changes a copy of the good text at the first match only. The text searched for must occur,
    // or replace throws.
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The length 4 in the NUL case keeps the zero byte, where a plain literal would end before it.
    // In the case for size the semicolons form one comment line, so only the size can be the
    // reason for refusing it.
    const OddConfig cases[] = {
        {"LF", good, {}},
        {"CRLF", with("\n", "\r\n"), {}},
        {"lone CR",
         "[PP1]\rname=Coal\rmax_power=0.6\r[PP2]\r[PP3]\r[PP4]\r[PP5]\r[PP6]\r[PP7]\rname="
         "Reserve\r",
         {}},
        {"byte-order mark", "\xEF\xBB\xBF" + good, {}},
        {"a name with ]", with("name=Reserve", "name=Re]serve"), ConfigError::Problem::BadName},
        {"a NUL byte", with("0.6", std::string("0.6\0", 4)), ConfigError::Problem::NotText},
        {"larger than 1 MB", good + std::string(ConfigFileLimit, ';'),
         ConfigError::Problem::TooLarge},
        {"a bad value in the last section", good + "max_power=lots\n",
         ConfigError::Problem::NotNumber},
    };
    const auto dir = std::filesystem::temp_directory_path() / "powermix_odd_config_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "ppt.ini").string();
    for (const OddConfig& c : cases) {
        // Binary mode keeps the line ends exactly as given on every platform, and trunc clears the
        // text of the case before.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        try {
            const Configuration config = OpenConfiguration(path, data::DefaultConfig);
            // Every section is read before any plant is configured.
            CheckConfiguration(config);
            // Reached only when neither call threw, so a file that should have been refused fails
            // here.
            EXPECT_FALSE(c.refused) << c.name;
            EXPECT_EQ(Configured(config, 0).name, "Coal") << c.name;
            EXPECT_EQ(Configured(config, 0).max_power, 0.6) << c.name;
            EXPECT_EQ(Configured(config, 6).name, "Reserve") << c.name;
        } catch (const ConfigError& e) {
            // Asserted before the expected problem is read, since reading an empty optional would
            // be undefined.
            ASSERT_TRUE(c.refused) << c.name << ": " << e.what();
            EXPECT_EQ(e.problem, *c.refused) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

// The jury's "ppt.ini" holds only [General] keys (its code): the plants stay built in, the
// demand scale keeps its built-in default unless the file sets it.
TEST(Configuration, AFileWithoutPlantSectionsKeepsTheBuiltInPlantsAndAppliesItsGeneralKeys) {
    const auto dir = std::filesystem::temp_directory_path() / "powermix_general_only_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "ppt.ini").string();
    // The reference for the plants below, opened in the same way but from a path without a file.
    const Configuration builtIn = OpenConfiguration("/nonexistent/ppt.ini", data::DefaultConfig);
    struct Case {
        const char* text;
        double avDemand;
    };
    // These go through OpenConfiguration, so without AvDemand the demand is 6500, not the 20000 of
    // a file that has plant sections. Even a file with nothing but a comment is accepted.
    const Case cases[] = {
        {"[General]\r\nJuryCodeSHA256=0123abcd\r\n", 6500},
        {"\xEF\xBB\xBF[General]\nAvDemand=7000\n", 7000},
        {"; nothing but a comment", 6500},
        {"[General]\nAvDemand=5000\n[Other]\nkey=1", 5000},
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        const Configuration config = OpenConfiguration(path, data::DefaultConfig);
        EXPECT_EQ(ReadAvDemand(config), c.avDemand) << c.text;
        // Only the first text holds the code; for the others Read must give back the default
        // passed to it, an empty string.
        EXPECT_EQ(config.ini.Read("General", "JuryCodeSHA256", ""),
                  std::string(c.text).find("0123abcd") != std::string::npos ? "0123abcd" : "")
            << c.text;
        for (int k = 0; k < KindCount; ++k) {
            const Plant plant = Configured(config, k);
            const Plant expected = Configured(builtIn, k);
            EXPECT_EQ(plant.name, expected.name) << c.text;
            EXPECT_EQ(plant.max_power, expected.max_power) << c.text;
            EXPECT_EQ(plant.maxNumber, expected.maxNumber) << c.text;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(Configuration, AFileWithSomePlantSectionsButNotAllIsRefusedNamingTheFirstMissing) {
    const auto dir = std::filesystem::temp_directory_path() / "powermix_some_plants_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "ppt.ini").string();
    // The second of each pair is the first missing section in number order, not in file order.
    // Names match without regard to case, so [pp2] counts as present, and a section without keys
    // is enough, so the last text lacks only PP7.
    const std::pair<std::string, std::string> cases[] = {
        {"[PP1]\nname=Coal\n", "PP2"},
        {"[General]\nAvDemand=1\n[pp2]\n[PP3]\n[PP4]\n[PP5]\n[PP6]\n[PP7]\n", "PP1"},
        {"[PP1]\n[PP2]\n[PP3]\n[PP4]\n[PP5]\n[PP6]\n", "PP7"},
    };
    for (const auto& [text, missing] : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        try {
            // The error must come from opening the file, before any section is checked or a plant
            // configured.
            OpenConfiguration(path, data::DefaultConfig);
            // Records the failure and goes on to the next text, where FAIL would leave the test at
            // once.
            ADD_FAILURE() << text;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.problem, ConfigError::Problem::MissingSection) << text;
            EXPECT_EQ(e.section, missing) << text;
            EXPECT_NE(std::string(e.what()).find("[" + missing + "]"), std::string::npos)
                << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace powermix
