// A one-line progress bar for a terminal: share done, mixes per second, time left.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace powermix::cli {

/// The bar's text for `done` of `total` after `seconds`; pure, so it can be tested.
std::string ProgressText(std::uint64_t done, std::uint64_t total, double seconds);

class ProgressBar {
  public:
    ProgressBar(std::ostream& out, std::uint64_t total);
    /// Redraws the line in place.
    void Show(std::uint64_t done);
    /// Draws the last state and ends the line.
    void Finish(std::uint64_t done);

  private:
    std::ostream& m_out;
    std::uint64_t m_total;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

}  // namespace powermix::cli
