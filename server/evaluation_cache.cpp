// The records evaluated so far.
#include "evaluation_cache.h"

namespace powermix::server {

// Keeps jury records in a map by submission number and language index under one mutex; Find
// answers a copy, and Keep leaves a record already there as it is.
std::optional<jury::Record> EvaluationCache::Find(std::int64_t number, int languageIndex) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_records.find({number, languageIndex});
    return found == m_records.end() ? std::nullopt : std::optional(found->second);
}

void EvaluationCache::Keep(std::int64_t number, int languageIndex, const jury::Record& record) {
    std::lock_guard lock(m_mutex);
    m_records.emplace(std::pair(number, languageIndex), record);
}

}  // namespace powermix::server
