// Numbering and checking the mixes of a configuration.
#include "mix_space.h"

#include <algorithm>
#include <limits>

namespace powermix::search {

MixSpace::MixSpace(const SimState& configured) : m_configured(configured) {
    for (int k = 0; k < KindCount; ++k) {
        const Plant& plant = configured.Plants[k];
        m_top[k] = std::max(plant.maxNumber, 0);
        const std::uint64_t radix = static_cast<std::uint64_t>(m_top[k]) + 1;
        // A configuration with absurd maxima saturates rather than wraps.
        if (m_combinations > std::numeric_limits<std::uint64_t>::max() / radix) {
            m_combinations = std::numeric_limits<std::uint64_t>::max();
        } else {
            m_combinations *= radix;
        }
    }
}

Mix MixSpace::At(std::uint64_t index) const {
    Mix mix{};
    for (int k = 0; k < KindCount; ++k) {
        const std::uint64_t radix = static_cast<std::uint64_t>(m_top[k]) + 1;
        mix[k] = static_cast<int>(index % radix);
        index /= radix;
    }
    return mix;
}

bool MixSpace::Next(Mix& mix) const {
    for (int k = 0; k < KindCount; ++k) {
        if (mix[k] < m_top[k]) {
            ++mix[k];
            return true;
        }
        mix[k] = 0;
    }
    return false;
}

std::uint64_t MixSpace::CountLegal() const {
    std::uint64_t count = 0;
    Mix mix{};
    do {
        count += Legal(mix) ? 1 : 0;
    } while (Next(mix));
    return count;
}

}  // namespace powermix::search
