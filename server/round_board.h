// What a round's board shows: the top of the class by the jury's rule, with every figure as
// the jury's tables show it, and the mark a board polls with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api_answers.h"
#include "record.h"
#include "storage.h"
#include "string_table.h"

namespace powermix::server {

/// The most rows a board shows.
constexpr std::size_t BoardRows = 10;

/// The mark of what a board shows, read from the database alone, so that every server over
/// it gives the same: the students joined, the latest submission, whether the round is open
/// and shows the best mixes (and whether this server has them searched); then, after "~", a short
/// hash of the leader's nickname.
class BoardMark {
  public:
    BoardMark(const Round& round, const RoundActivity& activity, UnixTime now, bool bestReady);

    /// Whether the board that polls with `since` shows what it would be shown now.
    bool Unchanged(const std::string& since) const;
    /// The full mark with the leader the ranking gives (nothing: no one ranked).
    std::string With(const std::optional<std::string>& leader) const;
    /// Whether the leader of the full mark `since` is another than `leader`; false for a board
    /// that polls the first time.
    static bool LeaderChanged(const std::string& since, const std::optional<std::string>& leader);

  private:
    std::string m_activity;
};

/// The first BoardRows ranked records as the board lists them; the day only where it differs
/// from the round's fixed day.
json BoardTop(const std::vector<jury::Record>& ranked, const StringTable& strings,
              const Round& round);

}  // namespace powermix::server
