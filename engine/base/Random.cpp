/*
 * Maps raw generator draws onto ranges; an empty int range uses up no draw.
 */
#include "engine/base/Random.hpp"

#include <algorithm>

namespace engine {

float Random::range(float lo, float hi) {
    // 24 random bits over 2^24 - 1 steps reaches both ends exactly.
    constexpr std::uint64_t steps = (1u << 24) - 1;
    const float u = static_cast<float>(gen_() >> 40) / static_cast<float>(steps);
    return std::clamp(lo + (hi - lo) * u, std::min(lo, hi), std::max(lo, hi));
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened before subtracting, as hi - lo can overflow int: from -2^31 to 2^31 - 1 the span is
    // 2^32 - 1.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(gen_() % span));
}

}  // namespace engine
