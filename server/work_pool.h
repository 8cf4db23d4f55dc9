// The threads that run the routes: the HTTP core hands each request, read whole, to one of
// them, so that a login's hash or a database's wait never holds up the connections.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace powermix::server {

class WorkPool {
  public:
    /// `threads` threads; at most `queueLimit` works wait for one.
    WorkPool(std::size_t threads, std::size_t queueLimit);
    /// Runs every work given before, then ends the threads.
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    /// Queues `work`; false, without it, when the queue is full.
    bool Post(std::function<void()> work);

  private:
    void Serve();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_queue;
    std::size_t m_queueLimit;
    bool m_ending = false;
    std::vector<std::jthread> m_threads;
};

}  // namespace powermix::server
