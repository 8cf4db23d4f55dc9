// powermix-cli season: the set-up of run on every day of a month or of both, and the spread
// of the figures.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli_day.h"
#include "season.h"
#include "string_table.h"

namespace powermix::cli {

struct SeasonOptions {
    RunOptions setup;           ///< --config, --units, --power, --manual, --up, --down
    std::string month = "aug";  ///< jan, aug or both
    bool json = false;
    bool csv = false;
    std::string lang = "en";
};

/// The days of the season. Throws UsageError for a bad option, as PrepareState does.
std::vector<SeasonDay> RunSeasonDays(const SeasonOptions& options);

/// One line per day: date, month, row and the three figures, headed in the table's language.
void WriteSeasonCsv(std::ostream& out, const std::vector<SeasonDay>& days,
                    const StringTable& strings);
/// The statistics as the window's table shows them, one column per figure, and the days
/// within 1 % deviation.
void WriteSeasonTable(std::ostream& out, const std::vector<SeasonDay>& days,
                      const StringTable& strings);

}  // namespace powermix::cli
