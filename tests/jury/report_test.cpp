// The outputs: the JSON keys as fixed, CSV quoting, and the HTML page's structure.
#include <gmock/gmock.h>

#include <sstream>

#include "report.h"
#include "texts.h"

namespace powermix::jury {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<Record> Field() {
    Record first;
    first.path = "/c/17/17.nrg";
    first.id = "17";
    first.complete = true;
    first.day = FoundDay{Month::January, 9, {2007, 1, 10}};
    first.units = {5, 4, 0, 0, 0, 0, 4};
    first.installedGw = 5;
    first.co2PerEnergy = 0.1 + 0.2;  // a figure whose shortest text needs 17 digits
    first.unitCost = 20;
    first.relativeDeviation = 1.5;
    first.exportImport = -12;
    first.verdict = Verdict::Replayed;
    first.rank = 1;
    first.hours = 24;
    for (int h = 0; h < 24; ++h) {
        first.hourly[Coal][h] = 2000;
        first.hourly[Reserve][h] = h < 12 ? 500 : -500;
        first.hourly[HourlyDemand][h] = 4000;
        first.hourly[HourlyProduction][h] = 4000;
    }
    Record second = first;
    second.path = "/c/<b>/5.nrg";
    second.id = "5<b>";
    second.rank.reset();
    second.complete = false;
    second.co2PerEnergy.reset();
    second.verdict = Verdict::Inconsistent;
    second.problems = {{"change", "Coal", "Hour 3, Coal: \"odd\", really"}};
    Record third;
    third.path = "/c/9.nrg";
    third.id = "9";
    third.verdict = Verdict::Unreadable;
    third.problems = {{"refused", "", "it is 100 bytes long"}};
    return {first, second, third};
}

TEST(JuryReport, JsonRecordsCarryTheFixedKeysAndEveryBit) {
    const nlohmann::ordered_json json = RecordsJson(Field());
    std::vector<std::string> keys;
    for (const auto& item : json[0].items()) {
        keys.push_back(item.key());
    }
    EXPECT_THAT(keys, ElementsAre("path", "path_bytes", "id", "format", "complete", "month", "date",
                                  "units", "installed_gw", "co2_per_energy", "unit_cost",
                                  "relative_deviation", "export_import", "verdict", "problems",
                                  "same_id", "rank"));
    EXPECT_EQ(json[0]["co2_per_energy"].get<double>(), 0.1 + 0.2);
    EXPECT_EQ(json[0]["date"], "2007-01-10");
    EXPECT_EQ(json[0]["month"], "jan");
    EXPECT_EQ(json[0]["units"]["Reserve"], 4);
    EXPECT_TRUE(json[1]["co2_per_energy"].is_null());
    EXPECT_TRUE(json[1]["rank"].is_null());
    EXPECT_TRUE(json[2]["month"].is_null());
    EXPECT_EQ(json[2]["verdict"], "unreadable");
}

TEST(JuryReport, CsvQuotesTextsAndKeepsFiguresToTheLastBit) {
    std::ostringstream out;
    WriteCsv(out, Field());
    std::istringstream lines(out.str());
    std::string heading, first, second;
    std::getline(lines, heading);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_THAT(heading, HasSubstr("rank,id,path,format,complete,month,date,units_Coal,"));
    EXPECT_THAT(first, HasSubstr(",0.30000000000000004,20.0,1.5,-12.0,replayed,"));
    EXPECT_THAT(second, HasSubstr(",inconsistent,\"Hour 3, Coal: \"\"odd\"\", really\""));
}

TEST(JuryReport, HtmlPageHoldsEveryContestantInRankOrderWithTwoChartsEach) {
    for (int language : {0, 1}) {
        const StringTable strings = LanguageTable(language);
        std::ostringstream out;
        WriteHtml(out, Field(), strings, language);
        const std::string page = out.str();
        SCOPED_TRACE(language);
        EXPECT_THAT(page, HasSubstr(language == 1 ? "lang=\"en\"" : "lang=\"hu\""));
        EXPECT_EQ(page.find("http"), std::string::npos) << "nothing from the network";
        EXPECT_THAT(page, HasSubstr(strings.LangString(ReportTitleText)));

        // The table's rows in rank order, the id escaped.
        const std::size_t body = page.find("<tbody>");
        const std::size_t a = page.find("<td>17</td>", body);
        const std::size_t b = page.find("<td>5&lt;b&gt;</td>", body);
        const std::size_t c = page.find("<td>9</td>", body);
        EXPECT_TRUE(a < b && b < c) << "rank order";
        EXPECT_EQ(page.find("<b>"), std::string::npos) << "no text goes in unescaped";

        // Two charts for each contestant that was read, none for the unreadable one.
        for (const std::string chart : {"upper", "lower"}) {
            const std::string svg = "<svg class=\"chart\" data-chart=\"" + chart + "\"";
            int count = 0;
            for (std::size_t at = page.find(svg); at != std::string::npos;
                 at = page.find(svg, at + 1)) {
                ++count;
            }
            EXPECT_EQ(count, 2) << chart;
        }
        EXPECT_THAT(page, HasSubstr("fill=\"#C3C3C3\"")) << "coal's colour";
        EXPECT_THAT(page, HasSubstr("fill=\"#0000FF\"")) << "the storage plant's colour";
        EXPECT_THAT(page, HasSubstr("stroke=\"#FFFF00\"")) << "the demand line";

        // The problems of the files not ranked.
        const std::size_t problems = page.find("id=\"problems\"");
        ASSERT_NE(problems, std::string::npos);
        EXPECT_NE(page.find("Hour 3, Coal: &quot;odd&quot;, really", problems), std::string::npos);
        EXPECT_NE(page.find("it is 100 bytes long", problems), std::string::npos);
        EXPECT_THAT(page, HasSubstr("addEventListener('click'")) << "sortable";
    }
}

TEST(JuryReport, TheTableAlignsColumnsInBothLanguages) {
    const StringTable strings = LanguageTable(0);
    std::ostringstream out;
    WriteTable(out, Field(), strings);
    std::istringstream lines(out.str());
    std::string heading, first;
    std::getline(lines, heading);
    std::getline(lines, first);
    EXPECT_THAT(heading, HasSubstr("Helyezés"));
    EXPECT_THAT(first, HasSubstr("Szén 5, Gáz 4, Tározós 4"));
    // "Értékelés" starts where "visszajátszva" does: widths count letters, not bytes.
    auto column = [](const std::string& line, const std::string& text) {
        const std::string before = line.substr(0, line.find(text));
        return std::count_if(before.begin(), before.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        });
    };
    EXPECT_EQ(column(heading, "Értékelés"), column(first, "visszajátszva"));
    EXPECT_THAT(out.str(), HasSubstr("A nem rangsorolt fájlok problémái\n/c/<b>/5.nrg\n"));
}

}  // namespace
}  // namespace powermix::jury
