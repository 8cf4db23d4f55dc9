// The mixes that no other mix beats: a mix is left out when another is at least as good on
// all three figures and better on one. Lower is better for every figure.
#pragma once

#include <vector>

#include "mix_day.h"

namespace powermix::search {

struct MixResult {
    Mix units{};
    MixFigures figures;
};

/// True when `a` is at least as good as `b` on every figure and better on one.
bool Dominates(const MixFigures& a, const MixFigures& b);

class ParetoFront {
  public:
    /// Takes the mix in unless a member dominates it; drops the members it dominates.
    void Insert(const MixResult& result);
    /// Takes in every member of another front.
    void Merge(const ParetoFront& other);
    /// The members ordered by deviation, CO2, cost, then units (the same for any thread count).
    std::vector<MixResult> Sorted() const;

  private:
    std::vector<MixResult> m_members;
    std::size_t m_lastDominator = 0;  ///< checked first: neighbouring mixes tend to share one
};

/// The member with the lowest value of one figure; ties go by the other two figures in the
/// front's order, so the answer is itself a member of the front.
enum class Figure { Deviation, Co2, Cost };
const MixResult& BestBy(const std::vector<MixResult>& front, Figure figure);

}  // namespace powermix::search
