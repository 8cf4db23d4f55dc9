// The outputs: the JSON keys as fixed, CSV quoting, and the HTML page's structure.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "report.h"
#include "texts.h"
#include "utf8.h"

namespace powermix::jury {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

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
                                  "same_id", "rank", "internal_fault"));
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

std::string Page(const std::vector<Record>& records, int language = 1) {
    std::ostringstream out;
    WriteHtml(out, records, LanguageTable(language), language);
    return out.str();
}

// The text between `open` (searched from `from`) and the next `close`.
std::string Between(const std::string& page, const std::string& open, const std::string& close,
                    std::size_t from = 0) {
    const std::size_t start = page.find(open, from);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = page.find(close, start + open.size());
    return page.substr(start + open.size(), end - start - open.size());
}

// The contestant's section, from its opening tag to its end.
std::string SectionOf(const std::string& page, const std::string& escapedId) {
    return Between(page, "data-id=\"" + escapedId + "\"><h2>", "</section>");
}

// The hourly rows a section hands to the page's script, split at ";" and ",".
std::vector<std::vector<std::string>> ChartRows(const std::string& section) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream data(Between(section, "data-h=\"", "\""));
    for (std::string row; std::getline(data, row, ';');) {
        rows.emplace_back();
        std::istringstream values(row);
        for (std::string value; std::getline(values, value, ',');) {
            rows.back().push_back(value);
        }
    }
    if (!data.str().empty() && data.str().back() == ';') {
        rows.emplace_back();  // the last series stays 0 all day
    }
    return rows;
}

// The charts' series as the page's script gets them.
nlohmann::json ChartsOf(const std::string& page) {
    return nlohmann::json::parse(Between(page, "var PM=", ";\n(function"))["charts"];
}

TEST(JuryReport, HtmlPageHoldsEveryContestantInRankOrderEachWithItsJudgement) {
    for (int language : {0, 1}) {
        const StringTable strings = LanguageTable(language);
        const std::string page = Page(Field(), language);
        SCOPED_TRACE(language);
        EXPECT_THAT(page, HasSubstr(language == 1 ? "lang=\"en\"" : "lang=\"hu\""));
        EXPECT_THAT(page, HasSubstr(strings.LangString(ReportTitleText)));
        EXPECT_EQ(page.find("<b>"), std::string::npos) << "no text goes in unescaped";

        // The table's rows in rank order, each linking to its section.
        const std::size_t body = page.find("<tbody>");
        const std::size_t a = page.find("<a href=\"#c0\">17</a>", body);
        const std::size_t b = page.find("<a href=\"#c1\">5&lt;b&gt;</a>", body);
        const std::size_t c = page.find("<a href=\"#c2\">9</a>", body);
        EXPECT_TRUE(a < b && b < c) << "rank order";
        EXPECT_THAT(page, HasSubstr("id=\"c1\" data-id=\"5&lt;b&gt;\""));

        // Each section: charts for a file that was read, its verdict, its file and its problems.
        const std::string ranked = SectionOf(page, "17");
        EXPECT_THAT(ranked, HasSubstr("data-h=\"24;"));
        EXPECT_THAT(ranked, HasSubstr(strings.LangString(FirstVerdictText)));
        EXPECT_THAT(ranked, HasSubstr(strings.LangString(RankText) + ": 1"));
        EXPECT_THAT(ranked, HasSubstr(strings.LangString(991)));
        const std::string inconsistent = SectionOf(page, "5&lt;b&gt;");
        EXPECT_THAT(inconsistent, HasSubstr("data-h=\"24;"));
        EXPECT_THAT(inconsistent, HasSubstr(strings.LangString(FirstVerdictText + 2)));
        EXPECT_THAT(inconsistent, HasSubstr("/c/&lt;b&gt;/5.nrg"));
        EXPECT_THAT(inconsistent, HasSubstr("<li>Hour 3, Coal: &quot;odd&quot;, really</li>"));
        const std::string unreadable = SectionOf(page, "9");
        EXPECT_THAT(unreadable, Not(HasSubstr("data-h=")));
        EXPECT_THAT(unreadable, HasSubstr(strings.LangString(FirstVerdictText + 3)));
        EXPECT_THAT(unreadable, HasSubstr("<li>it is 100 bytes long</li>"));

        // Why a file is not ranked stands in its row of the table, nothing for a ranked one.
        const std::string table = Between(page, "<tbody>", "</tbody>");
        EXPECT_THAT(table, HasSubstr("<td class=\"why\"><ul><li>it is 100 bytes long</li></ul>"));
        EXPECT_THAT(table, HasSubstr("<td class=\"why\"></td>"));
        EXPECT_THAT(page, Not(HasSubstr("id=\"problems\""))) << "no summary at the end";
        EXPECT_THAT(page, HasSubstr("addEventListener('beforeprint'")) << "a print draws all";
    }
}

// The ranking table holds what the jury needs beside each row: the first three problems of a
// file not ranked (the rest folded), the file names of rows that share an ID.
TEST(JuryReport, HtmlTableSaysBesideEachRowWhyItIsNotRanked) {
    const auto problems = [](int count) {
        std::vector<Problem> list;
        for (int i = 1; i <= count; ++i) {
            list.push_back({"change", "Coal", "problem " + std::to_string(i)});
        }
        return list;
    };
    const struct {
        int count;
        std::vector<std::string> shown;
        std::vector<std::string> folded;
    } cases[] = {
        {1, {"problem 1"}, {}},
        {3, {"problem 1", "problem 2", "problem 3"}, {}},
        {4, {"problem 1", "problem 2", "problem 3"}, {"problem 4"}},
        {70, {"problem 1", "problem 2", "problem 3"}, {"problem 4", "problem 70"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<Record> records = Field();
        records[1].problems = problems(c.count);
        const std::string row =
            Between(Page(records), "<a href=\"#c1\">", "</tr>", Page(records).find("<tbody>"));
        const std::string why = Between(row, "<td class=\"why\">", "</td>");
        const std::string open = why.substr(0, why.find("<details>"));
        for (const std::string& text : c.shown) {
            EXPECT_THAT(open, HasSubstr("<li>" + text + "</li>"));
        }
        EXPECT_THAT(open, Not(HasSubstr("problem 4<")));
        if (c.folded.empty()) {
            EXPECT_THAT(why, Not(HasSubstr("<details>")));
            continue;
        }
        EXPECT_THAT(why,
                    HasSubstr("<summary>and " + std::to_string(c.count - 3) + " more</summary>"));
        for (const std::string& text : c.folded) {
            EXPECT_THAT(why.substr(why.find("<details>")), HasSubstr("<li>" + text + "</li>"));
        }
        // The contestant's own section lists every one.
        EXPECT_THAT(SectionOf(Page(records), "5&lt;b&gt;"),
                    HasSubstr("<li>problem " + std::to_string(c.count) + "</li>"));
    }

    // Two unreadable rows of one folder, told apart by their files; a lone ID carries none.
    std::vector<Record> records = Field();
    Record notes = records[2];
    notes.path = "/c/9/notes.txt";
    records[2].path = "/c/9/9.nrg";
    records.push_back(notes);
    const std::string page = Page(records);
    const std::string table = Between(page, "<tbody>", "</tbody>");
    EXPECT_THAT(table, HasSubstr(">9</a> <small class=\"file\">9.nrg</small>"));
    EXPECT_THAT(table, HasSubstr(">9</a> <small class=\"file\">notes.txt</small>"));
    EXPECT_THAT(table, HasSubstr(">17</a></td>"));
    EXPECT_THAT(page, HasSubstr("<h2>9 <small class=\"file\">notes.txt</small> &middot;"));
    // A long ID may wrap; the day never does.
    EXPECT_THAT(page, HasSubstr("td.id{max-width:12em;overflow-wrap:anywhere}"));
    EXPECT_THAT(page, HasSubstr("td.day{white-space:nowrap}"));
    EXPECT_THAT(table, HasSubstr("<td class=\"day\">2007-01-10</td>"));
}

// Bytes that are no UTF-8 in a path, an ID or a problem's text come out as U+FFFD in the CSV
// and the page, and a text cell a spreadsheet would compute is written as text.
TEST(JuryReport, CsvAndHtmlAreValidUtf8AndCsvCellsAreNeverFormulas) {
    std::vector<Record> records = Field();
    records[0].id = "-2-3";
    records[0].path = "=HYPERLINK(\"x\")/1.nrg";
    records[0].installedGw = 6.499999999999999;
    records[1].id = "17\xE9t\xFF";
    records[1].path = "/c/\xC3/\xED\xA0\x80.nrg";  // a cut character and a surrogate
    records[1].problems = {{"x", "@SUM(A1)", "+1 \xF5\x80"}};
    std::ostringstream csv;
    WriteCsv(csv, records);
    const std::string page = Page(records);
    for (const std::string& text : {csv.str(), page}) {
        EXPECT_EQ(ValidUtf8(text), text);
    }
    EXPECT_THAT(page, HasSubstr("17\xEF\xBF\xBDt\xEF\xBF\xBD"));
    std::istringstream lines(csv.str());
    std::string heading, first, second;
    std::getline(lines, heading);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first.rfind("1,\"'-2-3\",\"'=HYPERLINK(\"\"x\"\")/1.nrg\",results,", 0), 0u) << first;
    EXPECT_THAT(first, HasSubstr(",4,6.5,0.30000000000000004,")) << "installed as shown";
    EXPECT_THAT(second, HasSubstr(",17\xEF\xBF\xBDt\xEF\xBF\xBD,/c/\xEF\xBF\xBD/"));
    EXPECT_THAT(second, HasSubstr(",\"'+1 \xEF\xBF\xBD\xEF\xBF\xBD\",x,\"'@SUM(A1)\""));
    EXPECT_EQ(RecordJson(records[0])["installed_gw"].get<double>(), 6.5);
}

TEST(JuryReport, HtmlChartsShowEachRowInTheWindowsColour) {
    std::vector<Record> records = Field();
    Record& r = records[0];
    for (int h = 0; h < 24; ++h) {
        r.hourly[HourlyStorage][h] = 1111;
        r.hourly[HourlyDemand][h] = 2222;
        r.hourly[HourlyProduction][h] = 3333;
    }
    const StringTable strings = LanguageTable(1);
    const std::string page = Page(records);
    const nlohmann::json charts = ChartsOf(page);
    ASSERT_EQ(charts.size(), 2u);
    const auto rows = ChartRows(SectionOf(page, "17"));
    ASSERT_EQ(rows.size(), 1 + charts[0]["series"].size() + charts[1]["series"].size());

    // The window's lower chart: storage white, demand yellow, production magenta, storage drawn
    // last so that it lies on top.
    const struct {
        int name;
        std::string colour;
        std::string value;
    } window[] = {{30, "#FF00FF", "3333"}, {29, "#FFFF00", "2222"}, {28, "#FFFFFF", "1111"}};
    const nlohmann::json& lower = charts[1]["series"];
    ASSERT_EQ(lower.size(), std::size(window));
    for (std::size_t i = 0; i < lower.size(); ++i) {
        SCOPED_TRACE(window[i].name);
        EXPECT_EQ(lower[i]["name"], strings.LangString(window[i].name));
        EXPECT_EQ(lower[i]["colour"], window[i].colour);
        EXPECT_EQ(rows[1 + charts[0]["series"].size() + i],
                  std::vector<std::string>(24, window[i].value));
    }

    // The kinds stacked from Nuclear at the bottom to the storage plant on top, in their colours.
    const nlohmann::json& upper = charts[0]["series"];
    ASSERT_EQ(upper.size(), std::size_t(KindCount));
    EXPECT_EQ(upper[0]["name"], strings.LangString(101 + Nuclear));
    EXPECT_EQ(upper[0]["colour"], "#FF0000");
    EXPECT_EQ(upper[1]["name"], strings.LangString(101 + Coal));
    EXPECT_EQ(upper[1]["colour"], "#C3C3C3");
    EXPECT_EQ(rows[2], std::vector<std::string>(24, "2000")) << "coal";
    EXPECT_EQ(upper[6]["name"], strings.LangString(101 + Reserve));
    EXPECT_EQ(upper[6]["colour"], "#0000FF");
    EXPECT_EQ(rows[7][0], "500");
    EXPECT_EQ(rows[7][12], "-500") << "the storage plant's output with its sign";
}

TEST(JuryReport, HtmlChartDataHoldsTheHoursRunInWholeMegawatts) {
    Record r = Field()[0];
    r.hours = 3;
    r.hourly = {};
    r.hourly[Coal] = {1234.5, 1235.5, -0.4};  // halves to the even neighbour
    r.hourly[Gas] = {0.4, -0.4, 0};           // shows as 0 all day: an empty row
    r.hourly[HourlyDemand] = {std::nan(""), 1e300, 7};
    r.hourly[HourlyDemand][5] = 999;  // an hour not run stays out
    const auto rows = ChartRows(SectionOf(Page({r}), "17"));
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], std::vector<std::string>{"3"});
    EXPECT_EQ(rows[2], (std::vector<std::string>{"1234", "1236", "0"})) << "coal";
    EXPECT_TRUE(rows[6].empty()) << "gas";
    EXPECT_EQ(rows[9][0], "0") << "a demand that is no number";
    EXPECT_EQ(rows[9].size(), 3u);
}

TEST(JuryReport, HtmlPageNeedsNothingFromOutside) {
    const std::string page = Page(Field());
    for (const char* reference :
         {"http:", "https:", "file:", "src=", "url(", "@import", "<link", "=\"//"}) {
        EXPECT_EQ(page.find(reference), std::string::npos) << reference;
    }
    std::size_t links = 0;
    for (std::size_t at = page.find("href="); at != std::string::npos;
         at = page.find("href=", at + 1)) {
        EXPECT_EQ(page.compare(at, 7, "href=\"#"), 0) << "a link within the page";
        ++links;
    }
    EXPECT_GT(links, 0u);
}

// The hourly rows are the bulk of a large report: a contestant adds a small, fixed amount, the
// ten rows of a day at up to five digits each included.
TEST(JuryReport, HtmlPageGrowsByLittleMoreThanTheChartsDataPerContestant) {
    auto field = [](int count) {
        std::vector<Record> records;
        for (int i = 0; i < count; ++i) {
            Record r = Field()[i % 2];
            r.id = std::to_string(100000 + i);
            r.path = "/competition/" + r.id + "/" + r.id + ".nrg";
            for (auto& row : r.hourly) {
                row.fill(-9876.5 - i % 7);
            }
            records.push_back(r);
        }
        return records;
    };
    const std::size_t empty = Page({}).size();
    const std::size_t ten = Page(field(10)).size();
    const std::size_t hundred = Page(field(110)).size();
    EXPECT_LT(empty, 20000u);
    const double perContestant = double(hundred - ten) / 100;
    EXPECT_LT(perContestant, 2500) << "10,000 contestants in at most 25 MB";
    EXPECT_LE(double(ten - empty) / 10, perContestant + 50) << "nothing grows faster than linear";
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

// A file of huge values overflowed its figures: the CLI's table and the HTML report show the
// word of their language where a number would stand, and the report's sorting puts it last.
TEST(JuryReport, TableAndHtmlShowAFigureThatOverflowedAsTheWord) {
    std::vector<Record> field = Field();
    field[0].unitCost = std::numeric_limits<double>::infinity();
    field[0].relativeDeviation = std::nan("");
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        const StringTable strings = LanguageTable(language);
        const std::string word = language == 1 ? "out of range" : "tartományon kívül";
        std::ostringstream table;
        WriteTable(table, field, strings);
        const std::string page = Page(field, language);
        for (const std::string& text : {table.str(), page}) {
            EXPECT_THAT(text, Not(HasSubstr("inf")));
            EXPECT_THAT(text, Not(HasSubstr("nan")));
        }
        std::istringstream lines(table.str());
        std::string heading, first;
        std::getline(lines, heading);
        std::getline(lines, first);
        EXPECT_THAT(first, HasSubstr(word + "  "));
        EXPECT_THAT(page, HasSubstr("<td class=\"num\" data-v=\"\">" + word + "</td>"));
        EXPECT_THAT(page, HasSubstr("<td class=\"num\" data-v=\"0.30\">0.30</td>"));
    }
}

}  // namespace
}  // namespace powermix::jury
