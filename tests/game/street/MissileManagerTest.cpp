// Homing missile: the launch off its mount, the prioritised target search, homing, coasting
// without a target, removal 15 s after firing, and the hit on the helicopter.
#include <gtest/gtest.h>

#include "StreetScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/street/MissileManager.hpp"

namespace street_scene {
namespace {

using Quorvath::MissileManager;

// A missile mounted on "Mount", pointing along +z, with its mounted and flying models.
Json mountedMissile(Json fields = Json::object()) {
    // The order of the children matters: the mounted model is child 1 and the flying one, switched
    // off at first, is child 2. The tests reach them by index.
    Json missile = object(
        "Missile", Json::array({component("MissileManager", fields), triggerBox(), kinematicBody()}),
        Json::array({0, 0, 0}), "Untagged",
        Json::array({Json{{"name", "Body"}}, Json{{"name", "Mounted"}}, Json{{"name", "Flying"}, {"active", false}}}));
    return object("Mount", Json::array(), Json::array({0, 1, 0}), "Untagged", Json::array({missile}));
}

// The tag puts the target in its priority group, while the name only tells the tests which one was
// picked. The box reaches 1 unit from the position on each side.
Json target(const std::string& name, const std::string& tag, Json position) {
    return object(name, Json::array({solidBox({2, 2, 2})}), position, tag);
}

class MissileManagerTest : public StreetTest {
protected:
    MissileManager& missile() { return *MissileManager::instance.get(); }
    engine::Rigidbody& body() { return *w.get("Missile").getComponent<engine::Rigidbody>(); }
    void loadWith(std::vector<Json> extra, Json fields = Json::object()) {
        extra.insert(extra.begin(), mountedMissile(fields));
        load(extra);
        w.step();
        ASSERT_TRUE(MissileManager::instance);
    }
};

TEST_F(MissileManagerTest, FiringDetachesSwapsTheModelsAndFreesTheBody) {
    loadWith({});
    // The missile's own local position stays at zero, so it can be at x = 3 after the launch only
    // if detaching keeps the world position.
    w.get("Mount").transform().setPosition({3, 1, 0});
    missile().FireMissile();
    engine::SceneObject& m = missile().object();
    EXPECT_EQ(m.parent(), nullptr);
    EXPECT_NEAR(m.transform().position().x, 3, 1e-5) << "keeps its world pose";
    EXPECT_FALSE(m.child(1)->activeSelf());
    EXPECT_TRUE(m.child(2)->activeSelf());
    EXPECT_FALSE(body().isKinematic);
    EXPECT_TRUE(missile().isFired);
    // The launch only schedules the homing, which begins a second later.
    EXPECT_FALSE(missile().isFollowing);
}

struct PriorityCase {
    const char* name;
    std::vector<Json> targets;
    const char* expected;
};

class MissileTargetPriority : public MissileManagerTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(MissileTargetPriority, PicksTheFirstTagGroupThenTheNearest) {
    loadWith(GetParam().targets);
    // The search is part of the firing itself, so the target can be read without a step in
    // between.
    missile().FireMissile();
    ASSERT_TRUE(missile().target);
    EXPECT_EQ(missile().target->name(), GetParam().expected);
    EXPECT_EQ(warnings(MissileManager::kNoTargetWarning), 0);
}

// The groups rank Helicopter, Humvee, Enemy, and distance counts only within one group: a
// helicopter 80 away beats a Humvee 5 away. At equal distance the first one found stays. The row's
// name becomes part of the test's name, so it must be made of letters and digits without spaces.
INSTANTIATE_TEST_SUITE_P(
    MissileManager, MissileTargetPriority,
    ::testing::Values(
        PriorityCase{"HelicopterFarBeatsHumveeNear",
                     {target("Humvee", "Humvee", {5, 0, 0}), target("Helicopter", "Helicopter", {0, 0, 80})},
                     "Helicopter"},
        PriorityCase{"HumveeBeatsPoliceCar",
                     {target("Police", "Enemy", {3, 0, 0}), target("Humvee", "Humvee", {0, 0, 40})},
                     "Humvee"},
        PriorityCase{
            "NearestOfOneGroup", {target("Far", "Enemy", {0, 0, 30}), target("Near", "Enemy", {0, 0, 10})}, "Near"},
        PriorityCase{"EqualDistanceFirstFound",
                     {target("First", "Helicopter", {10, 0, 0}), target("Second", "Helicopter", {-10, 0, 0})},
                     "First"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MissileManagerTest, WithoutTargetFliesStraightThenCoastsAndGoesAfter15Seconds) {
    loadWith({});
    missile().FireMissile();
    // The search runs twice, at the firing and at the start of the homing, so an empty street
    // gives one warning now and a second one after 1 s.
    EXPECT_EQ(warnings(MissileManager::kNoTargetWarning), 1);
    w.run(0.5);
    EXPECT_NEAR(body().velocity().z, 10, 1e-3) << "launch speed along its forward";
    w.run(0.6);
    EXPECT_TRUE(missile().isFollowing);
    EXPECT_EQ(warnings(MissileManager::kNoTargetWarning), 2) << "again at the follow start";
    EXPECT_FALSE(missile().target);
    const float coasting = body().velocity().z;
    w.run(5);
    EXPECT_NEAR(body().velocity().z, coasting, 1e-3) << "no more steering";
    // 6.1 s have passed since the firing, so this run ends at 14.9 s and the next one at 15.1 s,
    // on either side of the lifetime.
    w.run(15 - 6.1 - 0.1);
    EXPECT_TRUE(exists("Missile"));
    w.run(0.2);
    EXPECT_FALSE(exists("Missile"));
}

TEST_F(MissileManagerTest, HomesOnItsTargetAtFollowSpeed) {
    // Off to the side at the missile's own height. The launch goes straight along z, so any speed
    // along x must come from the homing, which also raises the speed from 10 to 15.
    loadWith({target("Humvee", "Humvee", {20, 1, 10})});
    missile().FireMissile();
    w.run(1.02);
    ASSERT_TRUE(missile().isFollowing);
    w.run(1);
    const engine::Vec3 v = body().velocity();
    EXPECT_NEAR(glm::length(v), 15, 1e-3);
    EXPECT_GT(v.x, 0) << "turning toward the Humvee on its right";
}

TEST_F(MissileManagerTest, ADestroyedTargetLeavesTheLastVelocity) {
    loadWith({target("Helicopter", "Helicopter", {30, 1, 30})});
    missile().FireMissile();
    w.run(1.5);
    ASSERT_TRUE(missile().isFollowing);
    // The missile is already homing, so both searches are behind it and nothing replaces the lost
    // target.
    w.rt().destroy(w.get("Helicopter"));
    w.step();
    const engine::Vec3 last = body().velocity();
    w.run(1);
    EXPECT_NEAR(body().velocity().x, last.x, 1e-3);
    EXPECT_NEAR(body().velocity().z, last.z, 1e-3);
    EXPECT_FALSE(missile().target) << "no new search";
}

TEST_F(MissileManagerTest, AHelicopterHitDestroysBothAndLeavesTheEffect) {
    addTemplate("MissileTest/Blast", Json{{"name", "Blast"}});
    loadWith({target("Helicopter", "Helicopter", {0, 1, 12}), target("Humvee", "Humvee", {0, 1, 5.5})},
             {{"hitEffect", {{"template", "MissileTest/Blast"}}}});
    missile().FireMissile();
    // At 10 units per second the missile is near z = 6, inside the Humvee's box, which spans 4.5
    // to 6.5. Touching a box is therefore not enough: what was hit decides.
    w.run(0.6);
    EXPECT_TRUE(exists("Humvee")) << "flying through a Humvee does nothing";
    EXPECT_TRUE(exists("Missile"));
    w.run(1.5);
    EXPECT_FALSE(exists("Helicopter"));
    EXPECT_FALSE(exists("Missile"));
    engine::SceneObject* blast = w.rt().findByName("Blast(Clone)");
    ASSERT_NE(blast, nullptr);
    // The helicopter's box begins at 12 - 1 = 11. The tolerance allows for the length of the
    // missile and the distance covered in a step.
    EXPECT_NEAR(blast->transform().position().z, 11, 1.0) << "where the missile met the helicopter";
    EXPECT_FALSE(MissileManager::instance) << "the static reads missing once the missile is gone";
}

TEST_F(MissileManagerTest, ASecondFiringSchedulesNoSecondFollowStart) {
    loadWith({});
    missile().FireMissile();
    w.run(0.5);
    missile().FireMissile();
    EXPECT_TRUE(missile().isInvoking("StartFollowing"));
    // 1.1 s after the first firing. Had the second one, at 0.5 s, restarted the wait, homing would
    // begin only at 1.5 s; had it added another, one would still be pending.
    w.run(0.6);
    EXPECT_TRUE(missile().isFollowing) << "homing starts 1 s after the first firing";
    EXPECT_FALSE(missile().isInvoking("StartFollowing"));
}

TEST_F(MissileManagerTest, PauseFreezesTheFollowStartAndTheLifetime) {
    loadWith({});
    missile().FireMissile();
    w.rt().setTimeScale(0);
    // Longer than both the 1 s until homing and the 15 s lifetime, so either would have run out if
    // it ignored the time scale.
    w.run(20);
    EXPECT_FALSE(missile().isFollowing);
    EXPECT_TRUE(exists("Missile"));
}

}  // namespace
}  // namespace street_scene
