#include "engine/math/Euler.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "MathMatchers.hpp"

using namespace engine;
using math_testing::eachIn0To360;
using math_testing::sameAngles;
using math_testing::sameRotation;
using math_testing::show;
using math_testing::vecNear;

namespace {

struct TurnCase {
    Vec3 euler;
    Vec3 v;
    Vec3 expected;
};

struct ReadBackCase {
    Vec3 euler;
    Vec3 readBack;
};

}  // namespace

TEST(Euler, EachAxisTurnsVectorsTheGameWay) {
    const TurnCase cases[] = {
        {{0, 90, 0}, kForward, kRight},                                    // positive yaw turns forward toward right
        {{0, -90, 0}, kForward, -kRight},                                  // negative yaw toward left
        {{0, 180, 0}, kForward, -kForward}, {{90, 0, 0}, kForward, -kUp},  // positive pitch tips the nose down
        {{-90, 0, 0}, kForward, kUp},       {{0, 0, 90}, kUp, -kRight},    // positive roll leans the top to the left
        {{0, 0, 90}, kRight, kUp},          {{0, 45, 0}, kForward, glm::normalize(Vec3(1, 0, 1))},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(vecNear(eulerToQuat(c.euler) * c.v, c.expected)) << "euler " << show(c.euler);
    }
}

TEST(Euler, CombinedTurnAppliesRollThenPitchThenYaw) {
    const TurnCase cases[] = {
        // Pitch first sends up to forward, then yaw sends forward to right.
        // (Yaw first would leave up alone and pitch would then send it to forward.)
        {{90, 90, 0}, kUp, kRight},
        // Roll first sends right to up, then pitch sends up to forward.
        // (Pitch first would leave right alone and roll would then send it to up.)
        {{90, 0, 90}, kRight, kForward},
        // Roll: right -> up; pitch: up -> forward; yaw: forward -> right.
        {{90, 90, 90}, kRight, kRight},
        // Roll leaves forward alone; pitch: forward -> down; yaw leaves down alone.
        {{90, 90, 90}, kForward, -kUp},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(vecNear(eulerToQuat(c.euler) * c.v, c.expected)) << "euler " << show(c.euler);
    }

    // The same for arbitrary angles and vectors, against the three turns done one after another.
    const Vec3 angles[] = {{30, 40, 50}, {-70, 200, 15}, {10, -120, 300}};
    const Vec3 vectors[] = {kForward, kRight, kUp, {0.3f, -2, 1.5f}};
    for (Vec3 e : angles) {
        for (Vec3 v : vectors) {
            Vec3 stepwise = angleAxis(e.y, kUp) * (angleAxis(e.x, kRight) * (angleAxis(e.z, kForward) * v));
            EXPECT_TRUE(vecNear(eulerToQuat(e) * v, stepwise)) << "euler " << show(e) << " on " << show(v);
        }
    }
}

TEST(Euler, ReadsBackEachAngleInZeroTo360) {
    const ReadBackCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, -10, 0}, {0, 350, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 765, 0}, {0, 45, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        // Pitch past the vertical reads as the equivalent turn with pitch in [0, 90] or [270, 360).
        {{100, 0, 0}, {80, 180, 180}},
        // Straight up or down: the turn about the vertical all reads as yaw.
        {{90, 30, 0}, {90, 30, 0}},
        {{-90, 30, 0}, {270, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const auto& c : cases) {
        Vec3 e = quatToEuler(eulerToQuat(c.euler));
        EXPECT_TRUE(eachIn0To360(e)) << "from " << show(c.euler);
        EXPECT_TRUE(sameAngles(e, c.readBack)) << "from " << show(c.euler);
    }
}

TEST(Euler, PlainAnglesReadBackWithoutNoise) {
    // Exact zeros stay exact, so "is it tilted" checks in game code see 0 rather than 359.9999.
    EXPECT_EQ(quatToEuler(eulerToQuat({0, -10, 0})).x, 0.0f);
    EXPECT_EQ(quatToEuler(eulerToQuat({0, -10, 0})).z, 0.0f);
    EXPECT_NEAR(quatToEuler(eulerToQuat({0, -10, 0})).y, 350.0f, 1e-4f);
    Vec3 e = quatToEuler(eulerToQuat({20, 0, 0}) * eulerToQuat({-20, 0, 0}));
    EXPECT_TRUE(sameAngles(e, {0, 0, 0}, 1e-4f));
    EXPECT_TRUE(eachIn0To360(e));
}

TEST(Euler, RoundTripsOverAGridIncludingStraightUpAndDown) {
    const float pitches[] = {-180,  -135,    -90, -89.99f, -45,   -10, 0,   10,  45, 89,
                             89.9f, 89.999f, 90,  90.001f, 90.1f, 135, 180, 270, 359};
    const float others[] = {-180, -90, -30, 0, 0.5f, 30, 90, 135, 180, 270, 359};
    for (float p : pitches) {
        for (float y : others) {
            for (float r : others) {
                Quat q = eulerToQuat({p, y, r});
                Vec3 e = quatToEuler(q);
                ASSERT_TRUE(eachIn0To360(e)) << "from " << show(Vec3(p, y, r));
                ASSERT_TRUE(sameRotation(eulerToQuat(e), q)) << "from " << show(Vec3(p, y, r)) << " read " << show(e);
            }
        }
    }
}

TEST(Euler, RoundTripsForAnyRotation) {
    std::mt19937 rng(20240611u);
    std::normal_distribution<float> n(0.0f, 1.0f);
    std::vector<Quat> qs;
    for (int i = 0; i < 2000; ++i) qs.push_back(glm::normalize(Quat(n(rng), n(rng), n(rng), n(rng))));
    // A hair away from looking straight up or down, where yaw and roll nearly merge.
    std::uniform_real_distribution<float> turn(0.0f, 360.0f), hair(-1e-3f, 1e-3f);
    for (int i = 0; i < 500; ++i) {
        qs.push_back(eulerToQuat({90 + hair(rng), turn(rng), turn(rng)}));
        qs.push_back(eulerToQuat({270 + hair(rng), turn(rng), turn(rng)}));
    }
    for (Quat q : qs) {
        Vec3 e = quatToEuler(q);
        ASSERT_TRUE(eachIn0To360(e)) << show(q);
        ASSERT_TRUE(sameRotation(eulerToQuat(e), q)) << show(q) << " read " << show(e);
    }
}

TEST(Euler, ReadBackIgnoresScaleAndSurvivesAZeroQuaternion) {
    Quat q = eulerToQuat({10, 20, 30});
    EXPECT_TRUE(sameAngles(quatToEuler(q * 3.0f), {10, 20, 30}));
    EXPECT_TRUE(sameAngles(quatToEuler(-q), {10, 20, 30}));
    EXPECT_EQ(quatToEuler(Quat(0, 0, 0, 0)), Vec3(0));
}

TEST(Euler, AngleAxisTakesDegreesAndAnyAxisLength) {
    EXPECT_TRUE(vecNear(angleAxis(90, kUp) * kForward, kRight));
    EXPECT_TRUE(sameRotation(angleAxis(90, Vec3(0, 5, 0)), angleAxis(90, kUp)));
    EXPECT_TRUE(sameRotation(angleAxis(-30, kRight), eulerToQuat({-30, 0, 0})));
    Quat none = angleAxis(45, Vec3(0));
    EXPECT_EQ(none.w, 1.0f);
    EXPECT_TRUE(vecNear(none * kForward, kForward, 0));
}
