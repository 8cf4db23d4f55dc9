// The records evaluated so far and the live mark.
#include "evaluation_cache.h"

#include "secrets.h"

namespace powermix::server {

EvaluationCache::EvaluationCache() : m_startMark(RandomToken().substr(0, 16)) {}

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
