/*
 * Checks two things a vehicle does in its own frame during a run: steering by two forward whisker
 * rays and a chase target, and snapping its height to the ground below. The whisker cases place
 * one chaser among other objects, step a single frame and compare its yaw with one frame of full
 * steering. The ground cases read height, look direction and the last ground hit after one or more
 * frames. Both set gameStarted before stepping, because the car does not drive itself until the
 * run has started.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CarScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Angles.hpp"
#include "game/common/Gen.hpp"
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

constexpr float kFrame = 1.0f / 60.0f;
// 200 / 60 is about 3.33 degrees; in the expectations minus is a turn to the left and plus one to
// the right.
constexpr float kOneFrameTurn = 200 * kFrame;  // rotateSpeed 200 at full steering

Json box(Json size, bool trigger = true) {
    return Json{{"type", "BoxCollider"}, {"size", size}, {"isTrigger", trigger}};
}

// Another actor standing still at `position` with a trigger box, as the car templates have.
Json parkedCar(const std::string& name, Json position, Json size = {1, 1, 1}, int layer = 0) {
    // Avoidance is off so that a parked car does not swerve from its neighbours while the chaser
    // is being measured.
    Json c = car_scene::car(name, {{"speedVariation", 0}, {"avoidObstacles", false}}, position);
    c["layer"] = layer;
    c["components"].push_back(box(size));
    c["components"].push_back({{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}});
    return c;
}

// A solid box with no vehicle or hazard component, which is what makes it plain to the whiskers.
// At height 0 it spans y from -1 to 1.
Json wall(const std::string& name, Json position, Json size = {1, 2, 1}) {
    return Json{{"name", name}, {"position", position}, {"components", Json::array({box(size, false)})}};
}

// A wall that is a street hazard: whiskers swerve around it.
Json hazard(const std::string& name, Json position) {
    Json h = wall(name, position);
    h["components"].push_back({{"type", "ZelkObstacle"}});
    return h;
}

// The chaser: at the origin facing +z, whiskers 1 unit to each side, 3 long. Its own box
// contains both whisker starts, which the rays must not report.
Json chaser(bool avoid = true) {
    // Both ends of chaseAngleRange are 10, which fixes the chase angle: a target 30 degrees off is
    // steered toward, one straight ahead is not.
    Json c = car_scene::car("Chaser", {{"speedVariation", 0},
                                       {"avoidObstacles", avoid},
                                       {"detectAngle", 2},
                                       {"detectDistance", 3},
                                       {"chaseAngleRange", {10, 10}}});
    // Reaches 1.5 units to each side, so the whisker starts at x = 1 and x = -1 lie inside it.
    c["components"].push_back(box({3, 1, 3}));
    c["components"].push_back({{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}});
    return c;
}

struct ZelkCarWhiskerTest : ::testing::Test {
    std::unique_ptr<TestWorld> w;

    // Nothing moves (the garage speed is 0 and no car varies it), so each case is one frame.

    float steerOnce(std::vector<Json> others, float targetDegrees = 0, bool avoid = true) {
        others.insert(others.begin(), chaser(avoid));
        w = std::make_unique<TestWorld>(1, kFrame);
        w->loadJson(car_scene::scene(others));
        w->get("GameController").getComponent<ZelkGameController>()->gameStarted = true;
        const float r = glm::radians(targetDegrees);
        // Sine goes to x and cosine to z because the chaser faces +z; 30 degrees puts the target
        // to the right, as positive yaw does. It must be set before the step that uses it.
        w->get("Chaser").getComponent<ZelkCar>()->targetPosition = {100 * std::sin(r), 0, 100 * std::cos(r)};
        w->step(1);
        return engine::deltaAngle(0, w->get("Chaser").transform().eulerAngles().y);
    }
};

}  // namespace

TEST_F(ZelkCarWhiskerTest, WhiskersSteerAwayFromActorsAndTheRightOneWins) {
    struct Row {
        const char* name;
        std::vector<Json> others;
        float expectedYaw;
    };
    // Boxes are 1 unit deep unless a row says otherwise: an actor at z = 2 begins at 1.5, within
    // the 3-unit whisker, while the one at 4.2 begins at 3.7, out of reach. The wide actor spans x
    // from -2 to 2 and so meets both rays.
    const std::vector<Row> rows = {
        {"nothing ahead", {}, 0},
        {"actor on the right", {parkedCar("Right", {1, 0.2, 2})}, -kOneFrameTurn},
        {"actor on the left", {parkedCar("Left", {-1, 0.2, 2})}, +kOneFrameTurn},
        {"both whiskers hit", {parkedCar("Wide", {0, 0.2, 2}, {4, 1, 1})}, -kOneFrameTurn},
        {"actor beyond detectDistance", {parkedCar("Far", {1, 0.2, 4.2})}, 0},
        {"actor on the ray-ignoring layer", {parkedCar("Ghost", {1, 0.2, 2}, {1, 1, 1}, 2)}, 0},
        {"street hazard on the right", {hazard("Hazard", {1, 0, 2})}, -kOneFrameTurn},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(steerOnce(row.others), row.expectedYaw, 1e-3f);
    }
}

TEST_F(ZelkCarWhiskerTest, AWhiskerOnAPlainWallChangesNothing) {
    SCOPED_TRACE("the chase test still runs: target 30 degrees left");
    // The target lies outside the chase angle of 10, so the turn to the left comes from the chase
    // test.
    EXPECT_NEAR(steerOnce({wall("Wall", {1, 0, 2})}, -30), -kOneFrameTurn, 1e-3f);
    SCOPED_TRACE("the left whisker still runs after a wall on the right");
    EXPECT_NEAR(steerOnce({wall("Wall", {1, 0, 2}), parkedCar("Left", {-1, 0.2, 2})}), +kOneFrameTurn, 1e-3f);
    SCOPED_TRACE("a wall in front of the right whisker hides nothing behind it from the left one");
    // The wall covers z 1 to 2 and the car z 2 to 3 on the same side. The right ray meets the wall
    // first, so the car behind it causes no swerve.
    EXPECT_NEAR(steerOnce({wall("Wall", {1, 0, 1.5}), parkedCar("Right", {1, 0.2, 2.5})}), 0, 1e-3f);
}

TEST_F(ZelkCarWhiskerTest, WithoutAvoidanceOnlyTheChaseTestSteers) {
    EXPECT_NEAR(steerOnce({parkedCar("Right", {1, 0.2, 2})}, 0, false), 0, 1e-3f);
    // The target is to the right, so the chaser turns toward the parked car that a whisker would
    // have steered it away from.
    EXPECT_NEAR(steerOnce({parkedCar("Right", {1, 0.2, 2})}, 30, false), +kOneFrameTurn, 1e-3f);
}

TEST_F(ZelkCarWhiskerTest, ChasersSwerveAroundThePlayersCarToo) {
    // Only the tag differs from other parked cars; the box covers z 2 to 3, so its near face is
    // within the left whisker's reach.
    Json player = parkedCar("Player", {-1, 0.2, 2.5});
    player["tag"] = "Player";
    EXPECT_NEAR(steerOnce({player}), +kOneFrameTurn, 1e-3f);
}

namespace {

struct ZelkCarGroundTest : ::testing::Test {
    std::unique_ptr<TestWorld> w;

    // A ground box whose top is at `top`, on the ground layer unless told otherwise.
    static Json ground(const std::string& name, float top, int layer = car_scene::kGroundLayer, Json at = {0, 0, 0}) {
        // The box is 1 unit thick, so its centre sits half a unit below top. Only x and z of the
        // given position are used; its y is ignored.
        return Json{{"name", name},
                    {"layer", layer},
                    {"position", {at[0], top - 0.5f, at[2]}},
                    {"components", Json::array({box({40, 1, 40}, false)})}};
    }
    void load(std::vector<Json> objects, bool groundPlane) {
        w = std::make_unique<TestWorld>(1, kFrame);
        w->loadJson(car_scene::scene(objects, groundPlane));
        // Starts the run but does not step, so a test can still set targetPosition or forwardPoint
        // before the first frame.
        w->get("GameController").getComponent<ZelkGameController>()->gameStarted = true;
    }
    ZelkCar& car() { return *w->get("Police").getComponent<ZelkCar>(); }
    float height() { return w->get("Police").transform().position().y; }
};

}  // namespace

TEST_F(ZelkCarGroundTest, SnapsOntoTheGroundLayerWhenThereIsNoGroundPlane) {
    struct Row {
        const char* name;
        float groundTop;
        float start;
        float expected;
    };
    // The car rests 0.1 above the surface. The ramp row starts 1 unit below the ground's top, so
    // the ray has to begin above the car to find it.
    for (Row row : {Row{"falls onto flat ground", 0, 3, 0.1f}, Row{"climbs a ramp", 2, 1, 2.1f},
                    Row{"too far above: the 20-unit ray misses", 0, 11, 11}}) {
        SCOPED_TRACE(row.name);
        load({ground("Road", row.groundTop), car_scene::car("Police", {{"speedVariation", 0}}, {0, row.start, 0})},
             false);
        car().targetPosition = {0, 0, 100};
        w->step(1);
        EXPECT_NEAR(height(), row.expected, 1e-4f);
    }
}

TEST_F(ZelkCarGroundTest, OnlyTheGroundLayerCounts) {
    // The roof's top at 4 is nearer to the car at 5 than the road is; if it counted, the height
    // would be 4.1.
    load({ground("Road", 0), ground("Roof", 4, 0), car_scene::car("Police", {{"speedVariation", 0}}, {0, 5, 0})},
         false);
    w->step(1);
    EXPECT_NEAR(height(), 0.1f, 1e-4f) << "the roof on layer 0 is not ground";
}

TEST_F(ZelkCarGroundTest, BaseLooksAtTheGroundPointAhead) {
    load({ground("Road", 0), car_scene::car("Police", {{"speedVariation", 0}}, {0, 0.1, 0})}, false);
    car().targetPosition = {0, 0, 100};
    w->step(1);
    // The forward point lies one unit ahead of the car and on the road itself, not at the car's
    // height of 0.1.
    EXPECT_NEAR(car().forwardPoint.z, 1.0f, 1e-3f);
    EXPECT_NEAR(car().forwardPoint.y, 0.0f, 1e-3f);
    // Taken from the base's position after the step; a dot product of 1 means the base faces the
    // point exactly.
    const Vec3 look = glm::normalize(car().forwardPoint - w->get("Police/Base").transform().position());
    EXPECT_NEAR(glm::dot(w->get("Police/Base").transform().forward(), look), 1.0f, 1e-4f);
    EXPECT_TRUE(car().groundHitInfo.collider != nullptr);
}

TEST_F(ZelkCarGroundTest, NoSnappingWhileTheGroundPlaneIsActive) {
    load({ground("Road", 0), car_scene::car("Police", {{"speedVariation", 0}}, {0, 3, 0})}, true);
    w->step(5);
    EXPECT_FLOAT_EQ(height(), 3.0f);
    // The snap on the very next frame shows that the plane's state is looked at during the run,
    // not just once at the start.
    w->get("Ground Plane").setActive(false);
    w->step(1);
    EXPECT_NEAR(height(), 0.1f, 1e-4f) << "an inactive ground plane counts as missing";
}

TEST_F(ZelkCarGroundTest, WithNoGroundBelowHeightAndForwardPointStay) {
    load({car_scene::car("Police", {{"speedVariation", 0}}, {0, 3, 0})}, false);
    // An arbitrary marker: if a missed ray wrote anything to the point, even zero, the comparison
    // below would fail.
    car().forwardPoint = {7, 7, 7};
    w->step(3);
    EXPECT_FLOAT_EQ(height(), 3.0f);
    EXPECT_EQ(car().forwardPoint, Vec3(7, 7, 7));
    EXPECT_FALSE(car().groundHitInfo.collider);
}
