/*
 * Steps smoothDamp and its vector and angle versions through simulated time and checks where they
 * go. The caller owns the velocity: it is passed in, updated by the call and handed back on the
 * next one, so each chase needs its own variable that starts at a known value. The tests cover
 * convergence, the closed-form curve, the speed limit, and degenerate times.
 */
#include "engine/math/SmoothDamp.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "MathMatchers.hpp"
#include "engine/math/Angles.hpp"

using namespace engine;
using math_testing::vecNear;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ChaseCase {
    float start;
    float target;
    float startVelocity;
    float smoothTime;
    float dt;
};

}  // namespace

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
    // One row uses a time step of 0.5 s, longer than its smoothTime of 0.3 s, so stability must
    // not depend on small steps.
    const ChaseCase cases[] = {
        {0, 10, 0, 0.3f, kFrame},     {10, 0, 0, 0.3f, kFrame},   {0, 10, 0, 1.0f, 0.02f}, {-5, 5, 0, 0.1f, 0.1f},
        {0, 10, 0, 0.3f, 0.5f},       {0, 10, 100, 0.3f, kFrame},  // rushing at it still stops on it
        {0, 10, -20, 0.3f, kFrame},                                // first moving away, then back
        {0, 1e-3f, 0, 0.05f, kFrame}, {0, 1e4f, 0, 2.0f, kFrame},
    };
    for (const auto& c : cases) {
        float x = c.start, v = c.startVelocity;
        // Multiplying by side makes "past the target" positive in both directions: chasing from 10
        // to 0, side is -1 and x = -0.1 gives 0.1, which fails.
        const float side = c.target > c.start ? 1.0f : -1.0f;
        float t = 0;
        // Ten smoothing times plus a second, so 4 s for a smoothTime of 0.3, leaves ample time to
        // settle.
        while (t < 10 * c.smoothTime + 1) {
            x = smoothDamp(x, c.target, v, c.smoothTime, c.dt);
            ASSERT_LE(side * (x - c.target), 0.0f) << "passed the target from " << c.start << " at t " << t;
            ASSERT_TRUE(std::isfinite(v));
            t += c.dt;
        }
        // The tolerance grows with the distance covered, 10 for the chase over 1e4, but never
        // drops below 1e-3.
        EXPECT_NEAR(x, c.target, 1e-3f * std::fmax(1.0f, std::fabs(c.target - c.start))) << "from " << c.start;
    }
}

TEST(SmoothDamp, FromRestFollowsACriticallyDampedSpring) {
    // From rest the closed form is x(t) = target - d (1 + w t) e^(-w t) with w = 2 / smoothTime.
    const float smoothTime = 0.5f, dt = 0.001f;
    float x = 0, v = 0;
    const float checkpoints[] = {0.1f, 0.25f, 0.5f, 1.0f, 2.0f};
    float t = 0;
    for (float at : checkpoints) {
        // Stopping within half a step of the checkpoint keeps the rounding error summed up in t
        // from adding or dropping a step.
        while (t + dt / 2 < at) {
            x = smoothDamp(x, 1, v, smoothTime, dt);
            t += dt;
        }
        float w = 2 / smoothTime;
        EXPECT_NEAR(x, 1 - (1 + w * at) * std::exp(-w * at), 2e-3f) << "t " << at;
    }
    // One smoothTime in, about 59% of the way there.
    float y = 0, vy = 0;
    for (int i = 0; i < 500; ++i) y = smoothDamp(y, 1, vy, smoothTime, dt);
    // With w t = 2 the closed form gives 1 - 3e^(-2), about 0.594.
    EXPECT_NEAR(y, 1 - 3 * std::exp(-2.0f), 2e-3f);
}

TEST(SmoothDamp, MaxSpeedLimitsTheChase) {
    float x = 0, v = 0;
    float fastest = 0;
    for (int i = 0; i < 60; ++i) {
        float before = x;
        x = smoothDamp(x, 100, v, 0.5f, kFrame, 4.0f);
        // Speed is measured from the positions rather than read from v, so it is the real movement
        // that is held to the limit.
        fastest = std::fmax(fastest, (x - before) / kFrame);
    }
    EXPECT_LE(fastest, 4.0f * 1.01f);
    EXPECT_GT(x, 2.0f);
    float free = 0, vf = 0;
    for (int i = 0; i < 60; ++i) free = smoothDamp(free, 100, vf, 0.5f, kFrame);
    // The same chase without a limit would cover about 91 of the 100 units in this second, which
    // shows that the limit is what held the first one back.
    EXPECT_GT(free, 50.0f);
}

TEST(SmoothDamp, ZeroDeltaTimeChangesNothingAndStaysFinite) {
    const float starts[][2] = {{3, 0}, {3, 2.5f}, {10, 0}, {10, -4}};  // {current, velocity}; target 10
    for (const auto& s : starts) {
        float v = s[1];
        EXPECT_EQ(smoothDamp(s[0], 10, v, 0.3f, 0), s[0]);
        EXPECT_EQ(v, s[1]);
        // A negative time step together with a zero smoothTime must also leave both position and
        // velocity exactly as they were.
        EXPECT_EQ(smoothDamp(s[0], 10, v, 0, -1), s[0]);
        EXPECT_EQ(v, s[1]);
    }
    Vec3 vv(0);
    // Start and target coincide and no time passes, so both the distance and the time step are
    // zero; a division by either would show up as NaN and fail the comparison.
    EXPECT_EQ(smoothDamp(Vec3(1), Vec3(1), vv, 0.3f, 0), Vec3(1));
    EXPECT_EQ(vv, Vec3(0));
}

TEST(SmoothDamp, TinySmoothTimeIsClampedAndStillStopsOnTarget) {
    const float times[] = {0, -1, 1e-9f};
    for (float st : times) {
        float v = 0;
        // At the 0.0001 floor one frame covers all but a few ten-thousandths of the way.
        float x = smoothDamp(0, 5, v, st, kFrame);
        EXPECT_NEAR(x, 5, 1e-3f) << "smoothTime " << st;
        EXPECT_LE(x, 5.0f);
        EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(SmoothDamp, AtTargetStaysThere) {
    float v = 0;
    EXPECT_EQ(smoothDamp(7, 7, v, 0.3f, kFrame), 7);
    EXPECT_EQ(v, 0);
}

TEST(SmoothDamp, VectorVersionHeadsStraightInWithoutOvershoot) {
    const Vec3 start{0, 0, 0}, target{3, -4, 12};
    const Vec3 dir = glm::normalize(target - start);
    Vec3 x = start, v(0);
    for (int i = 0; i < 600; ++i) {
        x = smoothDamp(x, target, v, 0.4f, kFrame);
        // dir has unit length, so the dot product is the signed distance past the target along the
        // path.
        ASSERT_LE(glm::dot(x - target, dir), 0.0f) << "passed the target at step " << i;
        // The length of this cross product is the distance from the straight line between start
        // and target.
        ASSERT_TRUE(vecNear(glm::cross(x - start, dir), Vec3(0), 1e-4f)) << "left the line at step " << i;
    }
    EXPECT_TRUE(vecNear(x, target, 1e-3f));

    Vec3 vl(0);
    Vec3 limited = smoothDamp(start, target, vl, 0.4f, 0.1f, 1.0f);
    // At most 1 unit a second for 0.1 s gives 0.1 units, with one percent of slack.
    EXPECT_LE(glm::length(limited - start), 0.1f * 1.01f);

    Vec3 vr{0, 0, 500};  // rushing past
    // At 500 units a second one frame would carry it about 8.3 units, far beyond a target 1 unit
    // away. It must land exactly on the target and lose its velocity.
    EXPECT_EQ(smoothDamp(Vec3(0), Vec3(0, 0, 1), vr, 0.4f, kFrame), Vec3(0, 0, 1));
    EXPECT_EQ(vr, Vec3(0));
}

TEST(SmoothDamp, AngleVersionTakesTheShortWayRound) {
    float a = 350, v = 0;
    float previous = a;
    for (int i = 0; i < 300; ++i) {
        a = smoothDampAngle(a, 10, v, 0.3f, kFrame);
        // The result is not wrapped: it climbs from 350 through 360 to 370, so a falling value
        // means it went the long way.
        ASSERT_GE(a, previous) << "turned back toward 180 at step " << i;
        ASSERT_LE(a, 370.0f);
        previous = a;
    }
    EXPECT_NEAR(wrapAngle360(a), 10.0f, 1e-3f);

    float b = 10, vb = 0;
    for (int i = 0; i < 300; ++i) b = smoothDampAngle(b, 350, vb, 0.3f, kFrame);
    // Going down from 10 it ends at -10, the same direction as 350.
    EXPECT_NEAR(b, -10.0f, 1e-3f);
}
