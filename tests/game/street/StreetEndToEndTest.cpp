// The street in a "Level 1" race from assets/: passers-by on the pavements, the helicopter
// released after the run starts and firing at the car, a fired missile bringing it down; and
// a gunner bullet from its template hurting the player car through the contact handler.
#include <gtest/gtest.h>

#include <functional>

#include "StreetScene.hpp"
#include "engine/ui/Button.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/street/NPCManager.hpp"

namespace street_scene {
namespace {

using Quorvath::ZelkGameController;

class StreetEndToEnd : public StreetTest {
protected:
    // Runs frames until `done` holds or `seconds` of game time have passed; true if it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double end = w.rt().time().time + seconds;
        while (w.rt().time().time < end) {
            if (done()) return true;
            w.step();
        }
        return done();
    }
};

TEST_F(StreetEndToEnd, Level1HelicopterAppearsFiresAndAFiredMissileBringsItDown) {
    ASSERT_TRUE(w.loadAssetsScene("Level 1"));
    w.step();
    EXPECT_GT(w.get("Game Controller/Street NPCs").childCount(), 10) << "passers-by beside the ten spawn points";
    EXPECT_FALSE(w.rt().findObjectsOfType<Quorvath::NPCManager>().empty());

    ASSERT_TRUE(runUntil([&] { return w.rt().findWithTag("Helicopter") != nullptr; }, 5)) << "released after the start";
    engine::SceneObject* helicopter = w.rt().findWithTag("Helicopter");
    ASSERT_TRUE(runUntil([&] { return w.rt().findByName("Helicopter Bullet(Clone)") != nullptr; }, 10))
        << "the helicopter closed in and fired";

    auto& controller = comp<ZelkGameController>("Game Controller");
    w.rt().sendMessage(w.get("Game Controller"), "ActivateMissileButton", engine::Value{1.0f});
    ASSERT_TRUE(w.get("Game Controller/Game Canvas/Missile Button").activeSelf());
    w.step();  // the mounted missile starts
    ASSERT_TRUE(Quorvath::MissileManager::instance);
    comp<engine::Button>("Game Controller/Game Canvas/Missile Button").click();
    EXPECT_EQ(controller.missileCount, 0);
    engine::Ref<engine::SceneObject> watched = helicopter;
    EXPECT_TRUE(runUntil([&] { return !watched; }, 10)) << "the missile homed on the helicopter and destroyed it";
    for (auto& l : w.log().lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(StreetEndToEnd, Level1WingsPickupMessageFliesThePlayerCar) {
    ASSERT_TRUE(w.loadAssetsScene("Level 1"));
    w.run(2);
    ASSERT_TRUE(Quorvath::FlyManager::instance) << "every player car carries its wings";
    w.rt().sendMessage(w.get("Game Controller"), "ActivateWings", engine::Value{1.0f});
    EXPECT_TRUE(Quorvath::FlyManager::instance->flyFlag);
    w.run(1.1);
    engine::SceneObject* car = w.rt().findWithTag("Player");
    EXPECT_NEAR(car->find("DriftBody")->transform().localPosition().y, 2, 1e-3) << "the body is up";
    w.run(8);
    EXPECT_FALSE(Quorvath::FlyManager::instance->flyFlag);
    EXPECT_EQ(car->find("DriftBody/Right Wing Mount")->childCount(), 0) << "the wings shrank away";
    EXPECT_TRUE(car->find("Base/Road Dust")->activeSelf());
}

TEST_F(StreetEndToEnd, AGunnerBulletHurtsThePlayerCarThroughTheContactHandler) {
    w.rt().resources().addJson("Test/Shake", Json::parse(R"({"kind": "animclip", "length": 0.2})"));
    w.loadJson(hazard_scene::scene({hazard_scene::car("Player", "Player", {{"health", 10}}, {0, 0, 0})}));
    w.step();
    auto& player = comp<Quorvath::ZelkCar>("Player");
    for (const char* path : {"Cars/Police/Helicopter Bullet", "Cars/Police/Humvee Bullet"}) {
        const float before = player.health;
        engine::SceneObject* bullet = w.rt().resources().loadTemplate(path);
        ASSERT_NE(bullet, nullptr) << path;
        engine::SceneObject& copy = w.rt().instantiate(*bullet, {0, 0.5f, 0}, engine::Quat{1, 0, 0, 0});
        const std::string name = copy.name();
        w.step(3);
        EXPECT_FLOAT_EQ(player.health, before - 1) << name;
        EXPECT_FALSE(w.log().contains(engine::LogLevel::Info, name)) << "the player's side logs no bullet";
        player.hurtDelayCount = 0;
        w.run(4);
        EXPECT_EQ(w.rt().findByName(name), nullptr) << name << " is spent";
        EXPECT_FLOAT_EQ(player.health, before - 1) << "one hit per bullet";
    }
}

}  // namespace
}  // namespace street_scene
