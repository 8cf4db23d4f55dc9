// The mixes that no other mix beats, judged on the figures as they are shown (relative
// deviation to 0.001 %, CO2 per energy and unit cost to 0.01): a mix is left out when another
// shows at least as good on all three figures and better on one. Lower is better for every
// figure. Mixes that show the same three figures all stay.
#pragma once

#include <vector>

#include "mix_day.h"

namespace powermix::search {

struct MixResult {
    Mix units{};
    MixFigures figures;
};

/// The figures rounded to the decimals they are shown with.
MixFigures ShownFigures(const MixFigures& figures);

/// True when `a` shows at least as good as `b` on every figure and better on one.
bool Dominates(const MixFigures& a, const MixFigures& b);

class ParetoFront {
  public:
    /// Takes the mix in unless a member dominates it; drops the members it dominates.
    void Insert(const MixResult& result);
    /// Takes in every member of another front.
    void Merge(const ParetoFront& other);
    /// The members ordered by the shown deviation, CO2, cost, then units (the same for any
    /// thread count and any order of insertion).
    std::vector<MixResult> Sorted() const;

  private:
    struct Member {
        MixResult result;
        MixFigures shown;  ///< worked out once: every insertion compares with it
    };
    void InsertMember(const Member& member);

    std::vector<Member> m_members;
    std::size_t m_lastDominator = 0;  ///< checked first: neighbouring mixes tend to share one
};

/// The member with the lowest shown value of one figure; ties go by the front's order, so the
/// answer is itself a member of the front. `front` must not be empty.
using Figure = DayFigure;
const MixResult& BestBy(const std::vector<MixResult>& front, Figure figure);

/// The shown value of one figure.
double ShownValue(const MixResult& result, Figure figure);

}  // namespace powermix::search
