// The jury's records of the submissions evaluated so far, kept by number (a submission never
// changes) and the language of their texts. Each server keeps its own: a record is the same
// whoever makes it.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "evaluate.h"

namespace powermix::server {

class EvaluationCache {
  public:
    std::optional<jury::Record> Find(std::int64_t number, int languageIndex) const;
    void Keep(std::int64_t number, int languageIndex, const jury::Record& record);

  private:
    mutable std::mutex m_mutex;
    std::map<std::pair<std::int64_t, int>, jury::Record> m_records;
};

}  // namespace powermix::server
