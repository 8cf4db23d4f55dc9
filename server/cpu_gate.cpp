// The work that holds a core, one per core at a time, first come first served.
#include "cpu_gate.h"

#include <algorithm>
#include <thread>

namespace powermix::server {

CpuGate::CpuGate(unsigned slots)
    : m_free(slots > 0 ? slots : std::max(1u, std::thread::hardware_concurrency())) {}

void CpuGate::Enter() {
    std::unique_lock lock(m_mutex);
    const std::uint64_t ticket = m_nextTicket++;
    m_changed.wait(lock, [&] { return ticket == m_nowServing && m_free > 0; });
    ++m_nowServing;
    --m_free;
    // The next ticket may find a slot free as well.
    m_changed.notify_all();
}

void CpuGate::Leave() {
    {
        std::lock_guard lock(m_mutex);
        ++m_free;
    }
    m_changed.notify_all();
}

}  // namespace powermix::server
