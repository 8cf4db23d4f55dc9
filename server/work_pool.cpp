// The threads that run the routes.
#include "work_pool.h"

namespace powermix::server {

// Runs posted works on a fixed set of threads that share one queue under one mutex. Post refuses
// or queues without waiting for room, and a thread runs its work with the mutex released.
WorkPool::WorkPool(std::size_t threads, std::size_t queueLimit) : m_queueLimit(queueLimit) {
    for (std::size_t i = 0; i < threads; ++i) {
        m_threads.emplace_back([this] { Serve(); });
    }
}

WorkPool::~WorkPool() {
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    // Clearing joins each jthread while the queue and mutex still exist.
    m_threads.clear();
}

bool WorkPool::Post(std::function<void()> work) {
    {
        std::lock_guard lock(m_mutex);
        if (m_queue.size() >= m_queueLimit) {
            return false;
        }
        m_queue.push_back(std::move(work));
    }
    m_changed.notify_one();
    return true;
}

void WorkPool::Serve() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_ending || !m_queue.empty(); });
            // Ending counts only once the queue is empty, so queued works run first.
            if (m_queue.empty()) {
                return;
            }
            work = std::move(m_queue.front());
            m_queue.pop_front();
        }
        work();
    }
}

}  // namespace powermix::server
