// Fuzzing the jury's evaluation of one file of any format, with its JSON, CSV and table
// writers: every input gets a record, no exception escapes, and the JSON is always valid.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "evaluate.h"
#include "ranking.h"
#include "report.h"

using namespace powermix;

namespace {

void Require(bool promise) {
    if (!promise)
        std::abort();
}

// The first byte chooses the format by the file's name: results, results text, jury file.
std::string FileFor(std::uint8_t choice) {
    static const std::string folder = "/tmp/powermix_jury_fuzz_" + std::to_string(::getpid());
    static const bool made = [] { return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST; }();
    Require(made);
    const char* const names[] = {"/12.nrg", "/12.txt", "/12.ini", "/12.NRG"};
    return folder + names[choice % 4];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const jury::Context context(std::nullopt, 1);
    const std::string path = FileFor(data[0]);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));

    std::vector<jury::Record> records;
    try {
        records = jury::EvaluateAll(context, std::vector<std::string>{path}, 1);
    } catch (...) {
        Require(false);  // no file can end the batch
    }
    Require(records.size() == 1 && records[0].path == path);
    Require(records[0].verdict != jury::Verdict::Unreadable || !records[0].problems.empty());
    for (const jury::Problem& problem : records[0].problems)
        Require(!problem.code.empty() && !problem.text.empty());
    jury::Rank(records, jury::DefaultSortKeys());
    Require(records[0].rank.has_value() == jury::IsRankable(records[0]));

    const nlohmann::json parsed = nlohmann::json::parse(jury::RecordsJsonText(records));
    Require(parsed.size() == 1 && parsed[0]["verdict"] == jury::VerdictName(records[0].verdict));
    std::ostringstream csv, table;
    jury::WriteCsv(csv, records);
    jury::WriteTable(table, records, context.Strings());
    Require(csv.str().find('\n') != std::string::npos && !table.str().empty());
    return 0;
}
