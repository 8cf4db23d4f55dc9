// The legal mixes of a configuration: each kind 0..maxNumber units, the installed capacity
// within the limit. They are numbered in mixed radix, Coal fastest, so threads can share them.
#pragma once

#include <array>
#include <cstdint>

#include "state.h"

namespace powermix::search {

using Mix = std::array<int, KindCount>;

class MixSpace {
  public:
    explicit MixSpace(const SimState& configured);

    /// Every combination of 0..maxNumber units per kind, legal or not.
    std::uint64_t Combinations() const { return m_combinations; }
    /// The combination with this number (0 .. Combinations() − 1).
    Mix At(std::uint64_t index) const;
    /// Steps `mix` to the next combination; false after the last one.
    bool Next(Mix& mix) const;
    /// The check of the plant dialog: the installed capacity stays within the limit.
    bool Legal(const Mix& mix) const;
    /// The number of legal mixes (walks every combination).
    std::uint64_t CountLegal() const;

  private:
    Mix m_top{};  ///< highest units of each kind
    std::array<double, KindCount> m_maxPower{};
    double m_capacityLimit = 0;
    std::uint64_t m_combinations = 1;
};

}  // namespace powermix::search
