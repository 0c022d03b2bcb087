// A chaser at 0 health spins out and dies by the delayed call "Die": its death effect, one
// mission report in missions mode, and its removal.
#include <gtest/gtest.h>

#include <cmath>

#include "ZelkCarHealthScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/reflect/TypeRegistry.hpp"

using engine::Json;
using engine::Vec3;
using health_scene::actor;
using health_scene::HealthWorld;
using health_scene::TrackerSpy;
using Quorvath::Gen;
using Quorvath::ZelkCar;

namespace {

// Tests that check mission reports call installTracker after building their world. The others run
// without a tracker, which matters when the mode is missions, because a death then asks for one.
struct ZelkCarContactDeathTest : health_scene::HealthTest {
    // The tracker as the missions subsystem would publish it.
    static TrackerSpy& installTracker(HealthWorld& h) {
        // The tracker is a component inside the world `h`, so the static `instance` pointer set
        // below is good only while that world lives. Each test therefore installs a tracker into
        // its own fresh world.
        auto& tracker = h.w.get("GameController").addComponent<TrackerSpy>();
        Quorvath::GamePlayMissionsDetector::instance = &tracker;
        return tracker;
    }
};

// A chaser that never steers, because its dead zone of 180 degrees covers every bearing. Its death
// effect shows up in the scene as a root named "Death(Clone)", which the tests count.
Json police(const std::string& name, float z, Json extra = Json::object()) {
    Json fields = {{"chaseAngleRange", {180, 180}}, {"deathEffect", {{"template", "Test/Death"}}}};
    // Runs after the defaults are in place, so a key in `extra` replaces the default of the same
    // name as a whole; nested objects are not merged.
    for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
    return actor(name, fields, Json::array({0, 0, z}));
}

Json player() { return actor("Player", {{"chaseAngleRange", {180, 180}}}, Json::array({0, 0, 0}), "Player"); }

// True when the value has no fractional part: 123.0 equals its floor, while 123.4 is compared with
// 123 and fails.
bool isWhole(float v) { return v == std::floor(v); }

}  // namespace

TEST_F(ZelkCarContactDeathTest, AChaserSpinsOutThenDiesWithinEightTenthsOfASecond) {
    // The spin-out angles are random, so the range checks are repeated for eight seeds instead of
    // resting on one draw.
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        HealthWorld h({player(), police("Police", 20)}, "Player", seed);
        ZelkCar& chaser = *h.car("Police");
        // A yaw of 90 degrees turns forward to +x, so forward * -10 is (-10, 0, 0). A target
        // measured from the car instead of the world origin would keep the car's z of 20 and fail
        // the z check below.
        h.w.get("Police").transform().setEulerAngles({0, 90, 0});
        // Copied before the hit, because the hit moves the wheel under the chassis and the old
        // path "Police/W0" no longer leads to it.
        const Vec3 wheelAt = h.w.get("Police/W0").transform().position();

        // Health falls from 10 to exactly 0, which already counts as dead.
        chaser.ChangeHealth(-10);
        engine::SceneObject* moved = h.w.find("Police/Base/Chassis/W0");
        ASSERT_NE(moved, nullptr) << "wheels go with the chassis";
        EXPECT_NEAR(glm::distance(moved->transform().position(), wheelAt), 0, 1e-4f) << "keeping their place";
        EXPECT_NEAR(chaser.targetPosition.x, -10, 1e-4f) << "forward * -10 from the world origin";
        EXPECT_NEAR(chaser.targetPosition.z, 0, 1e-4f);
        // The ranges are half open: with whole degrees the lean is 100 to 299 and the drift 100 to
        // 149.
        EXPECT_GE(chaser.leanAngle, 100);
        EXPECT_LT(chaser.leanAngle, 300);
        EXPECT_GE(chaser.driftAngle, 100);
        EXPECT_LT(chaser.driftAngle, 150);
        EXPECT_TRUE(isWhole(chaser.leanAngle) && isWhole(chaser.driftAngle)) << "whole degrees";
        EXPECT_TRUE(chaser.isInvoking(ZelkCar::kDieCall));
        EXPECT_TRUE(h.exists("Police")) << "still there during the spin-out";

        // Slightly longer than the 0.8 s limit, so the frame that runs the delayed call and the
        // removal at its end are both included.
        h.w.run(0.82);
        EXPECT_FALSE(h.exists("Police"));
        EXPECT_EQ(h.rootCopies("Death(Clone)"), 1);
    }
}

TEST_F(ZelkCarContactDeathTest, WithoutAChassisTheWheelsAreLeftBehindWhereTheyAre) {
    Json noChassis = police("Police", 20);
    // The vehicle component is the first one in the list. Without its "chassis" entry the wheels
    // have nothing to be attached to when the car dies.
    noChassis["components"][0].erase("chassis");
    HealthWorld h({player(), noChassis}, "Player");
    const Vec3 wheelAt = h.w.get("Police/W1").transform().position();
    h.car("Police")->ChangeHealth(-10);
    h.w.run(1);
    EXPECT_FALSE(h.exists("Police"));
    // Looked up without the "Police/" prefix: the wheel has been detached, which is also why it
    // outlives the car.
    engine::SceneObject* wheel = h.w.find("W1");
    ASSERT_NE(wheel, nullptr) << "a scene root now";
    EXPECT_EQ(wheel->transform().position(), wheelAt);
}

TEST_F(ZelkCarContactDeathTest, WithNoPlayerEveryActorDiesAtOnceWithoutASpinOut) {
    // No player name is passed, so the world has no player's car and the death takes the immediate
    // path, with no delayed call.
    HealthWorld h({police("Police", 0)});
    ZelkCar& chaser = *h.car("Police");
    const float lean = chaser.leanAngle;
    chaser.ChangeHealth(-10);
    EXPECT_FLOAT_EQ(chaser.leanAngle, lean);
    EXPECT_FALSE(chaser.isInvoking(ZelkCar::kDieCall));
    // The effect exists as soon as ChangeHealth returns, while the car itself stays in the scene
    // until the frame ends.
    EXPECT_EQ(h.rootCopies("Death(Clone)"), 1);
    h.w.step(1);
    EXPECT_FALSE(h.exists("Police")) << "removed at the end of the frame";
}

TEST_F(ZelkCarContactDeathTest, EachFurtherHitOnADeadChaserSpinsItAnewButTheFirstDieRemovesItOnce) {
    Gen::GameMode = 1;
    // The seed is fixed so that the comparison of angles below gives the same result on every run;
    // two random pairs could otherwise happen to be equal.
    HealthWorld h({player(), police("Police", 20)}, "Player", 3);
    TrackerSpy& tracker = installTracker(h);
    ZelkCar& chaser = *h.car("Police");
    chaser.ChangeHealth(-10);
    const float firstLean = chaser.leanAngle, firstDrift = chaser.driftAngle;
    chaser.ChangeHealth(-1);
    chaser.ChangeHealth(-1);
    // Either angle may repeat by chance, so a change in one of the two is enough.
    EXPECT_TRUE(firstLean != chaser.leanAngle || firstDrift != chaser.driftAngle) << "fresh random angles";
    // Counted through: 10 - 10 = 0, then -1, then -2.
    EXPECT_FLOAT_EQ(chaser.health, -2) << "no lower bound";

    h.w.run(1);
    EXPECT_FALSE(h.exists("Police"));
    // Three hits landed on a car at or below zero health, yet the death is reported and shown
    // once.
    EXPECT_EQ(tracker.destroyedPolice, 1);
    EXPECT_EQ(h.rootCopies("Death(Clone)"), 1);
}

TEST_F(ZelkCarContactDeathTest, ADeadChaserDealsContactDamageOnlyIfItsCooldownHadRunOutAndThenOnce) {
    // With no cooldown left the dead chaser still deals its 1 damage, 10 to 9. With 0.5 s left it
    // deals none, and since that time no longer runs down, it never gets another chance.
    struct Row {
        float cooldownAtDeath;
        float playerHealthAfter;
    };
    for (Row row : {Row{0, 9}, Row{0.5f, 10}}) {
        SCOPED_TRACE(row.cooldownAtDeath);
        HealthWorld h({player(), police("Police", 20)}, "Player");
        ZelkCar& chaser = *h.car("Police");
        h.car("Player")->hurtDelayCount = 100;  // the player deals nothing here
        chaser.hurtDelayCount = row.cooldownAtDeath;
        chaser.ChangeHealth(-10);
        // Without this the car would be removed within the second that follows, and the reads of
        // `chaser` at the end would touch a destroyed object.
        chaser.cancelInvoke(ZelkCar::kDieCall);  // hold the spin-out open
        // The car dies 20 units away and is brought into reach only now, so the contact surely
        // begins after its death.
        h.w.get("Police").transform().setPosition({0, 0, 1.5f});
        h.w.run(1);
        EXPECT_FLOAT_EQ(h.car("Player")->health, row.playerHealthAfter);
        // A cooldown of 0 jumps to 2 at the hit and is still 2 at the end of the run, although a
        // living car would have counted part of it down.
        EXPECT_FLOAT_EQ(chaser.hurtDelayCount, row.cooldownAtDeath > 0 ? row.cooldownAtDeath : 2)
            << "a dead chaser's cooldown stands still";
    }
}

TEST_F(ZelkCarContactDeathTest, DestroyedPoliceCountForMissionsOnlyInMissionsMode) {
    // `character` says whether SpawnEnemyCharacter runs before the killing hit. `reports` depends
    // on the mode alone: neither the tag nor the character changes it in these rows.
    struct Row {
        int mode;
        const char* tag;
        bool character;
        int reports;
    };
    for (Row row : {Row{0, "Enemy", false, 0}, Row{1, "Enemy", false, 1}, Row{1, "Humvee", false, 1},
                    Row{1, "Enemy", true, 1}, Row{0, "Humvee", true, 0}}) {
        SCOPED_TRACE(std::string(row.tag) + (row.character ? " as a character" : "") + " mode " +
                     std::to_string(row.mode));
        Gen::GameMode = row.mode;
        HealthWorld h({player(), actor("Chaser", {{"deathEffect", {{"template", "Test/Death"}}}},
                                       Json::array({0, 0, 20}), row.tag)},
                      "Player");
        TrackerSpy& tracker = installTracker(h);
        ZelkCar& chaser = *h.car("Chaser");
        // Has to come before the hit, because the death looks at whether the chaser has become a
        // character and then leaves out the effect. The mission report is still made.
        if (row.character) chaser.SpawnEnemyCharacter();
        chaser.ChangeHealth(-10);
        h.w.run(1);
        EXPECT_FALSE(h.exists("Chaser"));
        EXPECT_EQ(tracker.destroyedPolice, row.reports);
        EXPECT_EQ(tracker.otherReports, 0);
        EXPECT_EQ(h.rootCopies("Death(Clone)"), row.character ? 0 : 1) << "dogs and cops vanish without an effect";
    }
}

// The bullets carry the tag "Enemy", which does get a report for an ordinary chaser in the test
// above, so the tag alone does not decide what counts.
TEST_F(ZelkCarContactDeathTest, AGunnersBulletThatDiesIsNoDestroyedPolice) {
    Gen::GameMode = 1;
    for (const char* name : {"Humvee Bullet(Clone)", "Helicopter Bullet(Clone)"}) {
        SCOPED_TRACE(name);
        HealthWorld h({player(), actor(name, {}, Json::array({0, 0, 20}), "Enemy")}, "Player");
        TrackerSpy& tracker = installTracker(h);
        h.car(name)->ChangeHealth(-10);
        h.w.run(1);
        EXPECT_FALSE(h.exists(name));
        EXPECT_EQ(tracker.destroyedPolice, 0);
    }
}

TEST_F(ZelkCarContactDeathTest, DieRunningTwiceBeforeTheRemovalCountsOnce) {
    Gen::GameMode = 1;
    HealthWorld h({player(), police("Police", 20)}, "Player");
    TrackerSpy& tracker = installTracker(h);
    ZelkCar& chaser = *h.car("Police");
    // An instant-kill obstacle's direct Die and the spin-out's delayed one in the same frame.
    chaser.Die();
    // The object is still in the scene here, since removal waits for the end of the frame. A
    // repeated Die must therefore notice by itself that the first one has already run.
    chaser.Die();
    // The third call goes by name, the way the delayed call does. The result is true because the
    // object is still there and handles the message.
    EXPECT_TRUE(h.w.rt().sendMessage(h.w.get("Police"), ZelkCar::kDieCall));
    EXPECT_EQ(tracker.destroyedPolice, 1);
    EXPECT_EQ(h.rootCopies("Death(Clone)"), 1) << "and one death effect";
    h.w.step(1);
    EXPECT_FALSE(h.exists("Police"));
}

TEST_F(ZelkCarContactDeathTest, ADirectDieRemovesAChaserAtOnceWithItsEffectAndReportAndNoSpinOut) {
    Gen::GameMode = 1;
    HealthWorld h({player(), police("Police", 20)}, "Player");
    TrackerSpy& tracker = installTracker(h);
    ZelkCar& chaser = *h.car("Police");
    // Moved away from both its spawn point and the origin, so an effect placed at either of those
    // would be noticed.
    h.w.get("Police").transform().setPosition({3, 0, 7});
    const float lean = chaser.leanAngle;
    chaser.Die();
    EXPECT_FLOAT_EQ(chaser.leanAngle, lean);
    // Die skips ChangeHealth altogether, so a car can be removed while its health is still full.
    EXPECT_FLOAT_EQ(chaser.health, 10) << "no health change";
    EXPECT_EQ(tracker.destroyedPolice, 1);
    engine::SceneObject* effect = h.w.rt().findByName("Death(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), Vec3(3, 0, 7)) << "at the chaser's own position";
    h.w.step(1);
    EXPECT_FALSE(h.exists("Police"));
}

TEST_F(ZelkCarContactDeathTest, WithoutTheMissionTrackerTheReportIsSkippedWithAWarning) {
    // In missions mode the death wants to report, but installTracker is not called. The test needs
    // `instance` to be empty here, with nothing left over from another test.
    Gen::GameMode = 1;
    HealthWorld h({player(), police("Police", 20)}, "Player");
    h.car("Police")->Die();
    EXPECT_TRUE(h.w.log().contains(engine::LogLevel::Warning, "GamePlayMissionsDetector"));
    h.w.step(1);
    EXPECT_FALSE(h.exists("Police"));
    // The missing tracker costs a warning and no error, and the car is removed as usual.
    EXPECT_EQ(h.errors(), 0);
}

TEST_F(ZelkCarContactDeathTest, APoliceCarKilledInAContactSpinsOutAndGoes) {
    // Damage 10 against health 10 kills at the first touch. The cars start 1.5 apart, so their
    // boxes overlap from the beginning.
    HealthWorld h({actor("Player", {{"damage", 10}, {"chaseAngleRange", {180, 180}}}, Json::array({0, 0, 0}), "Player"),
                   police("Police", 1.5f)},
                  "Player");
    h.w.run(1.5);
    EXPECT_FALSE(h.exists("Police"));
    // The police car still deals its 1 damage in the exchange that kills it. It cannot hit again,
    // because its cooldown stands still once it is dead.
    EXPECT_FLOAT_EQ(h.car("Player")->health, 9);
    EXPECT_EQ(h.rootCopies("Death(Clone)"), 1);
    EXPECT_EQ(h.errors(), 0);
}
