// The work that holds a core for a while (a code's Argon2id hash, the jury's evaluation of a
// file) runs at most once per core at a time, in the order it came. More at once would only
// share the cores, each taking its hash's memory, and make every answer late instead of a few.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>

namespace powermix::server {

class CpuGate {
  public:
    /// `slots` works at once; 0: one per core of this machine.
    explicit CpuGate(unsigned slots = 0);

    /// Waits for a slot, after every work that came before, and runs `work` in it.
    template <typename Work>
    auto Run(Work&& work) {
        const Slot slot(*this);
        return std::forward<Work>(work)();
    }

  private:
    class Slot {
      public:
        explicit Slot(CpuGate& gate) : m_gate(gate) { m_gate.Enter(); }
        ~Slot() { m_gate.Leave(); }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

      private:
        CpuGate& m_gate;
    };

    void Enter();
    void Leave();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    unsigned m_free;
    std::uint64_t m_nextTicket = 0;  ///< given to the next work that comes
    std::uint64_t m_nowServing = 0;  ///< the ticket whose work enters next
};

}  // namespace powermix::server
