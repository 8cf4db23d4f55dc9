// Where failed logins are counted: in this process (one server over its SQLite file), or in
// the database that several servers share (PostgreSQL), so that a guesser gains nothing by
// being sent to another server.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "storage.h"

namespace powermix::server {

class FailureCounts {
  public:
    /// One failure counted: the window it went into and the window's failures with it.
    struct Counted {
        std::string key;
        UnixTime windowStart = 0;
        int failures = 0;
    };

    virtual ~FailureCounts() = default;
    /// Counts a failure of `key` in one step that no other count can come between: in the
    /// key's window, or in a new one from `now` when the last began `windowSeconds` or more
    /// before. Throws StorageError when the counts cannot be reached.
    virtual Counted Count(const std::string& key, UnixTime now, UnixTime windowSeconds) = 0;
    /// Takes a counted failure back while its window is the key's. Never throws: a failure
    /// not taken back only counts until its window ends.
    virtual void TakeBack(const Counted& counted) noexcept = 0;
};

/// The counts in this process's memory.
class MemoryFailureCounts : public FailureCounts {
  public:
    Counted Count(const std::string& key, UnixTime now, UnixTime windowSeconds) override;
    void TakeBack(const Counted& counted) noexcept override;

  private:
    struct Window {
        UnixTime start = 0;
        int failures = 0;
    };
    std::map<std::string, Window> m_windows;
    std::mutex m_mutex;
};

}  // namespace powermix::server
