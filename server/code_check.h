// A login's code checked against its stored Argon2id hash, on a core of the
// CpuGate. An unknown ID is checked against a stand-in hash with the competition's own limits,
// so that the answer's time does not tell a registered ID from an unknown one.
#pragma once

#include <mutex>
#include <string>

#include "cpu_gate.h"
#include "storage.h"

namespace powermix::server {

class CodeCheck {
  public:
    CodeCheck(Storage& storage, CpuGate& gate) : m_storage(storage), m_gate(gate) {}

    /// Whether `id` is registered and `code` is its code.
    bool Matches(const std::string& id, const std::string& code);
    /// Whether `code` is the jury's: against its Argon2id hash on a core of the gate, or
    /// against the SHA-256 of a code the organiser chose.
    bool JuryMatches(const std::string& storedHash, const std::string& code);
    /// The hash an unknown ID is checked against: made with the limits of the stored codes.
    std::string StandInHash();

  private:
    Storage& m_storage;
    CpuGate& m_gate;
    std::mutex m_mutex;
    std::string m_standIn;  ///< made once the first code is registered
};

}  // namespace powermix::server
