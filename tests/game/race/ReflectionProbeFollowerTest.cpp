/*
 * Tests a probe that copies its target's world position each frame and keeps its own rotation. The
 * target can be set through SetMyTarget, through the public field or by a scene path, and the
 * probe stays where it is when there is none.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/math/Euler.hpp"
#include "game/race/ReflectionProbeFollower.hpp"
#include "support/TestWorld.hpp"

using engine::Vec3;
using Quorvath::ReflectionProbeFollower;
using testing_support::TestWorld;

namespace {

// "Body" has no position of its own, so it stands at the car's (5, 0, 5). The yaws differ, 30
// against 90, so a copied rotation would show.
constexpr const char* kScene = R"({"objects": [
    {"name": "Probe", "position": [1, 20, 1], "rotation": [0, 30, 0],
     "components": [{"type": "ReflectionProbeFollower"}]},
    {"name": "Car", "position": [5, 0, 5], "rotation": [0, 90, 0], "children": [{"name": "Model"}, {"name": "Body"}]}]})";

struct ReflectionProbeFollowerTest : ::testing::Test {
    TestWorld w;
    void SetUp() override { w.loadJson(kScene, "Level 1"); }
    ReflectionProbeFollower& probe() { return *w.get("Probe").getComponent<ReflectionProbeFollower>(); }
};

}  // namespace

TEST_F(ReflectionProbeFollowerTest, WithNoTargetTheProbeStaysWhereTheScenePlacedIt) {
    EXPECT_EQ(ReflectionProbeFollower::instance.get(), &probe()) << "set when created";
    w.step(5);
    EXPECT_EQ(w.get("Probe").transform().position(), Vec3(1, 20, 1));
}

TEST_F(ReflectionProbeFollowerTest, FollowsTheTargetsPositionButKeepsItsRotation) {
    probe().SetMyTarget(&w.get("Car/Body"));
    w.step(1);
    // Moving the parent moves "Body" with it, so the probe must read the world position.
    w.get("Car").transform().setPosition({8, 1, 30});
    w.step(1);
    EXPECT_EQ(w.get("Probe").transform().position(), Vec3(8, 1, 30));
    EXPECT_NEAR(w.get("Probe").transform().eulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(ReflectionProbeFollowerTest, ADestroyedTargetLeavesTheProbeAtItsLastPosition) {
    probe().targetCar = &w.get("Car/Body");
    w.step(1);
    // Destroying the car takes its child "Body" along, and the target reference then tests as
    // empty instead of dangling.
    w.rt().destroy(w.get("Car"));
    w.step(3);
    EXPECT_FALSE(probe().targetCar);
    EXPECT_EQ(w.get("Probe").transform().position(), Vec3(5, 0, 5));
}

TEST_F(ReflectionProbeFollowerTest, SceneBindingsSetTheTargetByPath) {
    EXPECT_TRUE(probe().call("SetMyTarget", std::string("Car/Body")));
    EXPECT_EQ(probe().targetCar.get(), &w.get("Car/Body"));
    // The call still returns true because the method was found. The unknown path clears the old
    // target and logs a warning.
    EXPECT_TRUE(probe().call("SetMyTarget", std::string("Nowhere")));
    EXPECT_FALSE(probe().targetCar);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "Nowhere"));
}
