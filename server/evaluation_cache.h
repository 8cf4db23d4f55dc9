// The jury's records of the submissions evaluated so far, kept by number (a submission never
// changes) and the language of their texts, and the live mark that changes with every submission
// kept, so that the jury's page asks for the ranking again only when it may differ.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "evaluate.h"

namespace powermix::server {

class EvaluationCache {
  public:
    EvaluationCache();

    std::optional<jury::Record> Find(std::int64_t number, int languageIndex) const;
    void Keep(std::int64_t number, int languageIndex, const jury::Record& record);

    /// A submission was kept: the mark changes.
    void CountSubmission() { ++m_submissionsKept; }
    /// The server's own start mark keeps a restarted server's count apart from the last one's.
    std::string Mark() const {
        return m_startMark + "-" + std::to_string(m_submissionsKept.load());
    }

  private:
    mutable std::mutex m_mutex;
    std::map<std::pair<std::int64_t, int>, jury::Record> m_records;
    std::string m_startMark;
    std::atomic<std::int64_t> m_submissionsKept{0};
};

}  // namespace powermix::server
