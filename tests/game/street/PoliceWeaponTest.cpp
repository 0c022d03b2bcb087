// Police gunners and bullets: the helicopter's hover, the guns' range and fire timer, the
// Humvee turret's silence while the driver is on foot, bullet flight and lifetime, and the
// missing player.
#include <gtest/gtest.h>

#include "StreetScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/object/Scene.hpp"
#include "game/street/BulletMover.hpp"
#include "game/street/HelicopterManager.hpp"
#include "game/street/HelicopterWeaponManager.hpp"
#include "game/street/HumveeWeaponManager.hpp"

namespace street_scene {
namespace {

using Quorvath::Gen;
using Quorvath::PoliceWeapon;

// Places one gun, and mostly a player, in a scene built from JSON, then follows the fire timer,
// the turn of the pivot and the bullets at the scene root. Bullets are made from a template and
// found by this name, so the template has to be registered before a shot; a test that builds a
// second world registers it there again. The timer grows only while the player is in range, and a
// shot follows when it reaches 1 s. The fixture's world advances 0.02 s per step, which gives the
// step counts used below.
constexpr const char* kBulletName = "Test Bullet(Clone)";

// A gun of `type` on "Gun" at the origin: pivot "Gun/Pivot" with muzzle "Gun/Pivot/Muzzle".
Json gun(const std::string& type, Json fields = Json::object()) {
    Json f = {{"weaponPivot", "Gun/Pivot"},
              {"bulletSpawnPoint", "Gun/Pivot/Muzzle"},
              {"bulletPrefab", {{"template", "GunTest/Test Bullet"}}}};
    // The caller's fields go in last and replace defaults of the same name.
    for (auto it = fields.begin(); it != fields.end(); ++it) f[it.key()] = it.value();
    Json muzzle = {{"name", "Muzzle"}, {"position", {0, 0, 1}}};
    return object("Gun", Json::array({component(type, f)}), Json::array({0, 0, 0}), "Untagged",
                  Json::array({Json{{"name", "Pivot"}, {"children", Json::array({muzzle})}}}));
}

Json player(float x) { return object("Player", Json::array(), Json::array({x, 0, 0}), "Player"); }

// Takes the world as a parameter because one test counts in a second one. A bullet already marked
// for destruction may still be listed among the roots, so it is left out.
size_t bulletsIn(testing_support::TestWorld& world) {
    size_t n = 0;
    for (auto& root : world.rt().activeScene().roots())
        if (root->name() == kBulletName && !root->pendingDestroy()) ++n;
    return n;
}

class PoliceWeaponTest : public StreetTest {
protected:
    void SetUp() override {
        StreetTest::SetUp();
        addTemplate("GunTest/Test Bullet",
                    Json{{"name", "Test Bullet"}, {"components", Json::array({component("BulletMover")})}});
    }
    size_t bullets() { return bulletsIn(w); }
    // Looked up by the base class, so the same accessor serves both kinds of gun.
    PoliceWeapon& weapon() { return *w.get("Gun").getComponents<PoliceWeapon>().front(); }
};

struct RangeCase {
    const char* name;
    float playerX;
    bool engaged;
};

class GunRange : public PoliceWeaponTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(GunRange, EngagedUpToTheDetectionRange) {
    load({gun("HumveeWeaponManager"), player(GetParam().playerX)});
    // Ten steps are 0.2 s, well short of a shot, so the timer cannot have restarted and a value
    // above 0 means that the gun was engaged.
    w.step(10);
    EXPECT_EQ(weapon().fireTimer > 0, GetParam().engaged);
}

// The limit itself counts as in range: 20 engages, 20.01 does not.
INSTANTIATE_TEST_SUITE_P(PoliceWeapon, GunRange,
                         ::testing::Values(RangeCase{"Inside", 10, true}, RangeCase{"ExactlyAtTwenty", 20, true},
                                           RangeCase{"JustOutside", 20.01f, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PoliceWeaponTest, LeavingTheRangeFreezesTheTimerAndTheNextShotComesAfterTheRest) {
    load({gun("HelicopterWeaponManager"), player(10)});
    w.step();
    // Set by hand to just before a shot. If the timer ran during the 3 s out of range, the gun
    // would fire there.
    weapon().fireTimer = 0.9f;
    w.get("Player").transform().setPosition({30, 0, 0});
    w.run(3);
    EXPECT_NEAR(weapon().fireTimer, 0.9f, 1e-6);
    EXPECT_EQ(bullets(), 0u);
    w.get("Player").transform().setPosition({10, 0, 0});
    // Four steps bring the timer to 0.98, still below the rate.
    w.step(4);
    EXPECT_EQ(bullets(), 0u);
    // The fifth frame sums to 1 s (the sixth when float rounding falls just short).
    w.step(2);
    EXPECT_EQ(bullets(), 1u) << "the first shot after 0.1 s more in range";
    // A shot on the fifth step leaves one more step, 0.02, on the timer, and a shot on the sixth
    // leaves 0.
    EXPECT_LT(weapon().fireTimer, 0.03f) << "restarted";
}

TEST_F(PoliceWeaponTest, AtSixtyFramesTheShotComesWhenTheSumReachesTheRateAndTheLeftoverIsLost) {
    testing_support::TestWorld sixty(1, 1.0f / 60.0f);
    sixty.rt().resources().addJson(
        "GunTest/Test Bullet",
        Json{{"kind", "template"},
             {"object", {{"name", "Test Bullet"}, {"components", Json::array({component("BulletMover")})}}}});
    sixty.loadJson(scene({gun("HelicopterWeaponManager"), player(10)}));
    auto& gunner = *sixty.get("Gun").getComponents<PoliceWeapon>().front();
    int shotFrame = -1;
    // The bound ends the search if no shot comes; shotFrame then stays -1 and fails the first
    // check.
    for (int frame = 1; frame <= 130 && shotFrame < 0; ++frame) {
        sixty.step();
        // The timer goes back to exactly 0 on a shot, which marks the frame. Frame 1 also reads 0,
        // because nothing has been summed yet, so it is excluded.
        if (gunner.fireTimer == 0 && frame > 1) shotFrame = frame;
    }
    // Frame 1 only starts the gun; the timer then sums 1/60 per frame.
    EXPECT_GE(shotFrame, 60);
    // Sixty sums of 1/60 starting at frame 2 reach 1 s at frame 61; float rounding may move that
    // by a frame.
    EXPECT_LE(shotFrame, 62);
    sixty.step();
    EXPECT_NEAR(gunner.fireTimer, 1.0f / 60.0f, 1e-6) << "restarted from 0";
}

TEST_F(PoliceWeaponTest, BulletsFlyAlongTheMuzzleAndVanishAfterFiveSeconds) {
    load({gun("HelicopterWeaponManager", {{"bulletSpeed", 50}}), player(0)});
    w.step();
    w.get("Player").transform().setPosition({0, 0, 10});
    // Fired by hand, so the flight can be timed from a known moment without waiting for the timer.
    weapon().FireBullet();
    engine::SceneObject* bullet = w.rt().findByName(kBulletName);
    ASSERT_NE(bullet, nullptr);
    const auto& mover = *bullet->getComponent<Quorvath::BulletMover>();
    EXPECT_EQ(mover.speed, 50);
    EXPECT_NEAR(mover.direction.z, 1, 1e-5);
    const float z0 = bullet->transform().position().z;
    w.step(10);
    // Ten steps are 0.2 s, and at speed 50 that makes 10 units.
    EXPECT_NEAR(bullet->transform().position().z - z0, 50 * 0.2f, 1e-3);
    // Out of range the gun stops, so no later bullet of the same name can be mistaken for this
    // one.
    w.get("Player").transform().setPosition({0, 0, 500});
    // Brings the bullet's age to about 4.9 s, just inside its lifetime; the next run takes it to
    // 5.1 s.
    w.run(4.7);
    EXPECT_NE(w.rt().findByName(kBulletName), nullptr);
    w.run(0.2);
    EXPECT_EQ(w.rt().findByName(kBulletName), nullptr);
}

TEST_F(PoliceWeaponTest, HumveeTurretsStaySilentWhileTheDriverIsOnFootTheHelicopterKeepsShooting) {
    load({gun("HumveeWeaponManager"), player(10)});
    Gen::playerGamePlaySpawned = true;
    // Three full periods, with 0.1 s to spare for the starting frame and for rounding.
    w.run(3.1);
    EXPECT_EQ(bullets(), 0u);
    // After 3.1 s in range the timer can be below 1 only if it restarted on the way, though no
    // bullet came out.
    EXPECT_LT(weapon().fireTimer, 1) << "the timer still runs and restarts";
    const float yaw = w.get("Gun/Pivot").transform().eulerAngles().y;
    // The player stands along +x, which is a yaw of 90 degrees from the pivot's starting
    // direction.
    EXPECT_GT(yaw, 45) << "still turning toward the player on its right";

    testing_support::TestWorld heli(1, 0.02f);
    heli.rt().resources().addJson(
        "GunTest/Test Bullet",
        Json{{"kind", "template"},
             {"object", {{"name", "Test Bullet"}, {"components", Json::array({component("BulletMover")})}}}});
    heli.loadJson(scene({gun("HelicopterWeaponManager"), player(10)}));
    heli.run(3.1);
    EXPECT_EQ(bulletsIn(heli), 3u) << "three shots in three seconds";
}

TEST_F(PoliceWeaponTest, TheHumveeTurretOnlyYawsAndOrientsBulletsByTheMuzzlesLocalRotation) {
    // Straight ahead but 15 up, about 18 units away and so in range. The yaw toward it is 0, while
    // following the height would pitch the pivot by about 56 degrees.
    load({gun("HumveeWeaponManager"), object("Player", Json::array(), Json::array({0, 15, 10}), "Player")});
    w.get("Gun/Pivot/Muzzle").transform().setLocalEulerAngles({0, 30, 0});
    // Long enough for the shot at 1 s and too short for a second one.
    w.run(1.5);
    EXPECT_NEAR(w.get("Gun/Pivot").transform().eulerAngles().x, 0, 1e-3) << "no pitch toward a player above";
    engine::SceneObject* bullet = w.rt().findByName(kBulletName);
    ASSERT_NE(bullet, nullptr);
    EXPECT_NEAR(bullet->transform().eulerAngles().y, 30, 1e-3) << "the local rotation taken as world";
}

TEST_F(PoliceWeaponTest, TheHelicopterGunLeadsTheCarAlongItsHeading) {
    // The high turning speed lets the pivot reach its aim within the two steps.
    load({gun("HelicopterWeaponManager", {{"rotationSpeed", 1000}}), player(10)});
    w.step(2);
    const engine::Vec3 f = w.get("Gun/Pivot").transform().forward();
    // The aim is 2 units ahead of the player along its forward axis, +z: from (10, 0, 0) to (10,
    // 0, 2), which normalises to about (0.98, 0, 0.2).
    const engine::Vec3 expected = glm::normalize(engine::Vec3{10, 0, 2});
    EXPECT_NEAR(f.x, expected.x, 1e-3);
    EXPECT_NEAR(f.z, expected.z, 1e-3);
}

TEST_F(PoliceWeaponTest, WithoutAPlayerGunsAndTheHelicopterStayInert) {
    load({gun("HumveeWeaponManager"),
          object("Helicopter", Json::array({component("HelicopterManager")}), Json::array({0, 30, 0}), "Helicopter")});
    // Twice the firing period, so a working gun would have fired by now.
    w.run(2);
    EXPECT_EQ(bullets(), 0u);
    EXPECT_EQ(weapon().fireTimer, 0);
    EXPECT_FALSE(comp<Quorvath::HelicopterManager>("Helicopter").enabled());
    // The total for the gun and the helicopter together; the check after it looks for the
    // helicopter's own message.
    EXPECT_EQ(errors(), 2);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, Quorvath::HelicopterManager::kNoPlayerError));
}

TEST_F(PoliceWeaponTest, TheHelicopterHoversAboveThePlayerAndFacesIt) {
    load({player(0), object("Helicopter", Json::array({component("HelicopterManager")}), Json::array({0, 10, -30}),
                            "Helicopter")});
    w.run(1);
    // From -30, one second at 5 units per second leads to -25. The tolerance allows one step of
    // 0.1 units for the starting frame.
    EXPECT_NEAR(w.get("Helicopter").transform().position().z, -25, 0.11) << "5 units per second";
    // The 25 units left take 5 s, so by now it must have stopped over the player, not flown past.
    w.run(10);
    const engine::Vec3 p = w.get("Helicopter").transform().position();
    EXPECT_NEAR(p.y, 10, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_LT(w.get("Helicopter").transform().forward().y, -0.9f) << "looking down at the car";
}

}  // namespace
}  // namespace street_scene
