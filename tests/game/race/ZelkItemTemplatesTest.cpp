// The pickup and obstacle templates under assets/: what each one sends or does, and that
// spawned copies behave as the race needs.
#include <gtest/gtest.h>

#include <cmath>

#include "HazardScene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/race/ZelkObstacle.hpp"
#include "game/race/ZelkObstacleNotAvoided.hpp"
#include "game/race/ZelkRemoveAfterTime.hpp"

namespace hazard_scene {
namespace {

using Quorvath::Gen;
using Quorvath::Mission;
using Quorvath::ZelkItem;
using Quorvath::ZelkObstacle;

// Uses the real templates, not scenes built by the test. The usual order is to load with the car
// at a distance, spawn a copy, step once and then move the car onto it, so that contact happens at
// a known moment.
class TemplatesTest : public HazardTest {
protected:
    // Returns the loaded template itself, not a copy, so tests should only read from it and use
    // spawn() for anything that changes. A missing path throws with its name, which ends the test
    // before a null is used.
    engine::SceneObject& templ(const std::string& path) {
        engine::SceneObject* t = w.rt().resources().loadTemplate(path);
        if (!t) throw std::runtime_error("missing template " + path);
        return *t;
    }
    // A copy of the template at the origin, as a spawner releases it.
    engine::SceneObject& spawn(const std::string& path, engine::Vec3 at = {0, 0, 0}) {
        return w.rt().instantiate(templ(path), at, engine::Quat{1, 0, 0, 0});
    }
    // The car waits at x = 50 with 10 health, well clear of the origin where copies appear by
    // default. The health checks below count down from that 10.
    void loadWithPlayerAway() {
        load({car("Player", "Player", {{"health", 10}}, {50, 0, 0})});
        w.step();
    }
    // Places the car directly, without driving the way there, then runs one frame so that the
    // contact is noticed.
    void drivePlayerTo(engine::Vec3 p) {
        w.get("Player").transform().setPosition(p);
        w.step();
    }
};

struct PickupCase {
    const char* path;
    const char* touchFunction;
    float value;
    bool carOnly;
};

class PickupTemplate : public TemplatesTest, public ::testing::WithParamInterface<PickupCase> {};

// The operation is stored in the template as text, so a misspelt name would compile and load but
// do nothing on contact. Each template's name and value are therefore compared with the table.
TEST_P(PickupTemplate, IsATaggedTriggerThatSendsItsOperationToTheRunController) {
    const PickupCase c = GetParam();
    engine::SceneObject& t = templ(c.path);
    EXPECT_EQ(t.tag(), "Item");
    const ZelkItem* item = t.getComponent<ZelkItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->touchFunction, c.touchFunction);
    EXPECT_FLOAT_EQ(item->functionParameter, c.value);
    EXPECT_EQ(item->functionTarget, "GameController");
    EXPECT_EQ(item->notForPlayerCharacter, c.carOnly);
    EXPECT_NE(item->pickupEffect.get(), nullptr);
    const auto* box = t.getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The box must be a trigger for the car to pass through the pickup; a solid one would act as
    // an obstacle.
    EXPECT_TRUE(box->isTrigger);
    EXPECT_NE(t.getComponent<Quorvath::ZelkRemoveAfterTime>(), nullptr) << "spawned copies do not pile up";
    EXPECT_EQ(errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Templates, PickupTemplate,
                         ::testing::Values(PickupCase{"Items/Coins", "ChangeScore", 100, false},
                                           PickupCase{"Items/Health", "ChangeHealth", 3, false},
                                           PickupCase{"Items/Nitro", "ActivateNosButton", 1, false},
                                           PickupCase{"Items/Mine", "ActivateMineButton", 1, false},
                                           PickupCase{"Items/Missile", "ActivateMissileButton", 1, true},
                                           PickupCase{"Items/Wings", "ActivateWings", 1, true}));

TEST_F(TemplatesTest, ASpawnedCoinPickupPaysTheRun) {
    loadWithPlayerAway();
    spawn("Items/Coins");
    w.step();
    drivePlayerTo({0, 0, 0});
    EXPECT_EQ(controller().score, 100);
    // The copy is gone after one contact, so a car that stays on the spot is not paid again.
    EXPECT_EQ(w.rt().findAllWithTag("Item").size(), 0u);
    EXPECT_EQ(errors(), 0);
}

struct MissionObstacleCase {
    const char* path;
    const char* childName;
    Mission::MissionType type;
};

class MissionObstacle : public TemplatesTest, public ::testing::WithParamInterface<MissionObstacleCase> {};

// Missions match obstacles by exact name, and a copy's root is renamed, for example to
// "Tree(Clone)". The part that counts is therefore a child, whose name "Tree" survives the
// copying.
TEST_P(MissionObstacle, ASpawnedCopyStillCountsByItsExactNameAndFallsAtTheFirstHit) {
    const MissionObstacleCase c = GetParam();
    Gen::GameMode = 1;
    loadWithPlayerAway();
    FakeTracker& t = tracker();
    engine::SceneObject& copy = spawn(c.path);
    EXPECT_NE(copy.name(), c.childName) << "the copy's root carries \"(Clone)\"";
    ASSERT_NE(copy.childNamed(c.childName), nullptr);
    w.step();
    drivePlayerTo({0, 0, 0});
    w.step(3);
    // The car stays in place for three more frames, so a single report shows that one obstacle
    // counts once. The same holds for the damage: health goes from 10 to 9 and no lower.
    ASSERT_EQ(t.reports.size(), 1u);
    EXPECT_EQ(t.reports[0].first, c.type);
    EXPECT_EQ(copy.childNamed(c.childName), nullptr) << "knocked down";
    EXPECT_FLOAT_EQ(carOf("Player").health, 9);
    EXPECT_EQ(errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Templates, MissionObstacle,
                         ::testing::Values(MissionObstacleCase{"Obstacles/Tree", "Tree",
                                                               Mission::MissionType::DestroyTrees},
                                           MissionObstacleCase{"Obstacles/StreetLight", "StreetLight",
                                                               Mission::MissionType::DestroyStreetLight}));

TEST_F(TemplatesTest, ABlockTurnsThePlayerAboutOnceAndLetsHimDriveOut) {
    loadWithPlayerAway();
    engine::SceneObject& block = spawn("Obstacles/Block");
    EXPECT_EQ(block.tag(), "Block");
    w.step();
    w.get("Player").transform().setPosition({0, 0, 0});
    const float yaw = w.get("Player").transform().eulerAngles().y;
    // The number of frames must stay within the 0.8 s during which the barrier is off. After that,
    // a car still inside could be hit again, which would turn it back and cost another point.
    w.step(20);  // still inside, but the barrier is off for 0.8 s
    // Adding 720 keeps the difference positive before fmod. A turn from 180 to 0 gives -180 + 720
    // = 540, which folds to 180, the same as a turn from 0 to 180.
    EXPECT_NEAR(std::fmod(w.get("Player").transform().eulerAngles().y - yaw + 720.0f, 360.0f), 180, 1e-3);
    EXPECT_FLOAT_EQ(carOf("Player").health, 9);
}

TEST_F(TemplatesTest, TheDroppedMineSparesThePlayerAndBlowsUpAChaser) {
    loadWithPlayerAway();
    spawn("Obstacles/Mine", {50, 0, 0});
    w.step(5);
    EXPECT_FLOAT_EQ(carOf("Player").health, 10);
    EXPECT_NE(w.rt().findByName("Mine(Clone)"), nullptr);

    w.get("Player").transform().setPosition({-50, 0, 0});
    // Loading a fresh scene also clears away the first mine, which would otherwise be found by the
    // name lookup at the end.
    w.loadJson(scene(
        {car("Player", "Player", {{"health", 10}}, {-50, 0, 0}), car("Chaser", "Enemy", {{"health", 10}}, {0, 0, 0})}));
    w.step();
    spawn("Obstacles/Mine");
    w.step(2);
    // At most 0, not exactly 0, because the blast may take more health than the chaser has left.
    EXPECT_LE(carOf("Chaser").health, 0);
    EXPECT_EQ(w.rt().findByName("Mine(Clone)"), nullptr) << "used up";
}

TEST_F(TemplatesTest, TheDeadlyBarrierDestroysThePlayersCar) {
    loadWithPlayerAway();
    EXPECT_NE(templ("Obstacles/Deadly Barrier").getComponent<Quorvath::ZelkObstacleNotAvoided>(), nullptr);
    spawn("Obstacles/Deadly Barrier");
    w.step();
    drivePlayerTo({0, 0, 0});
    // The driver leaves the car when it is destroyed, so this flag serves as the sign that the
    // barrier was fatal.
    EXPECT_TRUE(Gen::playerGamePlaySpawned) << "the driver bailed out";
}

TEST_F(TemplatesTest, TheMissileModelShowsItsBodyAndHidesItsFlame) {
    engine::SceneObject& m = templ("Items/Missile Model");
    ASSERT_GE(m.childCount(), 3);
    // The parts are reached by position, body at 1 and flame at 2, so the order of the model's
    // children must be kept when it is edited.
    EXPECT_TRUE(m.child(1)->activeSelf());
    EXPECT_FALSE(m.child(2)->activeSelf());
}

// Hazards are spawned throughout a run, and without a timer they would pile up. A limit of 0 or
// less, or of more than 60, counts as a mistake in the template.
TEST_F(TemplatesTest, EveryHazardTemplateRemovesItselfInTime) {
    for (const char* path : {"Obstacles/Tree", "Obstacles/StreetLight", "Obstacles/Block", "Obstacles/Deadly Barrier",
                             "Obstacles/Mine", "Items/Effects/Pickup Effect", "Obstacles/Effects/Debris"}) {
        SCOPED_TRACE(path);
        const auto* timer = templ(path).getComponent<Quorvath::ZelkRemoveAfterTime>();
        ASSERT_NE(timer, nullptr);
        EXPECT_GT(timer->removeAfterTime, 0);
        EXPECT_LE(timer->removeAfterTime, 60);
    }
}

}  // namespace
}  // namespace hazard_scene
