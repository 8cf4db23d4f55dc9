// The legal mixes of a configuration: each kind 0..maxNumber units, the installed capacity
// within the limit. They are numbered in mixed radix, Coal fastest, and visited in an order
// that spreads over the whole space, so threads can share them and a search stopped early has
// seen a fair sample of every kind's units.
#pragma once

#include <array>
#include <cstdint>

#include "mix_rules.h"
#include "state.h"

namespace powermix::search {

using Mix = UnitCounts;

class MixSpace {
  public:
    /// `configured` must outlive the space: its mix rules judge every mix.
    explicit MixSpace(const SimState& configured);

    /// Every combination of 0..maxNumber units per kind, legal or not.
    std::uint64_t Combinations() const { return m_combinations; }
    /// The combination with this number (0 .. Combinations() − 1).
    Mix At(std::uint64_t index) const;
    /// The combination visited at `step` (0 .. Combinations() − 1): the numbers taken with a
    /// fixed stride coprime with their count, near the count over the golden ratio, so every
    /// combination comes once and any stretch of steps spreads over every kind's units.
    Mix Visited(std::uint64_t step) const { return At(VisitedIndex(step)); }
    /// The number of the combination visited at `step`.
    std::uint64_t VisitedIndex(std::uint64_t step) const;
    /// The number visited after `index`.
    std::uint64_t NextVisited(std::uint64_t index) const;
    /// Steps `mix` (the combination visited at some step) to the one visited next: the digits
    /// of the stride added with their carries, without dividing the number again.
    void StepVisited(Mix& mix) const;
    /// Steps `mix` to the next combination; false after the last one.
    bool Next(Mix& mix) const;
    /// The mix rule of the plant dialog: the installed capacity stays within the limit.
    bool Legal(const Mix& mix) const { return LegalMix(m_configured, m_capacity, mix); }
    /// The number of legal mixes (walks every combination).
    std::uint64_t CountLegal() const;

  private:
    const SimState& m_configured;
    CapacityInKilowatts m_capacity;
    Mix m_top{};  ///< highest units of each kind
    std::uint64_t m_combinations = 1;
    std::uint64_t m_stride = 1;
    Mix m_strideDigits{};  ///< the stride in the mixed radix of the combinations
};

}  // namespace powermix::search
