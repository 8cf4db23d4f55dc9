// Fuzzing the jury's writers on fuzzed records: any IDs, paths, problems and figures, ties and
// near-ties, ranked by any keys. The JSON parses, the CSV, the page and the table are valid
// UTF-8, every CSV line has the heading's number of fields, and no input reaches the page as
// markup: every tag and attribute there is the writer's own.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ranking.h"
#include "report.h"
#include "texts.h"
#include "utf8.h"

using namespace powermix;

namespace {

void Require(bool promise) {
    if (!promise)
        std::abort();
}

bool IsUtf8(const std::string& text) {
    return ValidUtf8(text) == text;
}

// Figures that tie, tie as shown only, or differ: a fuzzed one now and then.
std::optional<double> Figure(FuzzedDataProvider& in) {
    static const double pool[] = {0.0,     -0.0,  1.2345, 1.2349, 1.2351, 764.513, 764.51,
                                  764.505, 468.6, 468.65, -12.0,  1e300,  5e-324,  -1e-9};
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return std::nullopt;
        case 1:
            return in.ConsumeFloatingPoint<double>();
        default:
            return pool[in.ConsumeIntegralInRange<std::size_t>(0, std::size(pool) - 1)];
    }
}

jury::Record FuzzedRecord(FuzzedDataProvider& in, const std::vector<std::string>& ids) {
    jury::Record r;
    // IDs repeat often, so that rows of one ID and ties meet.
    r.id = in.ConsumeBool() && !ids.empty()
               ? ids[in.ConsumeIntegralInRange<std::size_t>(0, ids.size() - 1)]
               : in.ConsumeRandomLengthString(24);
    r.path = in.ConsumeRandomLengthString(60);
    r.format = jury::Format(in.ConsumeIntegralInRange(0, 2));
    r.complete = in.ConsumeBool();
    if (in.ConsumeBool()) {
        r.day =
            jury::FoundDay{in.ConsumeBool() ? Month::January : Month::August,
                           in.ConsumeIntegralInRange(0, 309),
                           {in.ConsumeIntegralInRange(-1, 10000), in.ConsumeIntegralInRange(0, 13),
                            in.ConsumeIntegralInRange(0, 32)}};
    }
    for (int& units : r.units) {
        units = in.ConsumeIntegralInRange(-2, 1000);
    }
    r.installedGw = in.ConsumeFloatingPoint<double>();
    r.co2PerEnergy = Figure(in);
    r.unitCost = Figure(in);
    r.relativeDeviation = Figure(in);
    r.exportImport = Figure(in);
    r.verdict = jury::Verdict(in.ConsumeIntegralInRange(0, 3));
    r.internalFault = in.ConsumeBool();
    for (int n = in.ConsumeIntegralInRange(0, 6); n > 0; --n) {
        r.problems.push_back({in.ConsumeRandomLengthString(16), in.ConsumeRandomLengthString(16),
                              in.ConsumeRandomLengthString(80)});
    }
    if (in.ConsumeBool()) {
        r.sameId.push_back(in.ConsumeRandomLengthString(30));
    }
    r.hours = in.ConsumeIntegralInRange(-1, 25);
    for (auto& row : r.hourly) {
        row.fill(in.ConsumeFloatingPoint<double>());
    }
    return r;
}

// The fields of each CSV record, quotes and line breaks within quotes followed.
std::vector<std::size_t> FieldCounts(const std::string& csv) {
    std::vector<std::size_t> counts;
    std::size_t fields = 1;
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            ++fields;
        } else if (c == '\n') {
            counts.push_back(fields);
            fields = 1;
        }
    }
    Require(!quoted);
    return counts;
}

// Every "<" of the page opens one of the writer's tags with well-formed attributes, and no ">"
// stands in text: an input that escaped its escaping would break one or the other.
void RequireOwnMarkup(const std::string& page) {
    static const std::set<std::string, std::less<>> tags = {
        "!DOCTYPE", "html", "head",  "meta",    "title",   "style",   "body", "h1",   "h2",
        "h3",       "p",    "table", "thead",   "tbody",   "tr",      "th",   "td",   "a",
        "small",    "ul",   "li",    "details", "summary", "section", "div",  "span", "script"};
    std::size_t i = 0;
    while (i < page.size()) {
        if (page[i] == '>') {
            std::abort();  // a ">" in text
        }
        if (page[i] != '<') {
            ++i;
            continue;
        }
        ++i;
        if (i < page.size() && page[i] == '/') {
            ++i;
        }
        std::size_t end = i;
        while (end < page.size() &&
               (std::isalnum(static_cast<unsigned char>(page[end])) || page[end] == '!')) {
            ++end;
        }
        const std::string_view name(page.data() + i, end - i);
        Require(tags.count(name) == 1);
        i = end;
        // Attributes: name="value" or a bare name, the value without '"' and '<'.
        while (i < page.size() && page[i] != '>') {
            if (page[i] == ' ') {
                ++i;
                continue;
            }
            while (i < page.size() &&
                   (std::isalnum(static_cast<unsigned char>(page[i])) || page[i] == '-')) {
                ++i;
            }
            if (i < page.size() && page[i] == '=') {
                Require(i + 1 < page.size() && page[i + 1] == '"');
                const std::size_t close = page.find('"', i + 2);
                Require(close != std::string::npos);
                Require(page.find('<', i + 2) > close);
                i = close + 1;
            } else {
                Require(i < page.size() && (page[i] == ' ' || page[i] == '>'));
            }
        }
        Require(i < page.size());
        ++i;
        // The style and the script are the writer's own text, inputs never reach them.
        for (const char* raw : {"style", "script"}) {
            if (name == raw && page[end - name.size() - 1] != '/') {
                const std::size_t close = page.find("</" + std::string(raw) + ">", i);
                Require(close != std::string::npos);
                i = close;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    static const StringTable tables[] = {jury::LanguageTable(0), jury::LanguageTable(1)};
    const int language = in.ConsumeIntegralInRange(0, 1);
    std::vector<jury::SortKey> keys = jury::DefaultSortKeys();
    if (in.ConsumeBool()) {
        keys = {jury::SortKey::Export, jury::SortKey::Co2};
    }
    std::vector<std::string> ids;
    std::vector<jury::Record> records;
    for (int n = in.ConsumeIntegralInRange(0, 12); n > 0; --n) {
        records.push_back(FuzzedRecord(in, ids));
        ids.push_back(records.back().id);
    }
    jury::Rank(records, keys);
    for (std::size_t i = 1; i < records.size(); ++i) {
        // Ranks never fall down the list, and a tie is a tie as shown.
        if (records[i].rank && records[i - 1].rank) {
            Require(*records[i - 1].rank <= *records[i].rank);
            Require((*records[i - 1].rank == *records[i].rank) ==
                    (jury::CompareForRank(records[i - 1], records[i], keys) == 0));
        }
    }

    const nlohmann::json parsed = nlohmann::json::parse(jury::RecordsJsonText(records));
    Require(parsed.size() == records.size());

    std::ostringstream csv, table, page;
    jury::WriteCsv(csv, records);
    jury::WriteTable(table, records, tables[language]);
    jury::WriteHtml(page, records, tables[language], language, keys);
    for (const std::string& text : {csv.str(), table.str(), page.str()}) {
        Require(IsUtf8(text));
    }
    const std::vector<std::size_t> counts = FieldCounts(csv.str());
    Require(counts.size() == records.size() + 1);
    for (std::size_t fields : counts) {
        Require(fields == counts.front());
    }
    RequireOwnMarkup(page.str());
    return 0;
}
