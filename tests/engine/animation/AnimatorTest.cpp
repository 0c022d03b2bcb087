// The state player: states by name, normalised time, speed, loops, parameters and bad names.
#include <gtest/gtest.h>

#include "engine/animation/Animator.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Checks the state player, which tracks a current state and a normalised time from 0 to 1 rather
// than posing anything. SetUp loads a car with three states from scene data: Move loops over 1 s,
// Skid runs at double speed, and Spawn lasts 2 s without looping. It also steps one frame, so time
// has already advanced when a test body begins. The tests switch states by name, run the world and
// read back the name, time and length.
struct AnimatorTest : ::testing::Test {
    TestWorld w;
    Animator* animator = nullptr;
    void SetUp() override {
        w.loadJson(R"({"objects": [{"name": "Car", "components": [{"type": "Animator", "defaultState": "Move",
            "states": [{"name": "Move", "length": 1}, {"name": "Skid", "length": 0.5, "speed": 2},
                       {"name": "Spawn", "length": 2, "loop": false}]}]}]})");
        animator = w.get("Car").getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        w.step();
    }
};
}  // namespace

TEST_F(AnimatorTest, StartsInItsDefaultStateAndAdvancesOnGameTime) {
    EXPECT_EQ(animator->currentStateName(), "Move");
    w.run(0.5);
    // The extra 1/60 is the frame already stepped in SetUp; Move is 1 s long, so seconds and
    // normalised time agree.
    EXPECT_NEAR(animator->currentNormalizedTime(), 0.5f + 1.0f / 60, 0.01f);
    w.rt().setTimeScale(0);
    const float held = animator->currentNormalizedTime();
    w.run(1);
    EXPECT_EQ(animator->currentNormalizedTime(), held);
}

TEST_F(AnimatorTest, PlayingTheSameStateKeepsItsTimeAndAnExplicitTimeRestartsIt) {
    w.run(0.5);
    // Without a time argument, playing the current state again is accepted but does not rewind it.
    ASSERT_TRUE(animator->play("Move"));
    EXPECT_GT(animator->currentNormalizedTime(), 0.4f);
    ASSERT_TRUE(animator->play("Move", 0, 0));
    EXPECT_EQ(animator->currentNormalizedTime(), 0);
    // Layer -1 is accepted as well as 0, and the third argument is the normalised time to start
    // from.
    ASSERT_TRUE(animator->play("Spawn", -1, 0.5f));
    EXPECT_EQ(animator->currentNormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, StateSpeedAndAnimatorSpeedScaleTheLength) {
    animator->play("Skid");
    // The reported length includes the state's speed: 0.5 / 2 = 0.25 s.
    EXPECT_FLOAT_EQ(animator->currentStateLength(), 0.25f);
    animator->speed = 0.5f;
    // 15 frames are 0.25 s; at animator speed 0.5 that counts as 0.125 s, half of Skid's 0.25 s.
    w.step(15);
    EXPECT_NEAR(animator->currentNormalizedTime(), 0.5f, 0.01f) << "a quarter second at half speed";
}

TEST_F(AnimatorTest, LoopingStatesWrapAndOthersHoldAtTheirEnd) {
    // 1.25 s carries Move past its end, so a value below 1 shows that it wrapped.
    w.run(1.25);
    EXPECT_LT(animator->currentNormalizedTime(), 1);
    animator->play("Spawn", 0, 0);
    // Spawn needs 2 s and gets 3; the time must stop at exactly 1.
    w.run(3);
    EXPECT_EQ(animator->currentNormalizedTime(), 1);
    EXPECT_FLOAT_EQ(animator->currentStateLength(), 2);
}

TEST_F(AnimatorTest, UnscaledModeAdvancesWhileTheGameIsPaused) {
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->play("Spawn", 0, 0);
    w.rt().setTimeScale(0);
    // One real second of Spawn's two gives 0.5 although game time stands still.
    w.run(1);
    EXPECT_NEAR(animator->currentNormalizedTime(), 0.5f, 0.01f);
}

TEST_F(AnimatorTest, UnknownStateOrLayerLogsAWarningAndChangesNothing) {
    EXPECT_FALSE(animator->play("Flying Back Death"));
    // Skid exists, but layer 2 does not, so this is refused too and adds the second warning.
    EXPECT_FALSE(animator->play("Skid", 2));
    EXPECT_EQ(w.log().count(LogLevel::Warning), 2);
    EXPECT_TRUE(w.log().contains(LogLevel::Warning, "Flying Back Death"));
    EXPECT_EQ(animator->currentStateName(), "Move");
}

TEST_F(AnimatorTest, ParametersAndTriggersAreKeptForTheGame) {
    animator->setBool("Drift", true);
    animator->setFloat("Speed", 2.5f);
    animator->setInteger("Lane", 3);
    animator->setTrigger("Close");
    EXPECT_TRUE(animator->getBool("Drift"));
    // A parameter that was never set reads as false.
    EXPECT_FALSE(animator->getBool("Unset"));
    EXPECT_EQ(animator->getFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->getInteger("Lane"), 3);
    EXPECT_TRUE(animator->isTriggerSet("Close"));
    animator->resetTrigger("Close");
    EXPECT_FALSE(animator->isTriggerSet("Close"));
    animator->applyRootMotion = false;
    EXPECT_FALSE(animator->applyRootMotion);
}

TEST(AnimatorDefaults, WithoutStatesNothingPlaysAndAnUnknownDefaultFallsBackToTheFirst) {
    TestWorld w;
    auto& empty = w.rt().createObject("Empty").addComponent<Animator>();
    auto& odd = w.rt().createObject("Odd").addComponent<Animator>();
    odd.states = {AnimatorState{"Idle", 1, 1, true}};
    // No state has this name, so the first in the list is taken and the warning names the one not
    // found.
    odd.defaultState = "Walk";
    w.step();
    EXPECT_EQ(empty.currentStateName(), "");
    EXPECT_EQ(empty.currentStateLength(), 0);
    EXPECT_EQ(odd.currentStateName(), "Idle");
    EXPECT_TRUE(w.log().contains(LogLevel::Warning, "Walk"));
}
