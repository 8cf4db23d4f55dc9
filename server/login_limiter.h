// Failed logins counted so that no one can lock anyone else out: per ID and address (one
// person's typos), per address (a whole school behind one address never reaches it), and per
// ID from everywhere, which only slows that ID's logins down. A login is counted as failed
// before its code is checked and given back when the code was right, so that guesses sent at
// once get no more checks than the limit: each count is one atomic step of the counts, which
// several servers over one database may share.
#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "failure_counts.h"
#include "storage.h"

namespace powermix::server {

struct LoginLimits {
    UnixTime windowSeconds = 60;
    /// Failed logins of one ID (or the jury) from one address in a window.
    int perIdAndAddress = 10;
    /// Failed contestants' logins from one address in a window: a class of 300 behind one
    /// address typing their codes wrong three times each in the same minute stays below it.
    int perAddress = 1000;
    /// Failed logins of one ID from anywhere in a window after which each of its logins waits.
    int slowAbove = 30;
    std::chrono::milliseconds slowDelay{2000};
};

/// Who logs in: the jury's failures are counted apart from the contestants'.
enum class LoginOf { Contestant, Jury };

class LoginLimiter {
  public:
    /// `counts`: where the failures are counted; nothing: in this process.
    explicit LoginLimiter(LoginLimits limits = {}, std::shared_ptr<FailureCounts> counts = nullptr);

    /// One login's place in the counts: failed unless Succeeded() is called.
    class Attempt {
      public:
        Attempt(Attempt&& other) noexcept;
        Attempt& operator=(Attempt&&) = delete;
        /// A login ended by a fault of the server (its database gone) checked no code: it is
        /// taken off the counts as well.
        ~Attempt();

        /// False: too many failures from this address; the code must not be checked.
        bool Allowed() const { return m_limiter != nullptr; }
        /// How long to wait before the code is checked: the ID is being guessed from many
        /// addresses.
        std::chrono::milliseconds Delay() const { return m_delay; }
        /// The code was right: the attempt is taken off the counts.
        void Succeeded();

      private:
        friend class LoginLimiter;
        Attempt() = default;

        LoginLimiter* m_limiter = nullptr;
        std::vector<FailureCounts::Counted> m_counted;
        std::chrono::milliseconds m_delay{0};
        int m_exceptionsAtStart = std::uncaught_exceptions();
    };

    /// Counts a login of `id` (ignored for the jury) from `address` as failed, unless the
    /// address has used up its failures; the attempt says which.
    Attempt Begin(LoginOf who, const std::string& id, const std::string& address, UnixTime now);

  private:
    void TakeBack(const std::vector<FailureCounts::Counted>& counted);

    LoginLimits m_limits;
    std::shared_ptr<FailureCounts> m_counts;
};

/// The part of an address that one client holds: an IPv6 address by its /64 network, which
/// a single home or school is given whole; any other text as it is.
std::string AddressKey(const std::string& address);

}  // namespace powermix::server
