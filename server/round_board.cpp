// A board's rows and mark.
#include "round_board.h"

#include "ranking.h"
#include "report.h"
#include "secrets.h"

namespace powermix::server {

namespace {

// Builds the marks a polling board compares and the rows it lists. A mark is a part known without
// ranking, then "~", then twelve hex digits of the leader's hash or "-" for none. Unchanged looks
// at the first part alone, so a poll can be answered before anyone is ranked; LeaderChanged looks
// at the second alone.
std::string LeaderHash(const std::optional<std::string>& leader) {
    return leader ? Sha256Hex(*leader).substr(0, 12) : "-";
}

// Shown, and then searched: a board that showed the best mixes as not ready yet gets them.
std::string BestMark(const Round& round, bool bestReady) {
    if (!round.showBest) {
        return "";
    }
    return bestReady ? "B" : "b";
}

}  // namespace

// Five joined, three submitted, latest submission 42, still open, best mixes shown but not ready:
// "5.3.42ob".
BoardMark::BoardMark(const Round& round, const RoundActivity& activity, UnixTime now,
                     bool bestReady)
    : m_activity(std::to_string(activity.joined) + "." + std::to_string(activity.submitted) + "." +
                 std::to_string(activity.latestSubmission) + "." +
                 (now < round.closesAt ? "o" : "c") + BestMark(round, bestReady)) {}

bool BoardMark::Unchanged(const std::string& since) const {
    // The "~" closes the compared part; without it "5.3.42o" would also match a mark starting
    // "5.3.42ob".
    return since.starts_with(m_activity + "~");
}

std::string BoardMark::With(const std::optional<std::string>& leader) const {
    return m_activity + "~" + LeaderHash(leader);
}

bool BoardMark::LeaderChanged(const std::string& since, const std::optional<std::string>& leader) {
    const auto tilde = since.find('~');
    return tilde != std::string::npos && since.substr(tilde + 1) != LeaderHash(leader);
}

json BoardTop(const std::vector<jury::Record>& ranked, const StringTable& strings,
              const Round& round) {
    json top = json::array();
    for (const jury::Record& record : ranked) {
        // Stops at the first record without a rank, so the ranked ones must come first.
        if (!record.rank || top.size() == BoardRows) {
            break;
        }
        const std::string day = jury::DayLabel(record);
        top.push_back({{"rank", *record.rank},
                       {"nickname", record.id},
                       {"mix", jury::UnitsLabel(record, strings)},
                       {"co2", jury::ShownFigure(record, jury::SortKey::Co2, strings)},
                       {"price", jury::ShownFigure(record, jury::SortKey::Cost, strings)},
                       {"deviation", jury::ShownFigure(record, jury::SortKey::Deviation, strings)},
                       {"day", round.date == day ? json(nullptr) : json(day)}});
    }
    return top;
}

}  // namespace powermix::server
