/*
 * Pins down the edge cases of the int arithmetic that stops at the type's limits instead of
 * overflowing, and of the check on spawn rates. Each operation is tried with ordinary values, at a
 * limit and beyond it, and the float inputs include infinity and NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/util/Saturating.hpp"
#include "game/util/SpawnPlacement.hpp"

namespace saturating = Quorvath::saturating;

namespace {
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
}  // namespace

TEST(Saturating, AddStopsAtTheLimits) {
    struct Case {
        int a, b, expected;
    };
    // The pairs sit on both sides of a limit: kMax - 10 plus 10 just reaches it, plus 11 would
    // pass it by one. Opposite limits add up to -1 and must not be clamped.
    const Case cases[] = {
        {2, 3, 5},
        {-2, -3, -5},
        {kMax - 10, 10, kMax},
        {kMax - 10, 11, kMax},
        {kMax, kMax, kMax},
        {kMin + 10, -11, kMin},
        {kMin, kMin, kMin},
        {kMax, kMin, -1},
        {kMax, -1, kMax - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(saturating::add(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

TEST(Saturating, SubtractAndMultiplyStopAtTheLimits) {
    EXPECT_EQ(saturating::subtract(10, 3), 7);
    EXPECT_EQ(saturating::subtract(kMax, -1), kMax) << "a negative price never wraps the balance";
    // The true result is one more than kMax, since the negative range of int is one value longer
    // than the positive.
    EXPECT_EQ(saturating::subtract(0, kMin), kMax);
    EXPECT_EQ(saturating::subtract(kMin, 1), kMin);
    EXPECT_EQ(saturating::multiply(5, 100), 500);
    // Five times a quarter of the limit is about 1.25 times the limit, so the product has to be
    // clamped.
    EXPECT_EQ(saturating::multiply(5, kMax / 4), kMax);
    EXPECT_EQ(saturating::multiply(5, kMin / 4), kMin);
    EXPECT_EQ(saturating::multiply(-1, kMin), kMax);
}

TEST(Saturating, TruncateToIntGoesTowardZeroAndStopsAtTheLimits) {
    struct Case {
        float v;
        int expected;
    };
    // In C++ a plain cast of a float outside the int range, or of NaN, is undefined, so these
    // inputs need a defined answer of their own.
    const Case cases[] = {
        {3.9f, 3},          {-3.9f, -3},    {0.0f, 0},
        {1e10f, kMax},      {-1e10f, kMin}, {std::numeric_limits<float>::infinity(), kMax},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(saturating::truncateToInt(c.v), c.expected) << c.v;
}

TEST(SpawnPlacement, OnlyAPositiveRateAllowsSpawning) {
    EXPECT_TRUE(Quorvath::spawn_placement::rateAllowsSpawning(0.001f));
    EXPECT_TRUE(Quorvath::spawn_placement::rateAllowsSpawning(5));
    EXPECT_FALSE(Quorvath::spawn_placement::rateAllowsSpawning(0));
    EXPECT_FALSE(Quorvath::spawn_placement::rateAllowsSpawning(-1));
    // Every ordered comparison with NaN is false, so a test for "greater than zero" refuses it,
    // while one for "not negative or zero" would let it through.
    EXPECT_FALSE(Quorvath::spawn_placement::rateAllowsSpawning(std::nanf("")));
}
