// Rounds kept no longer than needed: a round's students, nicknames and submissions are
// deleted a number of days after it closes, checked when a server starts and every hour.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "storage.h"

namespace powermix::server {

/// How many days a round is kept after it closes unless the administrator says.
constexpr int DefaultKeepRoundsDays = 30;

/// Deletes the rounds closed `keepDays` days or more before `now`; answers how many.
int DeleteExpiredRounds(Storage& storage, UnixTime now, int keepDays);

/// Deletes the expired rounds now and then every hour until destroyed.
class RoundHousekeeper {
  public:
    RoundHousekeeper(Storage& storage, int keepDays, std::function<UnixTime()> clock);
    ~RoundHousekeeper();
    RoundHousekeeper(const RoundHousekeeper&) = delete;
    RoundHousekeeper& operator=(const RoundHousekeeper&) = delete;

  private:
    void Sweep();

    Storage& m_storage;
    int m_keepDays;
    std::function<UnixTime()> m_clock;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace powermix::server
