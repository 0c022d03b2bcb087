/*
 * Checks blending and stepping of floats, vectors, colours and rotations. Blends take a fraction t
 * and, apart from lerpUnclamped, clamp it to 0..1; steps take a maximum distance or angle and must
 * land on the target without passing it. Rotation results are mostly compared with sameRotation,
 * because a quaternion and its negation are the same turn. Exact equality is kept for cases where
 * the target itself must come back.
 */
#include "engine/math/Interpolate.hpp"

#include <gtest/gtest.h>

#include "MathMatchers.hpp"
#include "engine/math/Angles.hpp"
#include "engine/math/Euler.hpp"
#include "engine/math/Vectors.hpp"

using namespace engine;
using math_testing::sameRotation;
using math_testing::show;
using math_testing::vecNear;

namespace {

// The inverseLerp table reuses this type with the input value in t and the wanted fraction in
// expected.
struct LerpCase {
    float a;
    float b;
    float t;
    float expected;
};

Quat yaw(float degrees) { return angleAxis(degrees, kUp); }

}  // namespace

TEST(Interpolate, Clamp01) {
    const float cases[][2] = {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}};
    for (const auto& c : cases) EXPECT_EQ(clamp01(c[0]), c[1]) << c[0];
}

TEST(Interpolate, LerpClampsTAndLerpUnclampedDoesNot) {
    const LerpCase clamped[] = {
        {0, 10, 0.5f, 5}, {0, 10, 0, 0}, {0, 10, 1, 10}, {0, 10, -1, 0}, {0, 10, 2, 10}, {10, -10, 0.25f, 5},
    };
    for (const auto& c : clamped) EXPECT_FLOAT_EQ(engine::lerp(c.a, c.b, c.t), c.expected) << c.t;

    const LerpCase unclamped[] = {{0, 10, 2, 20}, {0, 10, -1, -10}, {4, 8, 0.5f, 6}};
    for (const auto& c : unclamped) EXPECT_FLOAT_EQ(lerpUnclamped(c.a, c.b, c.t), c.expected) << c.t;
}

TEST(Interpolate, InverseLerpFindsTClampedAndZeroForAnEmptyRange) {
    // A descending range works too: 2.5 in 10..0 is (2.5 - 10) / (0 - 10) = 0.75. When both ends
    // are equal that division would be by zero, so the answer is 0 even for a value outside the
    // range.
    const LerpCase cases[] = {
        // {a, b, value, t}
        {0, 10, 5, 0.5f}, {10, 0, 2.5f, 0.75f}, {0, 10, -5, 0}, {0, 10, 15, 1}, {3, 3, 3, 0}, {3, 3, 7, 0},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(inverseLerp(c.a, c.b, c.t), c.expected) << c.a << ".." << c.b;
}

TEST(Interpolate, VectorAndColourLerpsClampT) {
    const Vec3 a{0, 2, -4}, b{10, 4, 4};
    EXPECT_TRUE(vecNear(engine::lerp(a, b, 0.5f), {5, 3, 0}));
    EXPECT_TRUE(vecNear(engine::lerp(a, b, 2.0f), b));
    EXPECT_TRUE(vecNear(engine::lerp(a, b, -1.0f), a));

    // Alpha differs between the two colours as well, so the blend has to cover it along with the
    // other channels.
    const Color black{0, 0, 0, 0}, white{1, 1, 1, 1};
    Color half = engine::lerp(black, white, 0.5f);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 0.5f);
    EXPECT_EQ(engine::lerp(black, white, 5.0f), white);
    EXPECT_EQ(engine::lerp(black, white, -5.0f), black);
}

TEST(Interpolate, MoveTowardsStepsAtMostMaxDeltaAndLandsOnTarget) {
    struct Case {
        float current;
        float target;
        float maxDelta;
        float expected;
    };
    // A negative step moves away from the target, 0 toward 10 by -2 giving -2. Once on the target
    // there is no direction to move away in, so 5 stays 5.
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 10, 10}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, -2, -2}, {5, 5, -1, 5},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " to " << c.target << " by " << c.maxDelta;
    }

    // The target is 5 units away, so a step of 1 covers a fifth of each component. Steps of 5 or
    // more must give the target exactly.
    EXPECT_TRUE(vecNear(moveTowards(Vec3(0), {3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    EXPECT_EQ(moveTowards(Vec3(0), {3, 4, 0}, 5), Vec3(3, 4, 0));
    EXPECT_EQ(moveTowards(Vec3(0), {3, 4, 0}, 50), Vec3(3, 4, 0));
    EXPECT_EQ(moveTowards(Vec3(1, 2, 3), Vec3(1, 2, 3), 0), Vec3(1, 2, 3));
    // With zero distance, normalising the direction would divide by zero and give NaN. Only a
    // finite result is required here.
    EXPECT_TRUE(isFinite(moveTowards(Vec3(1, 2, 3), Vec3(1, 2, 3), -1)));
}

TEST(Interpolate, NlerpIsNormalisedAndTakesTheShortWay) {
    Quat mid = nlerp(yaw(0), yaw(90), 0.5f);
    // Halfway between these two, the plain component blend has length cos(22.5 degrees), about
    // 0.92, so the result must be scaled back to one.
    EXPECT_NEAR(glm::length(mid), 1.0f, 1e-6f);
    EXPECT_TRUE(sameRotation(mid, yaw(45)));
    // -yaw(90) is the same rotation; the blend must not swing the long way round.
    EXPECT_TRUE(sameRotation(nlerp(yaw(0), -yaw(90), 0.5f), yaw(45)));
    // The short way from 350 to 10 crosses zero; the long way would end up at 180.
    EXPECT_TRUE(sameRotation(nlerp(yaw(350), yaw(10), 0.5f), yaw(0)));
    EXPECT_TRUE(sameRotation(nlerp(yaw(0), yaw(90), 2.0f), yaw(90)));
    EXPECT_TRUE(sameRotation(nlerp(yaw(0), yaw(90), -1.0f), yaw(0)));
}

TEST(Interpolate, SlerpTurnsAtConstantSpeedTheShortWay) {
    const float ts[] = {0, 0.1f, 0.25f, 0.5f, 0.8f, 1};
    for (float t : ts) {
        // Constant speed means the angle is proportional to t: a quarter of the way to 120 is 30
        // degrees.
        EXPECT_TRUE(sameRotation(engine::slerp(yaw(0), yaw(120), t), yaw(120 * t))) << "t " << t;
        // yaw(10) and yaw(350) come out of angleAxis with opposite signs; still 20 degrees apart.
        EXPECT_TRUE(sameRotation(engine::slerp(yaw(10), yaw(350), t), yaw(10 - 20 * t))) << "t " << t;
    }
    EXPECT_TRUE(sameRotation(engine::slerp(yaw(0), yaw(120), 3.0f), yaw(120)));
    EXPECT_TRUE(sameRotation(engine::slerp(yaw(0), yaw(120), -3.0f), yaw(0)));
    Quat a = eulerToQuat({10, 20, 30});
    // Equal inputs have no angle between them, and the usual slerp formula divides by the sine of
    // that angle.
    EXPECT_TRUE(sameRotation(engine::slerp(a, a, 0.5f), a));
}

TEST(Interpolate, RotateTowardsTurnsByAtMostMaxDegrees) {
    EXPECT_TRUE(sameRotation(rotateTowards(yaw(0), yaw(90), 30), yaw(30)));
    EXPECT_TRUE(sameRotation(rotateTowards(yaw(0), yaw(-90), 30), yaw(-30)));
    // Exact comparison: a step that covers the remaining angle has to return the target itself,
    // not a rounded rotation near it. The loop below depends on this to finish.
    EXPECT_EQ(rotateTowards(yaw(0), yaw(90), 90), yaw(90));
    EXPECT_EQ(rotateTowards(yaw(0), yaw(90), 500), yaw(90));
    EXPECT_EQ(rotateTowards(yaw(40), yaw(40), 0), yaw(40));

    // Small steps add up to the whole turn and arrive exactly.
    Quat from = eulerToQuat({10, 20, 30}), to = eulerToQuat({-40, 100, 5});
    float total = angle(from, to);
    Quat q = from;
    int steps = 0;
    // The step limit stops the test from hanging if q never becomes exactly equal to the target.
    while (q != to && steps < 10000) {
        Quat next = rotateTowards(q, to, 0.5f);
        EXPECT_LE(angle(q, next), 0.5f + 1e-3f);
        q = next;
        ++steps;
    }
    EXPECT_EQ(q, to);
    // One step of slack allows for rounding that builds up over the many small turns.
    EXPECT_NEAR(static_cast<float>(steps), std::ceil(total / 0.5f), 1.0f);
}
