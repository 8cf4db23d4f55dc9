// The best mixes of a round's fixed day for its board: searched once per day in the
// background, on one core of the server's gate, so that the board's poll and the class's
// submissions never wait for them.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "api_answers.h"
#include "cpu_gate.h"
#include "mix_search.h"
#include "string_table.h"

namespace powermix::server {

class DayBestMixes {
  public:
    /// `configText`: the plants' configuration the days are searched with (the built-in one
    /// unless a test gives a smaller one).
    DayBestMixes(CpuGate& cpu, std::string configText);
    /// Stops the searches still running and waits for them.
    ~DayBestMixes();
    DayBestMixes(const DayBestMixes&) = delete;
    DayBestMixes& operator=(const DayBestMixes&) = delete;

    /// Whether the day's best mixes are searched; the first question starts the search.
    bool Ready(const std::string& monthCode, const std::string& date);
    /// The board's table of the day's best mixes in the language of `strings`, as the page's
    /// "Best mixes for this day…" shows them with the default lists, and the day as the
    /// board's rows show theirs; nothing until Ready.
    std::optional<json> Of(const std::string& monthCode, const std::string& date,
                           const StringTable& strings);

  private:
    struct Day {
        search::SearchProgress progress;
        std::optional<search::SearchResult> result;  ///< set once, under m_mutex
    };
    void Search(Day& day, const std::string& monthCode, const std::string& date);

    CpuGate& m_cpu;
    const std::string m_configText;
    std::mutex m_mutex;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Day>> m_days;
    std::vector<std::thread> m_searches;
};

}  // namespace powermix::server
