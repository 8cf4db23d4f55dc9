// The hourly deletion of expired rounds. A database that fails one hour is tried again the
// next; the failure is logged.
#include "round_housekeeping.h"

#include <chrono>

#include "server_log.h"

namespace powermix::server {

// Deletes expired rounds once in the constructor and then hourly on a thread of its own, which the
// destructor wakes and joins.
int DeleteExpiredRounds(Storage& storage, UnixTime now, int keepDays) {
    // The added second includes a round closed exactly keepDays ago: with 30 days and now at
    // 10000000 the bound is 7408001, above 7408000.
    return storage.DeleteRoundsClosedBefore(now - UnixTime(keepDays) * 86400 + 1);
}

RoundHousekeeper::RoundHousekeeper(Storage& storage, int keepDays, std::function<UnixTime()> clock)
    : m_storage(storage), m_keepDays(keepDays), m_clock(std::move(clock)) {
    Sweep();
    m_thread = std::thread([this] {
        std::unique_lock lock(m_mutex);
        while (!m_stop.wait_for(lock, std::chrono::hours(1), [this] { return m_stopping; })) {
            // Unlocked while sweeping, so the destructor can set the flag without waiting for the
            // database.
            lock.unlock();
            Sweep();
            lock.lock();
        }
    });
}

RoundHousekeeper::~RoundHousekeeper() {
    {
        // Set under the mutex, or the wake-up could fall between the thread's check and its wait
        // and be missed.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_all();
    m_thread.join();
}

void RoundHousekeeper::Sweep() {
    try {
        if (const int deleted = DeleteExpiredRounds(m_storage, m_clock(), m_keepDays)) {
            WriteLogLine("rounds: " + std::to_string(deleted) + " expired and deleted");
        }
    } catch (const std::exception& e) {
        WriteLogLine("rounds: expired rounds not deleted: " + EscapedForLog(e.what()));
    }
}

}  // namespace powermix::server
