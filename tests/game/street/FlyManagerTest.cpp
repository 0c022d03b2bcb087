// Wings power-up: the 5 s flight (body lift, wheels crosswise, steering off, contact box
// raised, wings grown and shrunk), requests during a flight, and the car put back exactly as
// it was, also when a flight starts while the last wings still shrink.
#include <gtest/gtest.h>

#include <cmath>

#include "../race/CarScene.hpp"
#include "StreetScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/street/FlyManager.hpp"

namespace street_scene {
namespace {

using Quorvath::FlyManager;

// A parked player car: Base (Drift, Chassis), four wheels, two wing mounts.
Json wingedCar(Json fields = Json::object()) {
    // The paths must match the names of the children built below. The caller's fields are written
    // over this component only, not over the car or its box.
    Json fly = component("FlyManager", {{"rightWingPrefab", {{"template", "WingTest/Right Wing"}}},
                                        {"leftWingPrefab", {{"template", "WingTest/Left Wing"}}},
                                        {"rightWingSpawnPoint", "Car/Right Mount"},
                                        {"leftWingSpawnPoint", "Car/Left Mount"},
                                        {"body", "Car/Base/Drift"}});
    for (auto it = fields.begin(); it != fields.end(); ++it) fly[it.key()] = it.value();
    // With no speed, drifting, chasing or avoiding, the car stays put, so a change in its pose
    // comes from the flight.
    Json car = component("ZelkCar", {{"speed", 0},
                                     {"health", 10},
                                     {"driftEffectFlag", false},
                                     {"chaseOtherCars", false},
                                     {"avoidObstacles", false},
                                     {"wheels", Json::array({"Car/W0", "Car/W1", "Car/W2", "Car/W3"})},
                                     {"driftBody", "Car/Base/Drift"},
                                     {"chassis", "Car/Base/Chassis"}});
    Json box = component("BoxCollider", {{"isTrigger", true}, {"center", {0, 0.7, 0}}, {"size", {2, 1.4, 4}}});
    // Drift is the body that is lifted. It starts at local height 0.3, not 0, so a landing at 0
    // can be told from a return to the start. Chassis is the child that a flight hides.
    Json children = Json::array({Json{
        {"name", "Base"},
        {"children", Json::array({Json{{"name", "Drift"}, {"position", {0, 0.3, 0}}}, Json{{"name", "Chassis"}}})}}});
    for (const char* wheel : {"W0", "W1", "W2", "W3"}) children.push_back(Json{{"name", wheel}});
    children.push_back(Json{{"name", "Right Mount"}, {"position", {1, 1, 0}}});
    children.push_back(Json{{"name", "Left Mount"}, {"position", {-1, 1, 0}}});
    return object("Car", Json::array({car, box, kinematicBody(), fly}), Json::array({0, 0, 0}), "Player", children);
}

// The parts of the car that a flight changes, read together so that a test can compare them
// before, during and after.
struct Pose {
    float colliderY;
    float bodyY;
    bool hiddenChildOn;
    int frontWheels;
    std::vector<float> wheelYaws;
};

class FlyManagerTest : public StreetTest {
protected:
    void loadCar(Json fields = Json::object()) {
        // Both templates must be known before the scene that names them is loaded. Their width of
        // 1 differs from the grown width of 2, so a wing that never grew would be noticed.
        addTemplate("WingTest/Right Wing", Json{{"name", "Right Wing"}, {"scale", {1, 0.1, 0.5}}});
        addTemplate("WingTest/Left Wing", Json{{"name", "Left Wing"}, {"scale", {1, 0.1, 0.5}}});
        load({car_scene::controller(), car_scene::camera(), car_scene::probe(), Json{{"name", "Ground Plane"}},
              wingedCar(fields)});
        w.step();
        ASSERT_TRUE(FlyManager::instance);
    }
    // Valid only while the car exists. After its removal a test has to look at the static itself.
    FlyManager& wings() { return *FlyManager::instance.get(); }
    Quorvath::ZelkCar& car() { return comp<Quorvath::ZelkCar>("Car"); }
    Pose pose() {
        Pose p{comp<engine::BoxCollider>("Car").center.get().y,
               w.get("Car/Base/Drift").transform().localPosition().y,
               w.get("Car/Base/Chassis").activeSelf(),
               car().frontWheels,
               {}};
        for (const char* wheel : {"Car/W0", "Car/W1", "Car/W2", "Car/W3"}) {
            float yaw = w.get(wheel).transform().localEulerAngles().y;
            // Brings the angle from 0 to 360 into -180 to 180, so a wheel turned to -90, which may
            // be read as 270, compares equal to the expected -90.
            p.wheelYaws.push_back(yaw > 180 ? yaw - 360 : yaw);
        }
        return p;
    }
    void expectPose(const Pose& actual, const Pose& expected, const char* when) {
        EXPECT_NEAR(actual.colliderY, expected.colliderY, 1e-4) << when;
        EXPECT_NEAR(actual.bodyY, expected.bodyY, 1e-4) << when;
        EXPECT_EQ(actual.hiddenChildOn, expected.hiddenChildOn) << when;
        EXPECT_EQ(actual.frontWheels, expected.frontWheels) << when;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(actual.wheelYaws[i], expected.wheelYaws[i], 1e-3) << when << " wheel " << i;
    }
    // Everything the flight changed is back; the body rests at local height 0.
    void expectRestored(const Pose& before, const char* when) {
        Pose after = before;
        after.bodyY = 0;
        expectPose(pose(), after, when);
    }
    // The path includes the mount, so a wing that is found is also attached in the right place.
    // Null means that it has not been spawned or is gone.
    engine::SceneObject* rightWing() { return w.find("Car/Right Mount/Right Wing(Clone)"); }
    engine::SceneObject* leftWing() { return w.find("Car/Left Mount/Left Wing(Clone)"); }
};

TEST_F(FlyManagerTest, AFlightLiftsTheCarAndPutsEverythingBack) {
    // The faster scaling lets the wings reach full size well within the flight, which they do not
    // at the default speed.
    loadCar({{"scalingSpeed", 2}});
    const Pose before = pose();
    wings().InstantiateAndScaleWings();
    EXPECT_TRUE(wings().flyFlag);
    // Everything but the height switches at once: the box is up, the chassis hidden, the steering
    // off and the wheels turned, while the body is still at 0.3.
    expectPose(pose(), {FlyManager::kLiftedColliderY, 0.3f, false, 0, {90, -90, 90, -90}}, "at take-off");
    ASSERT_NE(rightWing(), nullptr);
    ASSERT_NE(leftWing(), nullptr);
    EXPECT_NEAR(rightWing()->transform().position().x, 1, 1e-4) << "at its mount";

    // The three waits end at 1.02, 3.92 and 5.08 s. The ascent takes the first second and the
    // descent the last of the five, so they fall just after the top is reached, just before the
    // descent and just after the landing.
    w.run(1.02);
    EXPECT_NEAR(pose().bodyY, 2, 1e-4) << "at the top after the ascent";
    w.run(2.9);
    EXPECT_NEAR(pose().bodyY, 2, 1e-4) << "held";
    EXPECT_NEAR(rightWing()->transform().localScale().x, 2, 1e-4) << "grown to full width";
    EXPECT_NEAR(leftWing()->transform().localScale().x, -2, 1e-4) << "mirrored";
    EXPECT_NEAR(rightWing()->transform().localScale().y, 0.1, 1e-5);
    EXPECT_TRUE(wings().flyFlag);
    w.run(1.16);
    EXPECT_FALSE(wings().flyFlag);
    EXPECT_NEAR(pose().bodyY, 0, 1e-4) << "down to local height 0";
    // Steering returns with the landing, while the wings are still there. The full pose is
    // compared only once they have shrunk away.
    EXPECT_EQ(car().frontWheels, 2);
    EXPECT_NE(rightWing(), nullptr) << "shrinking";
    w.run(4);
    EXPECT_EQ(rightWing(), nullptr);
    EXPECT_EQ(leftWing(), nullptr);
    expectRestored(before, "after the shrink");
    EXPECT_EQ(errors(), 0);
}

TEST_F(FlyManagerTest, ASecondRequestDuringAFlightDoesNothing) {
    loadCar();
    wings().InstantiateAndScaleWings();
    w.run(2);
    wings().InstantiateAndScaleWings();
    EXPECT_EQ(w.get("Car/Right Mount").childCount(), 1) << "no second wing";
    // 5.1 s after the first request. A flight extended by the second one, made at 2 s, would still
    // be on.
    w.run(3.1);
    EXPECT_FALSE(wings().flyFlag) << "the flight is not extended";
}

// With the default growth (about 5.3 s) still running at the end of the 5 s flight, the
// shrink ends the growth instead of fighting it.
TEST_F(FlyManagerTest, AShrinkEndsARunningGrowthSoTheWingsGoAndTheCarIsRestored) {
    loadCar();
    const Pose before = pose();
    wings().InstantiateAndScaleWings();
    w.run(5.1);
    ASSERT_FALSE(wings().flyFlag);
    ASSERT_NE(rightWing(), nullptr);
    // Long enough for the wings to shrink from whatever size the growth had reached.
    w.run(8);
    EXPECT_EQ(rightWing(), nullptr);
    EXPECT_EQ(leftWing(), nullptr);
    expectRestored(before, "after the shrink");
}

TEST_F(FlyManagerTest, AFlightStartedDuringTheLastShrinkStillRestoresTheCar) {
    loadCar({{"scalingSpeed", 2}});
    // Taken before the first flight. The second starts while the car is not yet fully restored, so
    // it must not take that state for the one to return to.
    const Pose before = pose();
    wings().InstantiateAndScaleWings();
    w.run(5.2);
    ASSERT_FALSE(wings().flyFlag);
    ASSERT_NE(rightWing(), nullptr) << "still shrinking";
    wings().InstantiateAndScaleWings();
    ASSERT_TRUE(wings().flyFlag);
    // By now the first wings have finished shrinking in the middle of the second flight, and that
    // must neither show the chassis nor lower the box.
    w.run(3);
    EXPECT_FALSE(pose().hiddenChildOn) << "the old shrink's end leaves the new flight alone";
    EXPECT_NEAR(pose().colliderY, FlyManager::kLiftedColliderY, 1e-4);
    w.run(8);
    // Old and new wings share a name, so children are counted instead of looked up.
    EXPECT_EQ(w.get("Car/Right Mount").childCount(), 0);
    expectRestored(before, "after both flights");
}

TEST_F(FlyManagerTest, ShortFlightHoldsForNoTimeAndEndsAtLocalHeightZero) {
    // Ascent and descent alone need 2 s, more than the active time of 1 s. The hold, 3 s by
    // default, becomes zero rather than negative: descending at 1.1 s, landed at 2.2 s.
    loadCar({{"wingsActiveTime", 1}, {"ascentAndDescentTime", 1}});
    w.get("Car/Base/Drift").transform().setLocalPosition({0, 0.5f, 0});
    wings().InstantiateAndScaleWings();
    w.run(1.1);
    EXPECT_LT(pose().bodyY, 2) << "the descent started right after the ascent";
    w.run(1.1);
    EXPECT_FALSE(wings().flyFlag);
    EXPECT_NEAR(pose().bodyY, 0, 1e-4);
}

TEST_F(FlyManagerTest, PauseFreezesTheFlight) {
    loadCar();
    wings().InstantiateAndScaleWings();
    // In the middle of the ascent, where the body would keep moving if the flight ignored the time
    // scale.
    w.run(0.5);
    w.rt().setTimeScale(0);
    w.step();
    const float y = pose().bodyY;
    // Twice the length of a whole flight, so without the pause the car would have landed long ago.
    w.run(10);
    EXPECT_NEAR(pose().bodyY, y, 1e-5);
    EXPECT_TRUE(wings().flyFlag);
}

TEST_F(FlyManagerTest, TheStaticReadsMissingOnceTheCarIsGone) {
    loadCar();
    wings().InstantiateAndScaleWings();
    w.step();
    // Removed in mid-flight, with the ascent and the growth of the wings still running.
    w.rt().destroy(w.get("Car"));
    w.step();
    EXPECT_FALSE(FlyManager::instance);
    // Outlasts the rest of the flight, so a routine still alive would reach its landing and touch
    // the missing car.
    w.run(6);
    EXPECT_EQ(errors(), 0) << "the flight's routines ended with the car";
}

}  // namespace
}  // namespace street_scene
