#include "engine/math/Rounding.hpp"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// A float already holding a whole number, converted without the undefined behaviour of an
// out-of-range cast.
int saturateToInt(float whole) {
    if (std::isnan(whole)) return 0;
    // 2^31 is exact as a float; INT_MAX is not.
    constexpr float kTwo31 = 2147483648.0f;
    if (whole >= kTwo31) return std::numeric_limits<int>::max();
    if (whole < -kTwo31) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace

float roundHalfEvenF(float v) { return std::nearbyint(v); }
int roundHalfEven(float v) { return saturateToInt(std::nearbyint(v)); }
int floorToInt(float v) { return saturateToInt(std::floor(v)); }
int ceilToInt(float v) { return saturateToInt(std::ceil(v)); }

}  // namespace engine
