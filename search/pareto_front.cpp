// Keeping the front of the non-dominated mixes.
#include "pareto_front.h"

#include <algorithm>
#include <tuple>

namespace powermix::search {

namespace {

auto Key(const MixResult& r) {
    const MixFigures& f = r.figures;
    return std::tie(f.relative_deviation, f.co2_per_energy, f.unit_cost, r.units);
}

double Value(const MixFigures& f, Figure figure) {
    switch (figure) {
        case Figure::Deviation:
            return f.relative_deviation;
        case Figure::Co2:
            return f.co2_per_energy;
        case Figure::Cost:
            break;
    }
    return f.unit_cost;
}

}  // namespace

bool Dominates(const MixFigures& a, const MixFigures& b) {
    const bool noWorse = a.relative_deviation <= b.relative_deviation &&
                         a.co2_per_energy <= b.co2_per_energy && a.unit_cost <= b.unit_cost;
    const bool better = a.relative_deviation < b.relative_deviation ||
                        a.co2_per_energy < b.co2_per_energy || a.unit_cost < b.unit_cost;
    return noWorse && better;
}

void ParetoFront::Insert(const MixResult& result) {
    if (m_lastDominator < m_members.size() &&
        Dominates(m_members[m_lastDominator].figures, result.figures)) {
        return;
    }
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (Dominates(m_members[i].figures, result.figures)) {
            m_lastDominator = i;
            return;
        }
    }
    std::erase_if(m_members, [&](const MixResult& member) {
        return Dominates(result.figures, member.figures);
    });
    m_members.push_back(result);
}

void ParetoFront::Merge(const ParetoFront& other) {
    for (const MixResult& result : other.m_members) {
        Insert(result);
    }
}

std::vector<MixResult> ParetoFront::Sorted() const {
    std::vector<MixResult> sorted = m_members;
    std::sort(sorted.begin(), sorted.end(),
              [](const MixResult& a, const MixResult& b) { return Key(a) < Key(b); });
    return sorted;
}

const MixResult& BestBy(const std::vector<MixResult>& front, Figure figure) {
    // The front is sorted by deviation first, so the first lowest value wins every tie as
    // the front's order decides it.
    return *std::min_element(front.begin(), front.end(),
                             [figure](const MixResult& a, const MixResult& b) {
                                 const double va = Value(a.figures, figure);
                                 const double vb = Value(b.figures, figure);
                                 if (va != vb) {
                                     return va < vb;
                                 }
                                 return Key(a) < Key(b);
                             });
}

}  // namespace powermix::search
