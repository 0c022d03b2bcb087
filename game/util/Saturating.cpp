/*
 * Computes in a wider type, where the result of two ints cannot overflow, and clamps before
 * narrowing.
 */
#include "game/util/Saturating.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Quorvath::saturating {

namespace {

int clampToInt(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(v, lo, hi));
}

}  // namespace

int add(int a, int b) { return clampToInt(static_cast<std::int64_t>(a) + b); }

int subtract(int a, int b) { return clampToInt(static_cast<std::int64_t>(a) - b); }

int multiply(int a, int b) { return clampToInt(static_cast<std::int64_t>(a) * b); }

int truncateToInt(float v) {
    // NaN must go first: clamp would let it through, and converting it to int is undefined.
    if (std::isnan(v)) return 0;
    // Double holds both limits exactly; float would round INT_MAX up to 2147483648.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(static_cast<double>(v)), lo, hi));
}

}  // namespace Quorvath::saturating
