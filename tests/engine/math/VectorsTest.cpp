/*
 * Table tests for the vector helpers, with most effort spent on degenerate input: zero, tiny, NaN
 * and infinite vectors, a plane without a normal, and limits of zero or less. Vector results are
 * compared through vecNear, and the tables print the failing input with show. The file also pins
 * down the axis convention that the rotation helpers share.
 */
#include "engine/math/Vectors.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "MathMatchers.hpp"
#include "engine/math/Euler.hpp"

using namespace engine;
using math_testing::show;
using math_testing::vecNear;

namespace {
const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

struct VecCase {
    Vec3 in;
    Vec3 expected;
};
}  // namespace

TEST(Vectors, NormalizeSafeGivesZeroForZero) {
    // Squaring 1e-30 underflows to zero in a float, so that vector counts as having no direction,
    // like the zero vector. NaN and infinity also give zero instead of spreading.
    const VecCase cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, 0, -2}, -kForward}, {Vec3(0), Vec3(0)},
        {{1e-30f, 0, 0}, Vec3(0)},    {{kNan, 1, 0}, Vec3(0)}, {{kInf, 0, 0}, Vec3(0)},
    };
    for (const auto& c : cases) EXPECT_TRUE(vecNear(normalizeSafe(c.in), c.expected)) << show(c.in);
}

TEST(Vectors, DistanceAndClampMagnitude) {
    EXPECT_FLOAT_EQ(engine::distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ(engine::distance({1, 2, 3}, {1, 2, 3}), 0.0f);

    struct Case {
        Vec3 v;
        float max;
        Vec3 expected;
    };
    // The vector (3, 4, 0) has length 5. Limits of 10 and 5 leave it alone, 1 scales it to (0.6,
    // 0.8, 0), and a zero or negative limit gives the zero vector rather than a flipped one.
    const Case cases[] = {
        {{3, 4, 0}, 10, {3, 4, 0}}, {{3, 4, 0}, 5, {3, 4, 0}}, {{3, 4, 0}, 1, {0.6f, 0.8f, 0}},
        {{3, 4, 0}, 0, Vec3(0)},    {{3, 4, 0}, -1, Vec3(0)},  {Vec3(0), 0, Vec3(0)},
    };
    for (const auto& c : cases) EXPECT_TRUE(vecNear(clampMagnitude(c.v, c.max), c.expected)) << show(c.v);
}

TEST(Vectors, ProjectOnPlaneRemovesTheNormalPart) {
    struct Case {
        Vec3 v;
        Vec3 normal;
        Vec3 expected;
    };
    // Against the up axis, (1, 2, 3) loses its y part of 2. Scaling the normal by 5 must not
    // change that, so the projection has to divide out the normal's squared length.
    const Case cases[] = {
        {{1, 2, 3}, kUp, {1, 0, 3}},     {{1, 2, 3}, kUp * 5.0f, {1, 0, 3}},  // the normal's length doesn't matter
        {{0, 2, 0}, kUp, Vec3(0)},       {{1, 2, 3}, Vec3(0), {1, 2, 3}},     // no plane: unchanged
        {{1, 1, 0}, {1, 1, 0}, Vec3(0)},
    };
    for (const auto& c : cases) EXPECT_TRUE(vecNear(projectOnPlane(c.v, c.normal), c.expected)) << show(c.v);
}

TEST(Vectors, TransformDirectionTurnsWithoutMoving) {
    // A quarter turn about up takes forward to right, which fixes the direction of positive
    // angles.
    EXPECT_TRUE(vecNear(transformDirection(angleAxis(90, kUp), kForward), kRight));
    // Quat takes w first, so this is the identity rotation.
    EXPECT_TRUE(vecNear(transformDirection(Quat(1, 0, 0, 0), {1, 2, 3}), {1, 2, 3}));
}

TEST(Vectors, IsFinite) {
    // 3e30 is finite although its square overflows a float, so a check based on the squared length
    // would wrongly reject it.
    EXPECT_TRUE(isFinite({1, -2, 3e30f}));
    EXPECT_FALSE(isFinite({kNan, 0, 0}));
    EXPECT_FALSE(isFinite({0, kInf, 0}));
    EXPECT_FALSE(isFinite({0, 0, -kInf}));
}

TEST(Vectors, ApproximatelyScalesItsToleranceWithMagnitude) {
    struct Case {
        float a;
        float b;
        bool same;
    };
    // A gap of 0.5 at one million is a relative difference of 5e-7 and passes; a gap of 2 is 2e-6
    // and fails. Near zero a small absolute tolerance takes over, since a purely relative one
    // would accept nothing but zero.
    const Case cases[] = {
        {1, 1, true},
        {1, 1 + 1e-7f, true},
        {1, 1.00001f, false},
        {0, 1e-7f, true},
        {0, 1e-5f, false},
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2, false},
        {-3, 3, false},
        {0.1f + 0.2f, 0.3f, true},
    };
    for (const auto& c : cases) EXPECT_EQ(approximately(c.a, c.b), c.same) << c.a << " vs " << c.b;
}
