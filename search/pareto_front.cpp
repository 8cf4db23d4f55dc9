// Keeping the front of the non-dominated mixes.
#include "pareto_front.h"

#include <algorithm>
#include <tuple>

#include "shown_figures.h"

namespace powermix::search {

namespace {

// The tuple holds references, so both arguments must outlive the key; Sorted compares keys of
// stored members within one expression.
auto Key(const MixFigures& shown, const Mix& units) {
    return std::tie(shown.relative_deviation, shown.co2_per_energy, shown.unit_cost, units);
}

// Dominance of figures already rounded as shown.
bool ShownDominates(const MixFigures& a, const MixFigures& b) {
    // Figures (1, 5, 3) dominate (1, 5, 4), while (1, 5, 3) and (0.9, 6, 3) leave each other
    // alone. Equal figures fail `better`, so neither mix removes the other.
    const bool noWorse = a.relative_deviation <= b.relative_deviation &&
                         a.co2_per_energy <= b.co2_per_energy && a.unit_cost <= b.unit_cost;
    const bool better = a.relative_deviation < b.relative_deviation ||
                        a.co2_per_energy < b.co2_per_energy || a.unit_cost < b.unit_cost;
    return noWorse && better;
}

}  // namespace

MixFigures ShownFigures(const MixFigures& figures) {
    return {AsShown(figures.relative_deviation, DeviationDecimals),
            AsShown(figures.co2_per_energy, Co2Decimals), AsShown(figures.unit_cost, CostDecimals)};
}

// Rounding comes before comparing: deviations of 0.1234 and 0.1226 both show as 0.123 and count as
// equal here.
bool Dominates(const MixFigures& a, const MixFigures& b) {
    return ShownDominates(ShownFigures(a), ShownFigures(b));
}

double ShownValue(const MixResult& result, Figure figure) {
    switch (figure) {
        case Figure::Deviation:
            return AsShown(result.figures.relative_deviation, DeviationDecimals);
        case Figure::Co2:
            return AsShown(result.figures.co2_per_energy, Co2Decimals);
        // Cost leaves the switch for the final return, so every path gives a value.
        case Figure::Cost:
            break;
    }
    return AsShown(result.figures.unit_cost, CostDecimals);
}

// The only place where a member's shown figures are worked out; Merge passes on those already
// stored.
void ParetoFront::Insert(const MixResult& result) {
    InsertMember(Member{result, ShownFigures(result.figures)});
}

void ParetoFront::InsertMember(const Member& candidate) {
    // The index is only a hint. Erasing members may leave it on another member or past the end,
    // hence the bounds check; whichever member it meets is really compared, so a stale hint costs
    // time but never a wrong answer.
    if (m_lastDominator < m_members.size() &&
        ShownDominates(m_members[m_lastDominator].shown, candidate.shown)) {
        return;
    }
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (ShownDominates(m_members[i].shown, candidate.shown)) {
            m_lastDominator = i;
            return;
        }
    }
    // Reached only when no member dominates the candidate. Dominance is transitive and members
    // never dominate one another, so a candidate turned away above could not have beaten any
    // member, and returning early leaves nothing to erase.
    std::erase_if(m_members, [&](const Member& member) {
        return ShownDominates(candidate.shown, member.shown);
    });
    m_members.push_back(candidate);
}

// Members go through the same check as new mixes, since a member of one front may be beaten by one
// of the other. `other` must be a different front, because InsertMember changes the vector walked
// here.
void ParetoFront::Merge(const ParetoFront& other) {
    for (const Member& member : other.m_members) {
        InsertMember(member);
    }
}

std::vector<MixResult> ParetoFront::Sorted() const {
    std::vector<const Member*> order;
    for (const Member& member : m_members) {
        order.push_back(&member);
    }
    // Sorts pointers, so whole members are not moved about. std::sort does not keep the order of
    // equal elements; the units at the end of the key settle ties between different mixes.
    std::sort(order.begin(), order.end(), [](const Member* a, const Member* b) {
        return Key(a->shown, a->result.units) < Key(b->shown, b->result.units);
    });
    std::vector<MixResult> sorted;
    for (const Member* member : order) {
        sorted.push_back(member->result);
    }
    return sorted;
}

// The answer refers into `front`, so it is valid only while that vector lives unchanged.
const MixResult& BestBy(const std::vector<MixResult>& front, Figure figure) {
    // The front is in its order already, so the first lowest shown value wins every tie.
    const MixResult* best = &front.front();
    double lowest = ShownValue(*best, figure);
    for (const MixResult& r : front) {
        const double value = ShownValue(r, figure);
        // Strictly less keeps the earlier member: of the values 3, 2, 2 the second is answered.
        if (value < lowest) {
            best = &r;
            lowest = value;
        }
    }
    return *best;
}

}  // namespace powermix::search
