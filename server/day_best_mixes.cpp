// A day's search runs on one thread inside a slot of the gate: a class's submissions are
// judged on the other cores meanwhile, and a second board of the same day waits for nothing.
#include "day_best_mixes.h"

#include "best_mix_figures.h"
#include "capped_front.h"
#include "program_start.h"

namespace powermix::server {

// Searches each day once and answers from the kept result. Ready enters the day in m_days and
// starts its thread; Search works without the lock and takes it only to store the result; Of
// copies the result under the lock and builds the table from the copy. Entries stay in the map
// until destruction, so the Day a thread refers to remains valid.
DayBestMixes::DayBestMixes(CpuGate& cpu, std::string configText)
    : m_cpu(cpu), m_configText(std::move(configText)) {}

// The lock is released before the joins: Search needs the same mutex to store its result, and a
// join under it would wait forever.
DayBestMixes::~DayBestMixes() {
    {
        const std::lock_guard lock(m_mutex);
        for (auto& [key, day] : m_days) {
            day->progress.stop = true;
        }
    }
    for (std::thread& search : m_searches) {
        search.join();
    }
}

bool DayBestMixes::Ready(const std::string& monthCode, const std::string& date) {
    const std::lock_guard lock(m_mutex);
    // A new key gives an empty pointer, filled under the same lock, so two boards asking at once
    // start one search.
    std::unique_ptr<Day>& day = m_days[{monthCode, date}];
    if (!day) {
        day = std::make_unique<Day>();
        m_searches.emplace_back(
            [this, &found = *day, monthCode, date] { Search(found, monthCode, date); });
    }
    return day->result.has_value();
}

std::optional<json> DayBestMixes::Of(const std::string& monthCode, const std::string& date,
                                     const StringTable& strings) {
    search::SearchResult result;
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_days.find({monthCode, date});
        if (found == m_days.end() || !found->second->result) {
            return std::nullopt;
        }
        result = *found->second->result;
    }
    const search::CappedFront capped = search::CapFront(result.front, search::DefaultMaxDeviation);
    const view::BestMixTable table =
        view::BestMixTableOf(strings, capped, view::LowestDeviation(result));
    json rows = json::array();
    for (const view::BestMixTable::Row& row : table.rows) {
        rows.push_back({{"cells", row.cells}});
    }
    return json{{"day", date},
                {"headings", view::BestMixHeadings(strings)},
                {"rows", rows},
                {"balancedRow", table.balancedRow < 0 ? json(nullptr) : json(table.balancedRow)}};
}

void DayBestMixes::Search(Day& day, const std::string& monthCode, const std::string& date) {
    search::SearchResult result;
    // An exception leaving a thread's function would end the whole process through std::terminate.
    try {
        SimState state;
        ResetState(state);
        ProfileTables tables;
        ConfigureProgram(state, tables, OpenConfiguration("", m_configText));
        const std::optional<Month> month = MonthOfCode(monthCode);
        const std::optional<int> row =
            month ? RowOfDate(SolarTable(tables, *month), date) : std::nullopt;
        if (row) {
            ChooseToday(state, tables, *month, *row);
            const SimState base = search::SearchBase(state);
            const StartSettings settings = DefaultListSettings(state, *month);
            result = m_cpu.Run(
                [&] { return search::SearchBestMixes(base, tables, settings, 1, day.progress); });
        }
    } catch (const std::exception&) {
        // A round's day is checked when it is started; what cannot be searched shows no mix.
    }
    const std::lock_guard lock(m_mutex);
    // Set even when the month or date is unknown or the search threw: Ready then turns true with
    // an empty result, and the day is not tried again.
    day.result = std::move(result);
}

}  // namespace powermix::server
