/*
 * Checks the float-to-int rounding functions against a table of exact results, then at the edges
 * of the int range. One table row feeds the half-even, floor and ceil checks together, and a
 * failure prints the input that caused it.
 */
#include "engine/math/Rounding.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace engine;

namespace {

struct RoundCase {
    float v;
    int halfEven;
    int floor;
    int ceil;
};

}  // namespace

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const RoundCase cases[] = {
        {2.5f, 2, 2, 3},
        {3.5f, 4, 3, 4},
        {-2.5f, -2, -3, -2},
        {-3.5f, -4, -4, -3},
        {0.5f, 0, 0, 1},
        {1.5f, 2, 1, 2},
        {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1},
        {2.4f, 2, 2, 3},
        {2.6f, 3, 2, 3},
        {-2.6f, -3, -3, -2},
        {0, 0, 0, 0},
        {7, 7, 7, 7},
        {-7, -7, -7, -7},
        {0.49999997f, 0, 0, 1},  // just below a half
        {1e9f, 1000000000, 1000000000, 1000000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.v), c.halfEven) << c.v;
        // The table's integers are exactly representable as floats, even 1000000000, so the cast
        // loses nothing. Zero and minus zero compare equal, so the sign of the result for -0.5 is
        // left open.
        EXPECT_EQ(roundHalfEvenF(c.v), static_cast<float>(c.halfEven)) << c.v;
        EXPECT_EQ(floorToInt(c.v), c.floor) << c.v;
        EXPECT_EQ(ceilToInt(c.v), c.ceil) << c.v;
    }
}

TEST(Rounding, OutOfRangeSaturatesAndNanGivesZero) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(roundHalfEven(3e9f), INT_MAX);
    EXPECT_EQ(roundHalfEven(-3e9f), INT_MIN);
    EXPECT_EQ(floorToInt(inf), INT_MAX);
    EXPECT_EQ(ceilToInt(-inf), INT_MIN);
    EXPECT_EQ(roundHalfEven(std::nanf("")), 0);
    // -2147483648 is exactly representable as a float and equals INT_MIN, so this is the last
    // value in range.
    EXPECT_EQ(floorToInt(-2147483648.0f), INT_MIN);
    // The float version has no int range to saturate to, so infinity stays infinite.
    EXPECT_TRUE(std::isinf(roundHalfEvenF(inf)));
}
