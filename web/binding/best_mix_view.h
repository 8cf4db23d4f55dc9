// The page's "Best mixes for this day" dialog: the search shared out over the page's workers
// (each runs one share of the library's search on a session of its own), the shares' fronts
// joined by the library, and the texts and figures the dialog shows, formatted here.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "best_mix_figures.h"
#include "mix_share.h"
#include "web_day.h"

namespace powermix::web {

/// What a search reads from the window: the lists' order (kind indices, top first) and the
/// month; the day is the session's.
StartSettings SearchSettings(const std::vector<int>& up, const std::vector<int>& down, Month month);

/// The dialog before the search: its fixed texts, the day, the combinations to look at, and
/// the marks of the plants' own mix and of the day run with it (null where there is none).
nlohmann::json BestMixIntro(const WebDay& day, const StartSettings& settings);

/// One worker's share of the search on the session's day.
class BestMixShare {
  public:
    BestMixShare(const WebDay& day, const StartSettings& settings, int part, int parts);
    /// Looks at up to `chunks` more chunks; false once the share is done.
    bool Step(int chunks) { return m_share.Step(chunks); }
    /// Combinations of this share looked at so far.
    double Done() const { return static_cast<double>(m_share.Done()); }
    /// The share's result so far, as JoinedFrontView takes it.
    std::string ResultJson() const;

  private:
    SimState m_base;
    search::SearchShare m_share;
};

/// The shares' results (each as ResultJson gives it) joined into the front of the whole
/// search and its members within the cap `maxDeviation` (as the user typed it), with the
/// table's rows, the plot's points and bands and the status line; "front", "picks",
/// "lowest_deviation", "front_size" and "max_deviation" as powermix-cli best --json prints
/// them; the status line tells the time the search took when `time` is given. A cap that is
/// no number of percent ≥ 0 gives only {"refused": the message}.
nlohmann::json JoinedFrontView(const WebDay& day, const nlohmann::json& shares,
                               std::string_view maxDeviation,
                               const std::optional<view::SearchTime>& time = std::nullopt);

/// Sets a front member's units on the plants as the plant dialog would; false (nothing
/// changed) once a run has started or for units the plants cannot take.
bool ApplyMixUnits(WebDay& day, const std::vector<int>& units);

/// Whether the menu shows the item: the page has no settings file, so as the window without
/// one, a contestant whose ID is a whole number (a competition) does not have it.
bool BestMixOffered(const WebDay& day);

}  // namespace powermix::web
