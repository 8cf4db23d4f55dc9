// Numbering and checking the mixes of a configuration.
#include "mix_space.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace powermix::search {

namespace {

// (a × b) mod m without overflow, for a, b < m.
std::uint64_t MultiplyModulo(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
    std::uint64_t product = 0;
    while (b > 0) {
        if (b & 1) {
            product = product >= m - a ? product - (m - a) : product + a;
        }
        a = a >= m - a ? a - (m - a) : a + a;
        b >>= 1;
    }
    return product;
}

// A stride near count / φ coprime with count: the steps i × stride mod count then fall like
// the golden-ratio sequence, evenly over the numbers, and the highest digit (the storage
// plant's units) turns as often as the lowest.
std::uint64_t SpreadingStride(std::uint64_t count) {
    if (count <= 2) {
        return 1;
    }
    const double inverseGoldenRatio = (std::sqrt(5.0) - 1) / 2;
    std::uint64_t stride = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(static_cast<double>(count) * inverseGoldenRatio));
    while (std::gcd(stride, count) != 1) {
        ++stride;
    }
    return stride;
}

}  // namespace

MixSpace::MixSpace(const SimState& configured)
    : m_configured(configured), m_capacity(CapacityInKilowattsOf(configured)) {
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
    m_stride = SpreadingStride(m_combinations);
    m_strideDigits = At(m_stride % m_combinations);
}

std::uint64_t MixSpace::VisitedIndex(std::uint64_t step) const {
    return MultiplyModulo(step % m_combinations, m_stride, m_combinations);
}

std::uint64_t MixSpace::NextVisited(std::uint64_t index) const {
    return index >= m_combinations - m_stride ? index - (m_combinations - m_stride)
                                              : index + m_stride;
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

void MixSpace::StepVisited(Mix& mix) const {
    // A carry out of the highest digit is the wrap past the last number.
    int carry = 0;
    for (int k = 0; k < KindCount; ++k) {
        int digit = mix[k] + m_strideDigits[k] + carry;
        carry = digit > m_top[k] ? 1 : 0;
        mix[k] = carry != 0 ? digit - (m_top[k] + 1) : digit;
    }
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
