/*
 * Builds small race scenes from JSON, steps them frame by frame and checks how a car moves,
 * steers, chooses whom to chase, blinks when hurt and shows its health. The tests share a path:
 * set the static garage stats in Gen, load the scene, wire the controller's playerObject and the
 * targets, then step. The order matters, because a car reads its stats and fills its displays when
 * it starts, on the first step after the load. Cars do not drive until gameStarted is set on the
 * controller, although the player's car already steers. With frames of 1/60 s the expected
 * distances and angles can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "CarScene.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/animation/AnimationClip.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Angles.hpp"
#include "engine/math/Euler.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/race/ReflectionProbeFollower.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkGameController.hpp"
#include "support/TestWorld.hpp"

using engine::Json;
using engine::Vec3;
using Quorvath::Gen;
using Quorvath::ZelkCar;
using Quorvath::ZelkGameController;
using testing_support::TestWorld;

namespace {

// Owns the world of the current test. The accessors look their object up afresh on each call, so
// they follow a reload, while a reference kept from before a load points into the old world.
struct ZelkCarDrivingTest : ::testing::Test {
    std::unique_ptr<TestWorld> w;

    // Each call replaces the whole world, which lets a test load one scene per table row. Stepping
    // is left to the caller, so fields can still be set before the cars start.
    void load(std::vector<Json> objects, bool groundObject = true, float frameTime = 1.0f / 60.0f) {
        w = std::make_unique<TestWorld>(1, frameTime);
        w->loadJson(car_scene::scene(std::move(objects), groundObject));
    }
    ZelkGameController& gc() { return *w->get("GameController").getComponent<ZelkGameController>(); }
    // Dereferences the component without a check, so the named object must exist and carry a
    // ZelkCar.
    ZelkCar& car(const std::string& name) { return *w->get(name).getComponent<ZelkCar>(); }
    // Euler angles may come back as 0 to 360. deltaAngle turns that into a signed turn, so 3.33
    // degrees to the left reads as -3.33 and not 356.67.
    float yaw(const std::string& name) { return engine::deltaAngle(0, w->get(name).transform().eulerAngles().y); }
};

// A point `degrees` to the right of straight ahead (negative: left), 100 units away.
Vec3 ahead(float degrees) {
    // Forward is +z and right is +x, so 0 degrees gives (0, 0, 100) and 90 gives x = 100. The
    // point is measured from the world origin, so the bearing fits a car standing there and facing
    // +z.
    const float r = glm::radians(degrees);
    return {100 * std::sin(r), 0, 100 * std::cos(r)};
}

}  // namespace

TEST_F(ZelkCarDrivingTest, CarsStandStillUntilTheRunStartsThenDriveForward) {
    // Set before the load because the chaser takes its speed from here when it starts. With a
    // variation of 0 the speed is exactly 6.
    Gen::playerCarSpeed = 6;
    load({car_scene::car("Police", {{"speedVariation", 0}})});
    // A target dead ahead keeps the path straight, so the distance driven can be read from z
    // alone.
    car("Police").targetPosition = ahead(0);
    w->step(30);
    EXPECT_EQ(w->get("Police").transform().position(), Vec3(0, 0, 0)) << "no actor moves before gameStarted";

    gc().gameStarted = true;
    w->step(60);
    const Vec3 p = w->get("Police").transform().position();
    // 60 frames of 1/60 s at speed 6 add up to 6 units; the half second spent waiting adds
    // nothing.
    EXPECT_NEAR(p.z, 6.0f, 1e-3f) << "one second at speed 6";
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
}

TEST_F(ZelkCarDrivingTest, ThePlayersCarAlsoWaitsForTheRunAndThenDrivesAtItsOwnSpeed) {
    load({car_scene::car("Player", {{"speed", 9}}, Json::array({0, 0, 0}), "Player")});
    // The controller has to know the player's car before the first step, since that is when the
    // car starts.
    gc().playerObject = &car("Player");
    w->step(30);
    EXPECT_EQ(w->get("Player").transform().position(), Vec3(0, 0, 0));
    gc().gameStarted = true;
    w->step(60);
    EXPECT_NEAR(w->get("Player").transform().position().z, 9.0f, 1e-3f) << "not coming from the menu: its own speed";
}

TEST_F(ZelkCarDrivingTest, SpeedMultiplierScalesTheForwardMotion) {
    Gen::playerCarSpeed = 6;
    load({car_scene::car("Police", {{"speedVariation", 0}})});
    gc().gameStarted = true;
    car("Police").targetPosition = ahead(0);
    // Half of speed 6 over one second gives 3 units.
    car("Police").speedMultiplier = 0.5f;
    w->step(60);
    EXPECT_NEAR(w->get("Police").transform().position().z, 3.0f, 1e-3f);
}

TEST_F(ZelkCarDrivingTest, PlayerTargetSteeringRunsEvenBeforeTheRunStarts) {
    load({car_scene::car("Player", {}, Json::array({0, 0, 0}), "Player")});
    gc().playerObject = &car("Player");
    // 45 degrees off, yet the turn in one frame is the full 200 / 60 = 3.33 degrees: the size of
    // the angle does not scale the steering.
    car("Player").targetPosition = ahead(45);
    w->step(1);
    EXPECT_NEAR(yaw("Player"), 200.0f / 60.0f, 1e-3f) << "full right at rotateSpeed 200";
    EXPECT_EQ(w->get("Player").transform().position(), Vec3(0, 0, 0)) << "but it does not move";
}

TEST_F(ZelkCarDrivingTest, PlayerTargetStraightAheadDoesNotTurn) {
    load({car_scene::car("Player", {}, Json::array({0, 0, 0}), "Player")});
    gc().playerObject = &car("Player");
    car("Player").targetPosition = ahead(0);
    // Preset to a value other than 0, because a Rotate call leaves a trace in either case: turning
    // adds the frame time, and Rotate(0) resets the timer.
    car("Player").driftTimer = 0.5f;
    w->step(1);
    EXPECT_NEAR(yaw("Player"), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(car("Player").driftTimer, 0.5f) << "no Rotate call at all when the target is dead ahead";
}

TEST_F(ZelkCarDrivingTest, ChasersTakeTheirSpeedFromTheGarageStatPlusTheirVariation) {
    // `lo` is the garage speed and `hi` is that speed plus the variation, so 12 with a variation
    // of 2 gives 12 to 14. The 30 written in the scene is overwritten and lies outside every
    // range.
    struct Row {
        float genSpeed, variation, lo, hi;
    };
    for (Row row : {Row{12, 2, 12, 14}, Row{0, 2, 0, 2}, Row{9, 0, 9, 9}}) {
        SCOPED_TRACE(row.genSpeed);
        Gen::playerCarSpeed = row.genSpeed;
        std::vector<Json> cars;
        for (int i = 0; i < 12; ++i)
            cars.push_back(
                car_scene::car("Police" + std::to_string(i), {{"speed", 30}, {"speedVariation", row.variation}}));
        load(cars);
        // The speed is drawn when a car starts, so one frame is needed before the fields can be
        // read.
        w->step(1);
        std::set<float> seen;
        for (int i = 0; i < 12; ++i) {
            const float s = car("Police" + std::to_string(i)).speed;
            EXPECT_GE(s, row.lo);
            EXPECT_LE(s, row.hi);
            seen.insert(s);
        }
        // With a variation of 0 all twelve speeds are equal, so the check for different draws
        // applies to the other rows only.
        if (row.variation > 0) {
            EXPECT_GT(seen.size(), 1u) << "each chaser draws its own extra speed";
        }
    }
}

TEST_F(ZelkCarDrivingTest, ChaseAngleIsDrawnFromItsRange) {
    load({car_scene::car("Police", {{"chaseAngleRange", {5, 25}}})});
    w->step(1);
    EXPECT_GE(car("Police").chaseAngle, 5.0f);
    EXPECT_LE(car("Police").chaseAngle, 25.0f);
}

// The scene and the garage hold different numbers for each stat, so it is plain from the result
// which source was used.
TEST_F(ZelkCarDrivingTest, PlayerCarTakesTheGarageStatsOnlyWhenComingFromTheMenu) {
    for (bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu);
        Gen::comingFromMainMenuFlag = fromMenu;
        Gen::playerCarHealth = 7;
        Gen::playerCarSpeed = 15;
        Gen::playerCarRotateSpeed = 120;
        Gen::playerCarDamage = 3.9f;
        load({car_scene::car("Player", {{"health", 10}, {"speed", 11}, {"rotateSpeed", 90}, {"damage", 2}},
                             Json::array({0, 0, 0}), "Player")});
        gc().playerObject = &car("Player");
        w->step(1);
        ZelkCar& c = car("Player");
        EXPECT_FLOAT_EQ(c.health, fromMenu ? 7 : 10);
        // healthMax follows the health the car starts with, so a car from the menu with 7 health
        // also has its cap at 7.
        EXPECT_FLOAT_EQ(c.healthMax, c.health);
        EXPECT_FLOAT_EQ(c.speed, fromMenu ? 15 : 11);
        EXPECT_FLOAT_EQ(c.rotateSpeed, fromMenu ? 120 : 90);
        // The garage value 3.9 is cut to 3; rounding would give 4.
        EXPECT_EQ(c.damage, fromMenu ? 3 : 2) << "damage is truncated toward zero";
    }
}

TEST_F(ZelkCarDrivingTest, ChaserSteersTowardItsTargetOnlyOutsideTheDeadZone) {
    // Inside the dead zone the car goes straight and its drift timer drops to 0. Outside it turns
    // one full step towards the target, and the timer grows by one frame, 0.7 to about 0.717.
    struct Row {
        float targetDegrees;
        float expectedYaw;
        float driftTimerAfter;
    };
    const float step = 200.0f / 60.0f;
    // chaseAngle is 10: a target 5 degrees off is inside the dead zone and calls Rotate(0).
    for (Row row : {Row{5, 0, 0}, Row{-5, 0, 0}, Row{15, step, 0.7f + 1 / 60.0f}, Row{-15, -step, 0.7f + 1 / 60.0f}}) {
        SCOPED_TRACE(row.targetDegrees);
        load({car_scene::car("Police", {{"chaseAngleRange", {10, 10}}})});
        gc().gameStarted = true;
        car("Police").targetPosition = ahead(row.targetDegrees);
        // Starts above 0, so that a reset and a timer left alone can be told apart.
        car("Police").driftTimer = 0.7f;
        w->step(1);
        EXPECT_NEAR(yaw("Police"), row.expectedYaw, 1e-3f);
        EXPECT_NEAR(car("Police").driftTimer, row.driftTimerAfter, 1e-5f);
    }
}

TEST_F(ZelkCarDrivingTest, ChaserFollowsItsChaseTargetsPosition) {
    // A dead zone of 0 makes the car turn for any offset; the prey stands 45 degrees to its right.
    load({car_scene::car("Police", {{"chaseAngleRange", {0, 0}}}), Json{{"name", "Prey"}, {"position", {30, 0, 30}}}});
    car("Police").chaseTarget = &w->get("Prey");
    gc().gameStarted = true;
    w->step(1);
    // The position is taken over from the chased object in the same frame, so the test never sets
    // targetPosition itself.
    EXPECT_EQ(car("Police").targetPosition, Vec3(30, 0, 30));
    EXPECT_GT(yaw("Police"), 0.0f) << "turns right toward the target";
}

TEST_F(ZelkCarDrivingTest, ChaserWithoutOwnTargetChasesThePlayerOnceTheRunHasStarted) {
    // Chase targets are not set in this scene, so the police car has to find the player through
    // the controller's playerObject.
    load({car_scene::car("Player", {}, Json::array({0, 0, 0}), "Player"), car_scene::car("Police", {}, {5, 0, -20})});
    gc().playerObject = &car("Player");
    gc().gameStarted = true;
    w->step(1);
    EXPECT_EQ(car("Police").chaseTarget.get(), &w->get("Player"));
}

TEST_F(ZelkCarDrivingTest, ChaseOtherCarsPicksAmongTheActiveActorsAndReChoosesByChance) {
    // A chance of 1 makes A draw again on each frame, while B with a chance of 0 keeps its first
    // choice. The 40 frames give A many draws, enough to meet all three actors.
    load({car_scene::car("A", {{"chaseOtherCars", true}, {"changeTargetChance", 1}}),
          car_scene::car("B", {{"chaseOtherCars", true}, {"changeTargetChance", 0}}, {10, 0, 0}),
          car_scene::car("C", {{"chaseOtherCars", true}, {"changeTargetChance", 0}}, {-10, 0, 0})});
    gc().gameStarted = true;
    std::set<engine::SceneObject*> targetsOfA;
    engine::SceneObject* firstTargetOfB = nullptr;
    for (int i = 0; i < 40; ++i) {
        w->step(1);
        ASSERT_TRUE(car("A").chaseTarget);
        targetsOfA.insert(car("A").chaseTarget.get());
        // Taken on the first frame and then held as the value that B must not leave.
        if (!firstTargetOfB) firstTargetOfB = car("B").chaseTarget.get();
        EXPECT_EQ(car("B").chaseTarget.get(), firstTargetOfB) << "a zero chance never re-chooses";
    }
    // The choice is made among all active actors without leaving out the one that chooses, so A
    // can become its own target.
    EXPECT_EQ(targetsOfA.size(), 3u) << "itself included";
    for (auto* t : targetsOfA) EXPECT_TRUE(t == &w->get("A") || t == &w->get("B") || t == &w->get("C"));
}

TEST_F(ZelkCarDrivingTest, AnActorThatPickedItselfDrivesStraightOn) {
    // With a single actor in the scene the choice can only fall on itself. The target then lies at
    // the car's own position and gives no direction to turn to, so it keeps its heading.
    load({car_scene::car("Loner", {{"chaseOtherCars", true}, {"changeTargetChance", 0}})});
    gc().gameStarted = true;
    w->step(30);
    EXPECT_EQ(car("Loner").chaseTarget.get(), &w->get("Loner"));
    EXPECT_NEAR(yaw("Loner"), 0.0f, 1e-5f);
    EXPECT_GT(w->get("Loner").transform().position().z, 0.0f);
}

TEST_F(ZelkCarDrivingTest, HurtBlinkAlternatesEveryTenthOfASecondOfRemainingCooldown) {
    // The world is made by hand instead of through load, because the material has to be registered
    // before the scene that refers to it is read.
    w = std::make_unique<TestWorld>(1, 1.0f / 60.0f);
    w->rt().resources().addJson("Materials/Car Paint",
                                Json{{"kind", "material"}, {"colors", {{"_EmissionColor", {0.2, 0.2, 0.2, 1}}}}});
    Json police = car_scene::car("Police", {{"hurtFlashColor", {0.5, 0.5, 0.5, 1}}});
    // The first child is the "Base" object, where the car finds the renderer that it blinks.
    police["children"][0]["components"] =
        Json::array({{{"type", "MeshRenderer"}, {"sharedMaterials", Json::array({"Materials/Car Paint"})}}});
    w->loadJson(car_scene::scene({police}));
    gc().gameStarted = true;
    w->step(1);
    ZelkCar& c = car("Police");
    // Set after the first step, so the countdown begins at exactly 2 and the frame numbers in the
    // table count from here.
    c.hurtDelayCount = 2;
    auto* renderer = w->get("Police/Base").getComponent<engine::MeshRenderer>();
    ASSERT_EQ(c.meshRenderer.get(), renderer);

    const engine::Color dark{0, 0, 0, 1}, flash{0.5f, 0.5f, 0.5f, 1};
    // Remaining cooldown after n frames is 2 - n/60; times 10, rounded half to even, decides.
    struct Row {
        // An even result is dark and an odd one shows the flash. After 1 frame 19.83 rounds to 20,
        // dark; after 4 frames 19.33 gives 19, flash; after 10 frames 18.33 gives 18, dark again.
        int frames;
        engine::Color expected;
    };
    int done = 0;
    for (Row row : {Row{1, dark}, Row{4, flash}, Row{7, flash}, Row{10, dark}, Row{16, flash}}) {
        // The frame numbers in the table are totals since the cooldown was set, so only the
        // difference to the previous row is stepped: 1, 3, 3, 3 and 6 frames.
        w->step(row.frames - done);
        done = row.frames;
        SCOPED_TRACE(row.frames);
        EXPECT_NEAR(c.hurtDelayCount, 2.0f - row.frames / 60.0f, 1e-4f);
        EXPECT_EQ(renderer->materials()[0]->getColor("_EmissionColor"), row.expected);
    }
    // The shared material belongs to every renderer that uses it. Writing the blink there would
    // make other cars flash too.
    EXPECT_EQ(renderer->sharedMaterials[0]->getColor("_EmissionColor"), (engine::Color{0.2f, 0.2f, 0.2f, 1}))
        << "the blink changes the renderer's own copy only";
}

TEST_F(ZelkCarDrivingTest, ADeadActorNeitherBlinksNorCountsItsCooldownDown) {
    load({car_scene::car("Police")});
    w->step(1);
    // Written directly, so no death is started and the car stays in the scene to be observed.
    car("Police").health = 0;
    car("Police").hurtDelayCount = 1.5f;
    w->step(10);
    // Ten frames would have taken about 0.17 s off the 1.5 for a living car.
    EXPECT_FLOAT_EQ(car("Police").hurtDelayCount, 1.5f);
}

TEST_F(ZelkCarDrivingTest, HealthBarFacesTheMainCameraAndHidesForGoodAtDeath) {
    Json police = car_scene::car("Police", {}, {4, 0, 6});
    Json full = {{"name", "Full"}, {"components", Json::array({{{"type", "Image"}}})}};
    Json empty = {{"name", "Empty"}, {"children", Json::array({full})}};
    // The fill image sits two levels below the bar, and the test reads it at the path
    // HealthBar/Empty/Full.
    police["children"].push_back({{"name", "HealthBar"}, {"position", {0, 2, 0}}, {"children", Json::array({empty})}});
    load({police});
    gc().gameStarted = true;
    car("Police").targetPosition = {4, 0, 100};  // straight ahead: no turn after the bar is aimed
    w->step(1);
    engine::SceneObject& bar = w->get("Police/HealthBar");
    const Vec3 toCamera = glm::normalize(w->get("Main Camera").transform().position() - bar.transform().position());
    // Both vectors have length 1, so a dot product of 1 means that the bar's forward axis points
    // straight at the camera.
    EXPECT_NEAR(glm::dot(bar.transform().forward(), toCamera), 1.0f, 1e-4f);

    auto* fill = w->get("Police/HealthBar/Empty/Full").getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f) << "ChangeHealth(0) at start fills the bar";
    car("Police").ChangeHealth(-2.5f);
    // 10 - 2.5 = 7.5, which is 0.75 of healthMax.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
    car("Police").ChangeHealth(100);
    EXPECT_FLOAT_EQ(car("Police").health, 10.0f) << "health never exceeds healthMax";

    // Set without ChangeHealth, so the car is not removed and the bar can still be inspected.
    car("Police").health = 0;
    w->step(1);
    EXPECT_FALSE(bar.activeSelf());
    // Health above 0 again does not bring the bar back: hiding is a one-way step and not something
    // recomputed from health on each frame.
    car("Police").health = 5;
    w->step(1);
    EXPECT_FALSE(bar.activeSelf()) << "never shown again";
}

TEST_F(ZelkCarDrivingTest, PlayerCarHandsItsBodyToTheReflectionProbe) {
    load({car_scene::car("Player", {}, {3, 0, 4}, "Player")});
    gc().playerObject = &car("Player");
    w->step(1);
    // The probe is given the car's second child and not its root, and it already stands at that
    // child's position after a single frame.
    EXPECT_EQ(Quorvath::ReflectionProbeFollower::instance->targetCar.get(), w->get("Player").child(1));
    EXPECT_EQ(w->get("Reflection Probe").transform().position(), w->get("Player").child(1)->transform().position());
}

TEST_F(ZelkCarDrivingTest, MissingBaseIsLoggedWithTheObjectAndDoesNotCrash) {
    Json broken = car_scene::car("Police");
    // Removes the first child, "Base", and then the two component entries, so the car cannot reach
    // its body by a direct reference either.
    broken["children"].erase(0);
    broken["components"][0].erase("driftBody");
    broken["components"][0].erase("chassis");
    load({broken});
    gc().gameStarted = true;
    // Several frames, because the missing part must neither stop the start nor break the updates
    // that follow.
    w->step(3);
    EXPECT_TRUE(w->log().contains(engine::LogLevel::Error, "Base"));
    // The object's name has to be in the log too, or a scene with many cars would not tell which
    // one is broken.
    EXPECT_TRUE(w->log().contains(engine::LogLevel::Error, "Police"));
}

TEST_F(ZelkCarDrivingTest, ControllerReferenceIsSharedAndReplacedInTheNextScene) {
    load({car_scene::car("Police")});
    w->step(1);
    // Used only until the next scene is loaded; after that the controller it points to is gone.
    ZelkGameController* first = &gc();
    EXPECT_EQ(ZelkCar::gameController.get(), first);
    w->loadJson(car_scene::scene({car_scene::car("Police")}), "Second");
    // The reference is static and outlives the scene, so it must read as empty between the loss of
    // the old controller and the start of the first new car.
    EXPECT_FALSE(ZelkCar::gameController) << "the destroyed controller reads missing";
    w->step(1);
    // The new car's start fills the reference again, this time with the controller of the second
    // scene.
    EXPECT_EQ(ZelkCar::gameController.get(), &gc());
}

TEST_F(ZelkCarDrivingTest, EditorFieldsLoadByNameAndRotateIsCallableByName) {
    // The values arrive through the field names as text, so renaming a member without its
    // registered name would break existing scenes. That goes for the spelling "emenyCharacterFlag"
    // as well.
    load({car_scene::car("Police", {{"hurtDelay", 3},
                                    {"hurtFlashColor", {1, 0, 0}},
                                    {"driftAngle", 40},
                                    {"leanAngle", 12},
                                    {"frontWheels", 1},
                                    {"detectAngle", 4},
                                    {"detectDistance", 6},
                                    {"driftDelaySeconds", 2},
                                    {"emenyCharacterFlag", true}})});
    ZelkCar& c = car("Police");
    EXPECT_FLOAT_EQ(c.hurtDelay, 3);
    // The scene gives three colour components; the missing alpha is taken as 1.
    EXPECT_EQ(c.hurtFlashColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(c.driftAngle, 40);
    EXPECT_FLOAT_EQ(c.leanAngle, 12);
    EXPECT_EQ(c.frontWheels, 1);
    EXPECT_FLOAT_EQ(c.detectAngle, 4);
    EXPECT_FLOAT_EQ(c.detectDistance, 6);
    EXPECT_FLOAT_EQ(c.driftDelaySeconds, 2);
    EXPECT_TRUE(c.emenyCharacterFlag);
    ASSERT_EQ(c.wheels.size(), 2u);
    EXPECT_EQ(c.wheels[0].get(), &w->get("Police/W0"));
    w->step(1);
    // An argument of 1 is full right. The run has not started and the car has not turned by
    // itself, so the whole yaw comes from this one call: 200 / 60 = 3.33 degrees.
    EXPECT_TRUE(c.call("Rotate", 1.0f));
    EXPECT_NEAR(yaw("Police"), 200.0f / 60.0f, 1e-3f);
}

TEST_F(ZelkCarDrivingTest, PlayerHealthChangesRefreshTheHeadsUpDisplay) {
    Json display = {{"name", "Health Canvas"},
                    {"children", Json::array({{{"name", "Full"}, {"components", Json::array({{{"type", "Image"}}})}},
                                              {{"name", "Text"}, {"components", Json::array({{{"type", "Text"}}})}}})}};
    load({display, car_scene::car("Player", {{"health", 8}}, Json::array({0, 0, 0}), "Player")});
    // A hurt player shakes the camera rig (here the camera itself, the topmost object).
    w->rt().resources().addJson("Test/Shake", Json{{"kind", "animclip"}, {"length", 0.3}});
    // Needed for the hits below: without an animation on the camera rig the health change would
    // stop at the shake, before the display is refreshed.
    w->get("Main Camera").addComponent<engine::Animation>().defaultClip =
        w->rt().resources().load<engine::AnimationClip>("Test/Shake");
    // Both references are wired before the first step, because the car's start already writes its
    // health to the display.
    gc().healthCanvas = &w->get("Health Canvas");
    gc().playerObject = &car("Player");
    w->step(1);
    auto* full = w->get("Health Canvas/Full").getComponent<engine::Image>();
    auto* text = w->get("Health Canvas/Text").getComponent<engine::Text>();
    EXPECT_FLOAT_EQ(full->fillAmount(), 1.0f);
    EXPECT_EQ(text->text, "8") << "ChangeHealth(0) at start shows the health";
    car("Player").ChangeHealth(-2);
    // The car starts with 8, which is also its healthMax, so 6 left is 6 / 8 = 0.75.
    EXPECT_FLOAT_EQ(full->fillAmount(), 0.75f);
    EXPECT_EQ(text->text, "6");
    // The negative display after the final death is covered with the bail-out; the car's first
    // death leaves the display at the value from before that hit.
    car("Player").ChangeHealth(-8.5f);
    EXPECT_EQ(text->text, "6");
    EXPECT_FLOAT_EQ(full->fillAmount(), 0.75f);
}

TEST_F(ZelkCarDrivingTest, TheHeadsUpDisplayBelongsToThePlayerOnly) {
    Json display = {{"name", "Health Canvas"},
                    {"children", Json::array({{{"name", "Text"}, {"components", Json::array({{{"type", "Text"}}})}}})}};
    load({display, car_scene::car("Police")});
    // The display is wired just as it would be for a player, so an untouched text shows that the
    // police car leaves it alone, both at its start and when it is hurt.
    gc().healthCanvas = &w->get("Health Canvas");
    w->step(1);
    car("Police").ChangeHealth(-3);
    EXPECT_EQ(w->get("Health Canvas/Text").getComponent<engine::Text>()->text, "");
}
