// What the page shows, as JSON for its script: every text already formatted here, so the
// script only places texts and draws.
#pragma once

#include <nlohmann/json.hpp>

#include "web_day.h"

namespace powermix::web {

/// Plant panels, summary panels, clock, run state, day labels and the hourly series.
nlohmann::json MainView(const WebDay& day);
/// The plant data dialog filled for plant `kind`; `timerRunning` locks the units.
nlohmann::json PlantDialogView(const WebDay& day, int kind, bool timerRunning);
/// The statistics dialog's figures; an empty object while no hour has run.
nlohmann::json StatView(const WebDay& day);
/// The dates of a month's table for the date dialog: short date and weekday text per row.
nlohmann::json DateListView(const WebDay& day, int month);
/// The season dialog: the session's set-up with the lists given (kind indices, top first) run
/// on every day of January (0), August (1) or both (2); its table, summary, bars and each bar's
/// days with their month (0 January, 1 August) and row, the day list's heading, and each
/// figure's best and worst day (null without one), every text formatted.
nlohmann::json SeasonView(const WebDay& day, const std::vector<int>& up,
                          const std::vector<int>& down, int months);
/// Strings 0 … 999 of the table in effect that have an entry.
nlohmann::json StringsView(const WebDay& day);

}  // namespace powermix::web
