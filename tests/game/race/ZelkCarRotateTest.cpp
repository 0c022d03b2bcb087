/*
 * Checks how the vehicle actor turns a steering value into yaw, drift pose, base and chassis lean,
 * wheel spin and front wheel angle. Each test builds a one-car scene, then alternates a world
 * frame with a direct call to Rotate, so expected values follow from a rate, the frame time and
 * the number of calls. Results are read back from the transforms of the car's parts and from its
 * public fields. The world has to step before each Rotate, since the call works with the time of
 * the current frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CarScene.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Angles.hpp"
#include "engine/math/Euler.hpp"
#include "engine/math/Interpolate.hpp"
#include "game/common/Gen.hpp"
#include "game/race/ZelkCar.hpp"
#include "support/TestWorld.hpp"

using engine::Json;
using engine::Quat;
using engine::Vec3;
using Quorvath::Gen;
using Quorvath::ZelkCar;
using testing_support::TestWorld;

namespace {

// Frames of 1/16 s add up to whole seconds exactly, so "after 1 s" is a frame boundary.
constexpr float kFrame = 1.0f / 16.0f;
const Quat kIdentity{1, 0, 0, 0};

// The run is never started here, so the actor's own frame leaves it alone and each test
// calls Rotate itself, once per frame.
struct ZelkCarRotateTest : ::testing::Test {
    std::unique_ptr<TestWorld> w;
    // Points into the world held by w, so it is good only until w is replaced; whoever builds a
    // new world must fetch the car again.
    ZelkCar* car = nullptr;

    void load(Json fields = Json::object()) {
        w = std::make_unique<TestWorld>(1, kFrame);
        w->loadJson(car_scene::scene({car_scene::car("Police", fields)}));
        car = w->get("Police").getComponent<ZelkCar>();
        // Runs the start pass without a Rotate, so the call counts in the tests begin at zero.
        w->step(1);
    }
    void turn(float v, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Step first, so that Rotate sees the new frame's time; sixteen rounds then add
            // exactly 1 s to the drift count.
            w->step(1);
            car->Rotate(v);
        }
    }
    engine::Transform& part(const std::string& path) { return w->get("Police/" + path).transform(); }
    // Gives the signed turn from zero: a yaw read as 340 becomes -20, so the sign tells left from
    // right.
    static float signedDegrees(float eulerAngle) { return engine::deltaAngle(0, eulerAngle); }
};

}  // namespace

TEST_F(ZelkCarRotateTest, YawFollowsSteeringTimesRotateSpeed) {
    load({{"rotateSpeed", 160}});
    turn(0.5f, 4);
    // 0.5 x 160 / 16 is 5 degrees a call, 20 after four; the two calls at -1 below take off 10
    // each.
    EXPECT_NEAR(signedDegrees(w->get("Police").transform().eulerAngles().y), 0.5f * 160 * kFrame * 4, 1e-3f);
    EXPECT_NEAR(car->currentRotation, 0.5f * 160 * kFrame * 4, 1e-4f);
    turn(-1, 2);
    EXPECT_NEAR(signedDegrees(w->get("Police").transform().eulerAngles().y), 0, 1e-3f)
        << "two full-left frames undo it";
}

TEST_F(ZelkCarRotateTest, DriftPoseShowsOnlyAfterOneSecondOfUninterruptedHardTurning) {
    load();
    // Fifteen frames are 0.9375 s, one short of the delay. The sixteenth brings the timer to
    // exactly 1 s and poses the body in that same call.
    turn(0.8f, 15);
    EXPECT_FLOAT_EQ(car->driftTimer, 15 * kFrame);
    EXPECT_EQ(part("Base/Drift").localRotation(), kIdentity) << "the drift body is not touched before the delay";
    turn(0.8f, 1);
    EXPECT_FLOAT_EQ(car->driftTimer, 1.0f);
    const Vec3 e = engine::quatToEuler(part("Base/Drift").localRotation());
    EXPECT_GT(signedDegrees(e.y), 0.0f);
    EXPECT_LT(signedDegrees(e.y), 52.0f);
    EXPECT_GT(signedDegrees(e.z), 0.0f);
    // Fraction frame time x driftSmoothTime (5) of the way from identity toward (0, 52, 10).
    const Quat expected = engine::nlerp(kIdentity, engine::eulerToQuat({0, 52, 10}), kFrame * 5);
    // The fraction is 5 / 16 = 0.3125; comparing whole rotations checks all axes at once.
    EXPECT_LT(engine::angle(part("Base/Drift").localRotation(), expected), 1e-2f);
}

TEST_F(ZelkCarRotateTest, SteeringLeftSwingsTheDriftBodyTheOtherWay) {
    load();
    // The pose starts on the 16th call, so 15 of the 30 calls move the body; it eases toward the
    // limit without reaching it, hence the strict bounds.
    turn(-1, 30);
    const Vec3 e = engine::quatToEuler(part("Base/Drift").localRotation());
    EXPECT_LT(signedDegrees(e.y), 0.0f);
    EXPECT_GT(signedDegrees(e.y), -52.0f);
    EXPECT_LT(signedDegrees(e.z), 0.0f);
}

TEST_F(ZelkCarRotateTest, OneCallThatIsNotAHardTurnRestartsTheDriftCount) {
    // Exactly the threshold (0.5) is not a hard turn.
    for (float soft : {0.5f, -0.5f, 0.2f, 0.0f}) {
        SCOPED_TRACE(soft);
        load();
        turn(1, 10);
        // If the count only paused here, the ten earlier frames would let the pose appear after
        // six more; fifteen without a pose show that it went back to zero.
        turn(soft, 1);
        EXPECT_FLOAT_EQ(car->driftTimer, 0.0f);
        turn(1, 15);
        EXPECT_EQ(part("Base/Drift").localRotation(), kIdentity) << "15 frames after the restart: still no pose";
        turn(1, 1);
        EXPECT_NE(part("Base/Drift").localRotation(), kIdentity);
    }
}

TEST_F(ZelkCarRotateTest, DriftBodyReturnsTowardNeutralWhenTheHardTurnEnds) {
    load();
    turn(1, 40);
    const float posed = engine::angle(part("Base/Drift").localRotation(), kIdentity);
    // At 0.5 the turn is no longer hard, so this one call eases the body back and leaves 0.6875 of
    // its angle. The half-degree tolerance below allows for nlerp not moving the angle quite
    // evenly.
    turn(0.5f, 1);
    const float after = engine::angle(part("Base/Drift").localRotation(), kIdentity);
    EXPECT_LT(after, posed);
    EXPECT_NEAR(after, posed * (1 - kFrame * 5), 0.5f);
}

TEST_F(ZelkCarRotateTest, NoDriftPoseWhenTheDriftEffectIsOff) {
    Json fields = {{"driftEffectFlag", false}};
    load(fields);
    turn(1, 40);
    EXPECT_EQ(part("Base/Drift").localRotation(), kIdentity);
    // The timer stays at zero too, so the flag holds back the count and not just the pose.
    EXPECT_FLOAT_EQ(car->driftTimer, 0.0f);
}

TEST_F(ZelkCarRotateTest, BaseYawsTowardTheDriftAngleAndTheChassisLeans) {
    load({{"driftAngle", 40}, {"leanAngle", 16}});
    turn(1, 1);
    // Both ease by the frame time: 40 / 16 = 2.5 degrees of yaw and 16 / 16 = 1 degree of lean.
    EXPECT_NEAR(signedDegrees(part("Base").localEulerAngles().y), 40 * kFrame, 1e-3f);
    EXPECT_NEAR(signedDegrees(part("Base").localEulerAngles().x), 0, 1e-3f) << "no pitch from Rotate";
    EXPECT_NEAR(signedDegrees(part("Base/Chassis").localEulerAngles().z), 16 * kFrame, 1e-3f);
    turn(-1, 1);
    // The second call starts from 2.5 and heads for -40: 2.5 - 42.5 / 16 = -0.15625, just past the
    // centre.
    const float base = 40 * kFrame + (-40 - 40 * kFrame) * kFrame;
    EXPECT_NEAR(signedDegrees(part("Base").localEulerAngles().y), base, 1e-3f);
}

TEST_F(ZelkCarRotateTest, HurtCooldownShakesTheBase) {
    load();
    car->hurtDelayCount = 1;
    turn(0, 1);
    // No step lies between Rotate and this read, so it is the same time the shake was computed
    // from.
    const float t = static_cast<float>(w->rt().time().time);
    EXPECT_NEAR(signedDegrees(part("Base").localEulerAngles().y), std::sin(t * 50) * 50 * kFrame, 1e-2f);
}

TEST_F(ZelkCarRotateTest, WheelsSpinThreeHundredDegreesPerSecondAtSpeedTenAndTwoHundredInAHardTurn) {
    struct Row {
        float steering;
        float degreesPerSecond;
    };
    // The 0.5 rows sit on the hard-turn threshold and keep the full rate. One frame turns a wheel
    // 18.75 degrees at 300 and 12.5 at 200.
    for (Row row : {Row{0, 300}, Row{0.5f, 300}, Row{-0.5f, 300}, Row{0.6f, 200}, Row{-1, 200}}) {
        SCOPED_TRACE(row.steering);
        load();
        car->speed = 10;
        const Quat before0 = part("W0/WheelObject").localRotation();
        const Quat before1 = part("W1/WheelObject").localRotation();
        turn(row.steering, 1);
        const Quat spin = engine::angleAxis(row.degreesPerSecond * kFrame, {1, 0, 0});
        // Multiplying on the right spins the wheel about its own x axis. Steering yaws the parent
        // W0, so it does not show in this local rotation.
        EXPECT_LT(engine::angle(part("W0/WheelObject").localRotation(), before0 * spin), 1e-2f);
        EXPECT_LT(engine::angle(part("W1/WheelObject").localRotation(), before1 * spin), 1e-2f);
    }
}

TEST_F(ZelkCarRotateTest, WheelSpinUsesSpeedAloneNotTheMultiplier) {
    load();
    car->speed = 10;
    car->speedMultiplier = 3;
    turn(0, 1);
    // 18.75 degrees; with the multiplier counted it would be 56.25.
    EXPECT_NEAR(engine::angle(part("W0/WheelObject").localRotation(), kIdentity), 300 * kFrame, 1e-2f);
}

TEST_F(ZelkCarRotateTest, OnlyTheLeadingFrontWheelsSteer) {
    struct Row {
        int frontWheels;
        bool w0Steers, w1Steers;
    };
    // A count of 5 exceeds the two wheels checked here and must steer both, just as 2 does.
    for (Row row : {Row{0, false, false}, Row{1, true, false}, Row{2, true, true}, Row{5, true, true}}) {
        SCOPED_TRACE(row.frontWheels);
        load({{"frontWheels", row.frontWheels}, {"driftAngle", 50}});
        turn(1, 1);
        // Toward driftAngle x v at 10 x frame time: 50 x 0.625.
        const float steered = 50 * 10 * kFrame;
        EXPECT_NEAR(signedDegrees(part("W0").localEulerAngles().y), row.w0Steers ? steered : 0, 1e-3f);
        EXPECT_NEAR(signedDegrees(part("W1").localEulerAngles().y), row.w1Steers ? steered : 0, 1e-3f);
    }
}

TEST_F(ZelkCarRotateTest, AWheelWithoutWheelObjectIsATemplateErrorNotACrash) {
    w = std::make_unique<TestWorld>(1, kFrame);
    Json police = car_scene::car("Police");
    // Empties one wheel's child list but keeps the wheel itself. The scene is built by hand
    // because load only takes field values.
    police["children"][1]["children"] = Json::array();
    w->loadJson(car_scene::scene({police}));
    w->step(1);
    car = w->get("Police").getComponent<ZelkCar>();
    EXPECT_THROW(car->Rotate(1), engine::MissingPart) << "the frame dispatcher logs it with the object's path";
}

TEST_F(ZelkCarRotateTest, AnimatorPlaysSkidOnlyOnceTheDriftPoseShowsAndMoveOtherwise) {
    w = std::make_unique<TestWorld>(1, kFrame);
    Json police = car_scene::car("Police");
    police["components"].push_back({{"type", "Animator"},
                                    {"defaultState", "Move"},
                                    {"states", Json::array({{{"name", "Move"}}, {{"name", "Skid"}}})}});
    w->loadJson(car_scene::scene({police}));
    car = w->get("Police").getComponent<ZelkCar>();
    w->step(1);
    auto* animator = w->get("Police").getComponent<engine::Animator>();
    // Ends the test if the car holds a different animator, because the state checks below would
    // then say nothing about Rotate.
    ASSERT_EQ(car->thisAnimator.get(), animator);
    turn(1, 15);
    EXPECT_EQ(animator->currentStateName(), "Move");
    turn(1, 1);
    EXPECT_EQ(animator->currentStateName(), "Skid");
    turn(0.5f, 1);
    EXPECT_EQ(animator->currentStateName(), "Move");
}
