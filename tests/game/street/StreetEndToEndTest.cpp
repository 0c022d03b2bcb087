// The street in a "Level 1" race from assets/: passers-by on the pavements, the helicopter
// released after the run starts and firing at the car, a fired missile bringing it down; and
// a gunner bullet from its template hurting the player car through the contact handler.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "StreetScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/race/ZelkSpawnAroundObject.hpp"
#include "game/race/ZelkSpawnOnPoints.hpp"
#include "game/street/NPCManager.hpp"

namespace street_scene {
namespace {

using Quorvath::ZelkGameController;

// Adds a bounded wait to the street fixture, so a test can wait for an outcome in a full level
// instead of relying on an exact frame count.
class StreetEndToEnd : public StreetTest {
protected:
    // Runs frames until `done` holds or `seconds` of game time have passed; true if it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        // The deadline is taken from the runtime's own clock, which w.step() moves on. A condition
        // that already holds costs no frame, because it is tested before each step.
        const double end = w.rt().time().time + seconds;
        while (w.rt().time().time < end) {
            if (done()) return true;
            w.step();
        }
        // The last step may both pass the deadline and bring the condition about, so it is tested
        // once more after the loop.
        return done();
    }
};

TEST_F(StreetEndToEnd, Level1HelicopterAppearsFiresAndAFiredMissileBringsItDown) {
    ASSERT_TRUE(w.loadAssetsScene("Level 1"));
    w.step();
    // The spawn points are children of this object too, so only a count above ten shows that
    // passers-by were added.
    EXPECT_GT(w.get("Game Controller/Street NPCs").childCount(), 10) << "passers-by beside the ten spawn points";
    EXPECT_FALSE(w.rt().findObjectsOfType<Quorvath::NPCManager>().empty());

    // ASSERT rather than EXPECT, because the pointer fetched on the next line is used without
    // another null check.
    ASSERT_TRUE(runUntil([&] { return w.rt().findWithTag("Helicopter") != nullptr; }, 5)) << "released after the start";
    engine::SceneObject* helicopter = w.rt().findWithTag("Helicopter");
    // The copy is looked up by the name instantiation gives it, the template's name plus
    // "(Clone)", so a template held in the resources does not satisfy the wait.
    ASSERT_TRUE(runUntil([&] { return w.rt().findByName("Helicopter Bullet(Clone)") != nullptr; }, 10))
        << "the helicopter closed in and fired";

    auto& controller = comp<ZelkGameController>("Game Controller");
    // The message is sent straight to the controller object, so the test does not depend on the
    // car driving into a pickup.
    w.rt().sendMessage(w.get("Game Controller"), "ActivateMissileButton", engine::Value{1.0f});
    // The click further down needs the button to be showing, so the test stops here if the message
    // did not bring it up.
    ASSERT_TRUE(w.get("Game Controller/Game Canvas/Missile Button").activeSelf());
    // MissileManager::instance is checked only after this frame, because the missile created by
    // the message has yet to run its start.
    w.step();  // the mounted missile starts
    ASSERT_TRUE(Quorvath::MissileManager::instance);
    comp<engine::Button>("Game Controller/Game Canvas/Missile Button").click();
    EXPECT_EQ(controller.missileCount, 0);
    // The Ref turns false once its object is destroyed. The raw pointer would dangle at that
    // moment and could not be tested.
    engine::Ref<engine::SceneObject> watched = helicopter;
    EXPECT_TRUE(runUntil([&] { return !watched; }, 10)) << "the missile homed on the helicopter and destroyed it";
    // An error logged at any point of the run fails the test, even if every step above succeeded.
    for (auto& l : w.log().lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(StreetEndToEnd, Level1WingsPickupMessageFliesThePlayerCar) {
    ASSERT_TRUE(w.loadAssetsScene("Level 1"));
    w.run(2);
    ASSERT_TRUE(Quorvath::FlyManager::instance) << "every player car carries its wings";
    w.rt().sendMessage(w.get("Game Controller"), "ActivateWings", engine::Value{1.0f});
    // The flag is checked with no frame in between, so the message itself has to start the flight.
    EXPECT_TRUE(Quorvath::FlyManager::instance->flyFlag);
    w.run(1.1);
    engine::SceneObject* car = w.rt().findWithTag("Player");
    // The height is read from Base in the car's local space, so it measures the body's lift and
    // not a move of the whole car.
    EXPECT_NEAR(car->find("Base")->transform().localPosition().y, 2, 1e-3) << "the body is up";
    // This brings the run to 9.1 s after the pickup, which leaves time for the descent and for the
    // wings to shrink before the mounts are counted.
    w.run(8);
    EXPECT_FALSE(Quorvath::FlyManager::instance->flyFlag);
    EXPECT_EQ(car->find("Base/Right Wing Mount")->childCount(), 0) << "the wings shrank away";
    EXPECT_TRUE(car->find("Base/Road Dust")->activeSelf());
}

// Height above the car's own origin of every visible part of the car (wings included), by
// path; the health bar and the road dust under the car are left out.
std::map<std::string, float> visibleHeights(engine::SceneObject& car) {
    std::map<std::string, float> heights;
    // Heights are taken relative to the car's root, so snapshots from different moments can be
    // compared although the car has driven on.
    const float origin = car.transform().position().y;
    car.visit([&](const engine::SceneObject& o) {
        const std::string path = o.path();
        // "HealthBar" is matched anywhere in the path, which drops the bar's children too, while
        // "Road Dust" has to be the end of the path.
        if (path.find("HealthBar") != std::string::npos || path.ends_with("Road Dust")) return;
        // activeInHierarchy also leaves out parts that are switched off through a parent. The path
        // is the key, so a part can be found again in a later snapshot.
        if (o.getComponent<engine::MeshRenderer>() && o.activeInHierarchy())
            heights[path] = o.transform().position().y - origin;
    });
    return heights;
}

TEST_F(StreetEndToEnd, Level1WingsLiftChassisWheelsCabinAndWingsTogether) {
    ASSERT_TRUE(w.loadAssetsScene("Level 1"));
    w.run(2);
    engine::SceneObject* car = w.rt().findWithTag("Player");
    ASSERT_NE(car, nullptr);
    const auto before = visibleHeights(*car);
    ASSERT_EQ(before.size(), 6u) << "chassis, four wheels and the cabin";
    // Kept as the resting height of the contact box, which the end of the test expects to find
    // again after the flight.
    const float colliderY = car->getComponent<engine::BoxCollider>()->shapeCenter().y;

    w.rt().sendMessage(w.get("Game Controller"), "ActivateWings", engine::Value{1.0f});
    w.run(2);  // up, holding
    const auto up = visibleHeights(*car);
    // Six parts before plus two wings make eight. A wing has its own path under its mount, so the
    // two do not share a map entry.
    ASSERT_EQ(up.size(), before.size() + 2) << "the two wings show";
    for (const auto& [path, height] : before) {
        ASSERT_TRUE(up.contains(path)) << path;
        // Every part must have gained the same 2 units. A wheel or cabin not attached to the
        // lifted body would keep its old height and fail here by name.
        EXPECT_NEAR(up.at(path), height + 2, 1e-3) << path << " rises with the body";
    }
    for (const char* mount : {"Base/Right Wing Mount", "Base/Left Wing Mount"}) {
        engine::SceneObject* m = car->find(mount);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->childCount(), 1) << mount;
        EXPECT_GT(m->child(0)->transform().position().y, 2.5f) << "the wing rides up beside the body";
    }
    EXPECT_NEAR(car->getComponent<engine::BoxCollider>()->shapeCenter().y, 5.43f, 1e-4) << "the contact box is lifted";
    // Only the body and the contact box rise. The root stays at road height, which is also why
    // heights relative to it show the lift.
    EXPECT_NEAR(car->transform().position().y, 0, 1e-4) << "the car itself stays on the road";

    // 2 s plus 3.5 s is 5.5 s after the message, half a second past the start of the fall-back
    // check's 5 s mark.
    w.run(3.5);  // down again 5 s after the start; the wings shrink away afterwards
    const auto down = visibleHeights(*car);
    // Only the paths from the first snapshot are compared, since wings may still be in the later
    // one while they shrink.
    for (const auto& [path, height] : before) EXPECT_NEAR(down.at(path), height, 1e-3) << path << " is back";
    w.run(6);
    EXPECT_NEAR(car->getComponent<engine::BoxCollider>()->shapeCenter().y, colliderY, 1e-4);
    EXPECT_EQ(visibleHeights(*car).size(), before.size()) << "the wings are gone";
}

TEST_F(StreetEndToEnd, Level1MissileKeepsItsOwnShapeMountedAndInFlight) {
    ASSERT_TRUE(w.loadAssetsScene("Level 1"));
    w.step();
    engine::SceneObject* model = w.rt().resources().loadTemplate("Items/Missile Model");
    ASSERT_NE(model, nullptr);
    // The template's own Body scale is the reference, read before any copy is mounted on the car.
    const engine::Vec3 own = model->find("Body")->transform().localScale();

    w.rt().sendMessage(w.get("Game Controller"), "ActivateMissileButton", engine::Value{1.0f});
    w.step(10);
    // The missile is held by plain pointer, so the checks after the click follow this same object
    // even if the static instance changes.
    Quorvath::MissileManager* missile = Quorvath::MissileManager::instance.get();
    ASSERT_NE(missile, nullptr);
    engine::SceneObject& body = *missile->object().find("Body");
    auto expectOwnShape = [&](const char* when) {
        // lossyScale is the scale in the world with all parents applied. If the car's parts
        // stretched the mounted missile, it would differ from the template's local scale.
        const engine::Vec3 s = body.transform().lossyScale();
        EXPECT_NEAR(s.x, own.x, 1e-4) << when;
        EXPECT_NEAR(s.y, own.y, 1e-4) << when;
        EXPECT_NEAR(s.z, own.z, 1e-4) << when;
    };
    expectOwnShape("mounted");
    engine::SceneObject* car = w.rt().findWithTag("Player");
    // The roof is the cabin's centre plus half its world height. A centre at 1.5 with a height of
    // 1 would put the roof at 2.
    const float roof =
        car->find("Base/Cabin")->transform().position().y + car->find("Base/Cabin")->transform().lossyScale().y / 2;
    EXPECT_GT(missile->object().transform().position().y, roof) << "it rides on the roof, not inside the cabin";

    comp<engine::Button>("Game Controller/Game Canvas/Missile Button").click();
    w.step(30);
    // A missile without a parent has left its mount, so the shape check that follows no longer
    // involves the car's scale.
    EXPECT_EQ(missile->object().parent(), nullptr) << "fired";
    expectOwnShape("in flight");
}

// "Level 1" with its spawners stopped and its police cars and helicopter gone, the player's car
// held 100 units up the road (clear of everything placed at the start) facing +z: what a
// Humvee's own turret does to what stands in its line of fire.
class HumveeLineOfFire : public StreetEndToEnd {
protected:
    void SetUp() override {
        StreetEndToEnd::SetUp();
        ASSERT_TRUE(w.loadAssetsScene("Level 1"));
        // The level runs one frame first, so the spawners and cars exist and have started before
        // they are switched off or removed.
        w.step();
        // Both kinds of spawner are stopped before the cars are destroyed, otherwise new ones
        // could take their place in the line of fire.
        for (auto* s : w.rt().findObjectsOfType<Quorvath::ZelkSpawnAroundObject>()) s->isSpawning = false;
        for (auto* s : w.rt().findObjectsOfType<Quorvath::ZelkSpawnOnPoints>()) s->isSpawning = false;
        for (const char* tag : {"Enemy", "Humvee", "Helicopter"})
            for (auto* o : w.rt().findAllWithTag(tag)) w.rt().destroy(*o);
        player = w.rt().findWithTag("Player")->getComponent<Quorvath::ZelkCar>();
        ASSERT_NE(player, nullptr);
        w.step();
    }
    static constexpr float kRoad = 100;
    // A copy of `path` at (0, 0, kRoad + z) facing +z, held still once it has started.
    Quorvath::ZelkCar& held(const char* path, float z) {
        engine::SceneObject* t = w.rt().resources().loadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        // The z given by a test is relative to the player: -9 puts the copy at 100 - 9 = 91, nine
        // units behind the held car and facing it.
        engine::SceneObject& copy = w.rt().instantiate(*t, {0, 0, kRoad + z}, engine::Quat{1, 0, 0, 0});
        w.step();
        auto& car = *copy.getComponent<Quorvath::ZelkCar>();
        // Set after the frame above, so a speed the car takes on when it starts is overwritten.
        car.speed = 0;
        return car;
    }
    void holdPlayer() {
        // Speed, position and rotation are reset together, since the car has been driving since
        // the level loaded. Tests call this before held(), whose distances count from kRoad.
        player->speed = 0;
        player->transform().setPosition({0, 0, kRoad});
        player->transform().setRotation(engine::Quat{1, 0, 0, 0});
    }
    Quorvath::ZelkCar* player = nullptr;
};

TEST_F(HumveeLineOfFire, ItsTurretHitsAHeldCarNineUnitsAhead) {
    holdPlayer();
    const float before = player->health;
    Quorvath::ZelkCar& humvee = held("Cars/Police/Humvee", -9);
    const float humveeHealth = humvee.health;
    bool fired = false;
    ASSERT_TRUE(runUntil(
        [&] {
            // The bullet is looked for in every frame, because it may be gone by the time the
            // health has dropped. Once seen, the flag stays true.
            fired = fired || w.rt().findByName("Humvee Bullet(Clone)") != nullptr;
            return player->health < before;
        },
        4))
        << "a bullet from the turret reached the car";
    EXPECT_TRUE(fired);
    // The wait ends in the first frame that shows damage, so a loss of exactly 1 means a single
    // bullet counted.
    EXPECT_FLOAT_EQ(player->health, before - 1) << "one bullet's damage";
    // The bullet starts at the Humvee itself, so this catches a shot that collides with the car
    // that fired it.
    EXPECT_FLOAT_EQ(humvee.health, humveeHealth) << "its own bullets clear the Humvee";
}

TEST_F(HumveeLineOfFire, AChaserInTheLineTakesTheBulletMeantForThePlayer) {
    holdPlayer();
    const float before = player->health;
    // The three stand in one line: the Humvee at 82, the police car at 94 and the player at 100,
    // all facing +z.
    Quorvath::ZelkCar& humvee = held("Cars/Police/Humvee", -18);
    Quorvath::ZelkCar& police = held("Cars/Police/Police Car", -6);
    const float policeHealth = police.health;
    const float humveeHealth = humvee.health;
    ASSERT_TRUE(runUntil([&] { return police.health < policeHealth; }, 4)) << "the police car in between is hit";
    EXPECT_FLOAT_EQ(police.health, policeHealth - 1);
    // The player is right behind the police car, so a bullet that passed through its first target
    // would show up here.
    EXPECT_FLOAT_EQ(player->health, before) << "that bullet is spent on the chaser";
    EXPECT_FLOAT_EQ(humvee.health, humveeHealth);
}

TEST_F(StreetEndToEnd, AGunnerBulletHurtsThePlayerCarThroughTheContactHandler) {
    // The clip is registered before the scene is loaded, so it is already in the resources when
    // the car is built.
    w.rt().resources().addJson("Test/Shake", Json::parse(R"({"kind": "animclip", "length": 0.2})"));
    w.loadJson(hazard_scene::scene({hazard_scene::car("Player", "Player", {{"health", 10}}, {0, 0, 0})}));
    w.step();
    auto& player = comp<Quorvath::ZelkCar>("Player");
    for (const char* path : {"Cars/Police/Helicopter Bullet", "Cars/Police/Humvee Bullet"}) {
        // Read anew for each template, because the damage adds up: 10 falls to 9 with the first
        // bullet and to 8 with the second.
        const float before = player.health;
        engine::SceneObject* bullet = w.rt().resources().loadTemplate(path);
        ASSERT_NE(bullet, nullptr) << path;
        // The copy is placed inside the car, so contact comes within a few frames and does not
        // depend on aim or flight.
        engine::SceneObject& copy = w.rt().instantiate(*bullet, {0, 0.5f, 0}, engine::Quat{1, 0, 0, 0});
        // The name is copied because the bullet is expected to be gone when it is used below.
        const std::string name = copy.name();
        w.step(3);
        EXPECT_FLOAT_EQ(player.health, before - 1) << name;
        EXPECT_FALSE(w.log().contains(engine::LogLevel::Info, name)) << "the player's side logs no bullet";
        // With the delay cleared, a second hit by the same bullet would not be hidden by it, and
        // the next template meets a car that can be hurt at once.
        player.hurtDelayCount = 0;
        w.run(4);
        EXPECT_EQ(w.rt().findByName(name), nullptr) << name << " is spent";
        EXPECT_FLOAT_EQ(player.health, before - 1) << "one hit per bullet";
    }
}

}  // namespace
}  // namespace street_scene
