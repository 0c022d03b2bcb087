/*
 * Checks angle arithmetic in degrees: angles between vectors and between rotations, signed
 * differences, wrapping, stepping and blending. Most tests run a table of inputs through one
 * function and print the inputs on failure. Two rules recur: a turn takes the short way round, and
 * a positive angle about kUp turns forward toward right. The stepping and blending functions
 * return unwrapped values that continue from the start angle, so the blend tests wrap the result
 * or compare it with sameAngle.
 */
#include "engine/math/Angles.hpp"

#include <gtest/gtest.h>

#include "MathMatchers.hpp"
#include "engine/math/Euler.hpp"

using namespace engine;
using math_testing::sameAngle;
using math_testing::show;

namespace {

// The vectors need not have unit length, and either may be zero.
struct VectorAngleCase {
    Vec3 a;
    Vec3 b;
    float degrees;
};

// The axis only settles the sign: the same pair of vectors gives 90 about kUp and -90 about -kUp.
struct SignedCase {
    Vec3 from;
    Vec3 to;
    Vec3 axis;
    float degrees;
};

// What b means depends on the table: the end angle for deltaAngle, the length for repeat, and an
// unused 0 for wrapAngle360.
struct PairCase {
    float a;
    float b;
    float expected;
};

struct StepCase {
    float current;
    float target;
    float maxDelta;
    float expected;
};

Quat yaw(float degrees) { return angleAxis(degrees, kUp); }

}  // namespace

TEST(Angles, AngleBetweenDirectionsIsUnsignedDegrees) {
    // The tiny angle rules out a plain arccosine of the dot product: the cosine of 1e-4 radians is
    // about 1 - 5e-9, which a float rounds to 1, giving 0 instead of about 0.0057 degrees. A zero
    // vector has no direction and yields 0.
    const VectorAngleCase cases[] = {
        {kForward, kRight, 90},
        {kRight, kForward, 90},
        {kForward, kForward * 7.0f, 0},
        {kForward, -kForward, 180},
        {kForward, {1, 0, 1}, 45},
        {{3, 0, 0}, {0, 0, -0.5f}, 90},
        {kForward, {0, 1, -1}, 135},
        {kForward, {1e-4f, 0, 1}, glm::degrees(1e-4f)},  // small angles keep their precision
        {Vec3(0), kForward, 0},
        {kRight, Vec3(0), 0},
        {Vec3(0), Vec3(0), 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(angle(c.a, c.b), c.degrees, 1e-4f) << show(c.a) << " to " << show(c.b);
    }
}

TEST(Angles, SignedAngleIsPositiveTheWayAPositiveYawTurns) {
    // Opposite vectors have a zero cross product and so no sign of their own; the result must be
    // +180.
    const SignedCase cases[] = {
        {kForward, kRight, kUp, 90},     {kForward, -kRight, kUp, -90},  {kForward, kRight, -kUp, -90},
        {kRight, kForward, kUp, -90},    {kForward, {1, 0, 1}, kUp, 45}, {kForward, kForward, kUp, 0},
        {kForward, -kForward, kUp, 180}, {Vec3(0), kRight, kUp, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(signedAngle(c.from, c.to, c.axis), c.degrees, 1e-4f) << show(c.from) << " to " << show(c.to);
    }
    // Agrees with the turn angleAxis makes.
    EXPECT_NEAR(signedAngle(kForward, angleAxis(40, kUp) * kForward, kUp), 40.0f, 1e-4f);
}

TEST(Angles, AngleBetweenRotationsTakesTheShortTurn) {
    struct Case {
        Quat a;
        Quat b;
        float degrees;
    };
    // 350 to 10 is 20 degrees and 0 to 270 is 90, not 270. The last row multiplies a tilted
    // rotation by a 25 degree turn about a skew axis, so the answer is 25 whatever the starting
    // rotation.
    const Case cases[] = {
        {yaw(0), yaw(90), 90},
        {yaw(90), yaw(0), 90},
        {yaw(350), yaw(10), 20},
        {yaw(0), yaw(270), 90},
        {yaw(0), yaw(180), 180},
        {yaw(30), -yaw(30), 0},  // the same rotation with the other sign
        {yaw(0), yaw(0.01f), 0.01f},
        {eulerToQuat({10, 20, 30}), eulerToQuat({10, 20, 30}) * angleAxis(25, {1, 2, 3}), 25},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(angle(c.a, c.b), c.degrees, 1e-3f) << show(c.a) << " to " << show(c.b);
    }
}

TEST(Angles, DeltaAngleIsTheShortestSignedDifference) {
    // Half turns come out as +180 in either direction, even from 0 to -180. For 1000 to -1000 the
    // raw difference is -2000, and adding six full turns gives 160.
    const PairCase cases[] = {
        {0, 90, 90},   {90, 0, -90},   {350, 10, 20}, {10, 350, -20},   {0, 180, 180},
        {180, 0, 180}, {0, -180, 180}, {0, 540, 180}, {720, 30, 30},    {0, 181, -179},
        {-10, 10, 20}, {0, 0, 0},      {45, 405, 0},  {-170, 170, -20}, {1000, -1000, 160},
    };
    for (const auto& c : cases) {
        float d = deltaAngle(c.a, c.b);
        EXPECT_NEAR(d, c.expected, 1e-3f) << c.a << " to " << c.b;
        // The tolerance above would let a value just past 180 through, so the half-open range is
        // checked separately.
        EXPECT_TRUE(d > -180.0f && d <= 180.0f) << c.a << " to " << c.b;
    }
}

TEST(Angles, RepeatAndWrapStayInsideTheirRange) {
    // The result lies in [0, b), so -1 by 3 gives 2 and 3 by 3 gives 0. A zero or negative length
    // gives 0 rather than a division by zero.
    const PairCase repeats[] = {
        {5, 3, 2}, {-1, 3, 2}, {3, 3, 0}, {0, 3, 0}, {7.5f, 2.5f, 0}, {-7.5f, 2.5f, 0}, {2, 0, 0}, {2, -1, 0},
    };
    for (const auto& c : repeats) EXPECT_NEAR(repeat(c.a, c.b), c.expected, 1e-5f) << c.a << " by " << c.b;

    const PairCase wraps[] = {
        {-10, 0, 350}, {360, 0, 0}, {720, 0, 0}, {370, 0, 10}, {-360, 0, 0}, {359.5f, 0, 359.5f}, {-725, 0, 355},
    };
    for (const auto& c : wraps) EXPECT_NEAR(wrapAngle360(c.a), c.expected, 1e-4f) << c.a;

    // Inputs just below a full turn must not round up to 360 itself.
    const float awkward[] = {-1e-6f, -1e-7f, 359.99999f, 719.99999f, -359.99999f, -1e-30f};
    // Floats just below 360 are about 3e-5 apart, so adding 360 to -1e-6 rounds to exactly 360,
    // outside the half-open range.
    for (float a : awkward) {
        float w = wrapAngle360(a);
        EXPECT_TRUE(w >= 0.0f && w < 360.0f) << a << " wrapped to " << w;
    }
}

TEST(Angles, MoveTowardsAngleStepsTheShortWayAndLandsOnTarget) {
    // The result is not wrapped: 0 toward 270 by 10 gives -10. A step that reaches the target
    // returns it as given, so 350 toward 10 by 30 is 10, not 370. A negative step moves away from
    // the target.
    const StepCase cases[] = {
        {350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5},   {0, 90, 100, 90},
        {0, 0, 5, 0},      {0, 90, -5, -5},   {0, 270, 10, -10}, {170, -170, 5, 175},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(moveTowardsAngle(c.current, c.target, c.maxDelta), c.expected, 1e-4f)
            << c.current << " to " << c.target << " by " << c.maxDelta;
    }
}

TEST(Angles, LerpAngleGoesTheShortWayThroughZero) {
    EXPECT_TRUE(sameAngle(lerpAngle(350, 10, 0.5f), 0));
    EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360.0f);  // continues from a
    // Blending the raw numbers would pass through 180 halfway. Both directions have to stay within
    // the 20 degree arc around zero.
    for (int i = 0; i <= 10; ++i) {
        float t = static_cast<float>(i) / 10.0f;
        float forward = wrapAngle360(lerpAngle(350, 10, t));
        float back = wrapAngle360(lerpAngle(10, 350, t));
        EXPECT_TRUE(forward >= 350.0f - 1e-3f || forward <= 10.0f + 1e-3f) << "t " << t << " gave " << forward;
        EXPECT_TRUE(back >= 350.0f - 1e-3f || back <= 10.0f + 1e-3f) << "t " << t << " gave " << back;
    }
    struct LerpCase {
        float a;
        float b;
        float t;
        float expected;
    };
    // t is clamped to 0..1, so 2 gives the end and -1 the start. From 0 to 270 the short way is
    // -90, so halfway is -45.
    const LerpCase cases[] = {
        {350, 10, 0, 350}, {350, 10, 1, 10},    {350, 10, 2, 10},    {350, 10, -1, 350},
        {0, 90, 0.5f, 45}, {0, 270, 0.5f, -45}, {20, 40, 0.25f, 25},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(sameAngle(lerpAngle(c.a, c.b, c.t), c.expected)) << c.a << " to " << c.b << " at " << c.t;
    }
}
