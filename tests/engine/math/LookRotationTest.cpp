/*
 * Checks that rotations built from a forward direction and an up hint face the right way, stay
 * upright and have defined results for degenerate input. The general cases test geometric
 * properties of the rotated axes, and the known cases compare Euler angles read back from the
 * result. An unusable forward gives the identity, while an unusable up falls back to world up. The
 * lookAtRotation tests apply the same rules to the direction from one point to another.
 */
#include "engine/math/LookRotation.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "MathMatchers.hpp"
#include "engine/math/Euler.hpp"

using namespace engine;
using math_testing::sameAngles;
using math_testing::sameRotation;
using math_testing::show;
using math_testing::vecNear;

namespace {

// The constructor takes w first, so this is the rotation that turns nothing.
const Quat kIdentity(1, 0, 0, 0);

// Neither vector has to be unit length, and up need not be square to forward.
struct FaceCase {
    Vec3 forward;
    Vec3 up;
};

// The angles are pitch, yaw and roll in degrees as quatToEuler reads them, so a turn to the left
// is 270 rather than -90.
struct KnownCase {
    Vec3 forward;
    Vec3 up;
    Vec3 euler;
};

}  // namespace

TEST(LookRotation, FacesForwardWithTopAsNearUpAsPossible) {
    const FaceCase cases[] = {
        {kForward, kUp},          {kRight, kUp},   {-kForward, kUp},   {{1, 2, 3}, kUp},        {{0.2f, -5, 1}, kUp},
        {{3, 0, -4}, {0, 10, 0}}, {kUp, kForward}, {kForward, kRight}, {{1, 1, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        Quat q = lookRotation(c.forward, c.up);
        Vec3 f = glm::normalize(c.forward);
        Vec3 up = glm::normalize(c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(vecNear(q * kForward, f)) << "forward " << show(c.forward);
        // The top lies in the plane of forward and up, on up's side: right is square to both.
        EXPECT_NEAR(glm::dot(q * kRight, up), 0.0f, 1e-5f) << "forward " << show(c.forward);
        // The zero dot product above also holds for an upside-down result; this sign check rules
        // that out.
        EXPECT_GT(glm::dot(q * kUp, up), 0.0f) << "forward " << show(c.forward);
    }
}

TEST(LookRotation, KnownDirectionsGiveKnownAngles) {
    // Positive roll leans the top to the left, so a top pointing right reads as 270. An up of -kUp
    // with a level forward is a half roll, not a fallback case.
    const KnownCase cases[] = {
        {kForward, kUp, {0, 0, 0}},    {kRight, kUp, {0, 90, 0}},       {-kRight, kUp, {0, 270, 0}},
        {-kForward, kUp, {0, 180, 0}}, {{0, -1, 1}, kUp, {45, 0, 0}},    // looking down is positive pitch
        {{0, 1, 1}, kUp, {315, 0, 0}}, {kForward, kRight, {0, 0, 270}},  // top toward right
        {kForward, -kUp, {0, 0, 180}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(sameAngles(quatToEuler(lookRotation(c.forward, c.up)), c.euler)) << "forward " << show(c.forward);
    }
}

TEST(LookRotation, ZeroOrBrokenForwardGivesIdentity) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A forward as short as 1e-9 counts as zero, and a single NaN or infinite component makes the
    // whole direction unusable.
    const Vec3 cases[] = {Vec3(0), Vec3(1e-9f, 0, 0), Vec3(nan, 0, 1), Vec3(0, inf, 0)};
    for (Vec3 f : cases) {
        Quat q = lookRotation(f);
        // Compared without tolerance: the identity itself must come back, and a NaN would fail the
        // comparison.
        EXPECT_EQ(q.w, 1.0f) << show(f);
        EXPECT_EQ(Vec3(q.x, q.y, q.z), Vec3(0)) << show(f);
    }
}

TEST(LookRotation, StraightUpOrDownStillFacesThatWayAsAPurePitch) {
    // Here forward is parallel to the default up, which leaves the roll open. The choice is to
    // pitch back from facing forward: the top ends up pointing backward and right stays put, which
    // reads as pitch 270 with no yaw or roll.
    Quat up = lookRotation(kUp);
    EXPECT_TRUE(vecNear(up * kForward, kUp));
    EXPECT_TRUE(vecNear(up * kUp, -kForward));
    EXPECT_TRUE(vecNear(up * kRight, kRight));
    EXPECT_TRUE(sameAngles(quatToEuler(up), {270, 0, 0}));

    Quat down = lookRotation(-kUp * 4.0f);
    EXPECT_TRUE(vecNear(down * kForward, -kUp));
    EXPECT_TRUE(vecNear(down * kUp, kForward));
    EXPECT_TRUE(sameAngles(quatToEuler(down), {90, 0, 0}));

    // Nearly vertical from the front leans the same way, so a camera tilting up does not flip.
    EXPECT_TRUE(sameRotation(lookRotation({0, 1, 1e-4f}), up, 1e-3f));
    // The small forward part settles the heading, so the result must come close to the vertical
    // case rather than differ by a half turn.
    EXPECT_TRUE(sameRotation(lookRotation({0, -1, 1e-4f}), down, 1e-3f));
}

TEST(LookRotation, UpParallelToForwardOrZeroFallsBackToWorldUp) {
    // Covers an up that is parallel to forward, opposite to it, zero, or parallel at another
    // length. None of these says where the top should go.
    const FaceCase cases[] = {
        {kRight, kRight}, {kRight, -kRight * 3.0f}, {kRight, Vec3(0)}, {{1, 0, 1}, {2, 0, 2}}, {kForward, kForward},
    };
    for (const auto& c : cases) {
        Quat q = lookRotation(c.forward, c.up);
        EXPECT_TRUE(sameRotation(q, lookRotation(c.forward, kUp))) << "forward " << show(c.forward);
        EXPECT_TRUE(vecNear(q * kForward, glm::normalize(c.forward)));
    }
    // Both world up and the given up parallel to forward: still faces it.
    Quat q = lookRotation(kUp, -kUp);
    EXPECT_TRUE(vecNear(q * kForward, kUp));
    // Comparing the whole rotation also pins the roll: an up of -kUp must end in the same pose as
    // the default up.
    EXPECT_TRUE(sameRotation(q, lookRotation(kUp)));
}

TEST(LookRotation, LookAtFacesTheTargetPoint) {
    const Vec3 from{1, 2, 3};
    // The direction is target minus from, here (0, 0, 5), which is straight ahead. The next target
    // gives (3, 0, 0), a yaw of 90.
    EXPECT_TRUE(sameRotation(lookAtRotation(from, {1, 2, 8}), kIdentity));
    EXPECT_TRUE(sameRotation(lookAtRotation(from, {4, 2, 3}), angleAxis(90, kUp)));
    EXPECT_TRUE(vecNear(lookAtRotation(from, {2, 3, 4}) * kForward, glm::normalize(Vec3(1, 1, 1))));
    // A target equal to the starting point leaves a zero direction, so the result is the identity
    // whatever up is passed.
    EXPECT_TRUE(sameRotation(lookAtRotation(from, {1, 2, 3}, kRight), kIdentity, 0));
}
