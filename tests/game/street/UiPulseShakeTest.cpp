/*
 * Checks the tweens that pulse a button's scale and shake a panel's position, by loading one
 * object with one component and sampling its transform frame by frame. The pulse tests follow the
 * two legs of 0.5 s, up to 1.2 and back to 1, through looping, changed time scales, reset and
 * disabling. The shake tests build on the same fixture and also ask the tween service how many
 * tweens are running, since a leftover tween may not show in the position.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/street/ScaleTweenManager.hpp"
#include "game/street/ShakeTweenManager.hpp"
#include "support/TestWorld.hpp"

using Quorvath::ScaleTweenManager;
using Quorvath::ShakeTweenManager;
using testing_support::TestWorld;

namespace {

// Frames of 0.01 s so the legs' ends fall on whole frames.
struct PulseTest : ::testing::Test {
    TestWorld w{1, 0.01f};

    // The extra fields are pasted right behind the type entry, so a non-empty string has to begin
    // with a comma, as in , "loop": true.
    ScaleTweenManager& pulse(const std::string& fields = "") {
        w.loadJson(R"({"objects": [{"name": "Button", "components": [{"type": "ScaleTweenManager")" + fields + "}]}]}");
        return *w.get("Button").getComponent<ScaleTweenManager>();
    }
    float scale() { return w.get("Button").transform().localScale().x; }
    // The largest scale seen over `seconds`.
    float peakOver(double seconds) {
        float peak = scale();
        // Adding 0.5 before the cast rounds to the nearest frame. A quotient of 49.999 for 0.5 s
        // would otherwise be cut to 49 frames.
        const int frames = static_cast<int>(seconds / 0.01 + 0.5);
        for (int i = 0; i < frames; ++i) {
            w.step(1);
            // Sampled after every frame, because an overshoot lies between the ends of a leg and
            // would be missed by looking only at the end.
            peak = std::max(peak, scale());
        }
        return peak;
    }
};

struct ShakeTest : PulseTest {
    ShakeTweenManager& shake(const std::string& fields = "") {
        // The panel starts away from the origin, so a shake that returned to zero instead of its
        // starting point would be noticed.
        w.loadJson(
            R"({"objects": [{"name": "Panel", "position": [5, 2, 0], "components": [{"type": "ShakeTweenManager")" +
            fields + "}]}]}");
        return *w.get("Panel").getComponent<ShakeTweenManager>();
    }
    engine::TweenManager& tweens() { return *w.rt().service<engine::TweenManager>(); }
};

}  // namespace

TEST_F(PulseTest, OnePulseOvershootsOnTheWayToItsPeakAndComesBack) {
    pulse();
    const float peak = peakOver(0.5);
    EXPECT_GT(peak, 1.2f) << "ease-out back overshoots";
    EXPECT_NEAR(scale(), 1.2f, 1e-4f) << "at 0.5 s the first leg ends on the peak";
    w.run(0.5);
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    w.run(1);
    EXPECT_NEAR(scale(), 1.0f, 1e-4f) << "once only";
}

TEST_F(PulseTest, ALoopingPulseAlternatesForever) {
    pulse(R"(, "loop": true)");
    w.run(0.5);
    EXPECT_NEAR(scale(), 1.2f, 0.005f);
    // This stops at 0.99 s, one frame before the second leg ends, hence the wider tolerance of
    // 0.02.
    w.run(0.49);
    EXPECT_NEAR(scale(), 1.0f, 0.02f) << "back down after the second leg";
    w.run(0.5);
    EXPECT_NEAR(scale(), 1.2f, 0.005f) << "and up again";
    w.run(10);
    // After more than 11 s a finite pulse would be over, so a tween still running shows that the
    // loop has no end.
    EXPECT_TRUE(w.rt().service<engine::TweenManager>()->isTweening(w.get("Button")));
}

TEST_F(PulseTest, TheTimeScaleStretchesALegAndZeroHoldsIt) {
    pulse();
    // The tween has to exist before the clock is slowed. This frame counts as 0.01 s of the leg.
    w.step(1);  // started
    w.rt().setTimeScale(0.1f);
    w.run(0.5);
    EXPECT_LT(scale(), 1.2f) << "only 0.05 s of game time have passed";
    // 4.9 s of real time at scale 0.1 give 0.49 s of game time, and with the first frame the leg
    // reaches its 0.5 s.
    w.run(4.4);
    EXPECT_NEAR(scale(), 1.2f, 0.01f) << "a 0.5 s leg takes 5 s of real time (0.01 s of it ran at scale 1)";
    w.rt().setTimeScale(0);
    const float held = scale();
    w.run(2);
    EXPECT_FLOAT_EQ(scale(), held);
}

TEST_F(PulseTest, ResetDuringTheFirstLegRestoresTheSizeAtOnceAndForGood) {
    ScaleTweenManager& p = pulse();
    // 0.2 s is well inside the first leg, so the second leg has not begun when the reset comes.
    w.run(0.2);
    ASSERT_GT(scale(), 1.0f);
    p.ResetScaleTween();
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FALSE(p.enabled());
    w.run(1.5);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "no scale back is left to run";
    p.setEnabled(true);
    w.run(1);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "enabling again starts nothing";
}

TEST_F(PulseTest, DisabledBeforeItStartsItNeverPulsesDisabledAfterItKeepsPulsing) {
    ScaleTweenManager& early = pulse();
    // No frame has run yet, so the component is switched off before its start could begin the
    // tween.
    early.setEnabled(false);
    w.run(0.5);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    // A separate world gives the second case a component that has not started yet, untouched by
    // the first case.
    TestWorld other{1, 0.01f};
    other.loadJson(R"({"objects": [{"name": "Button", "components": [{"type": "ScaleTweenManager"}]}]})");
    // Here the start runs first, so disabling comes after the tween was handed to the tween
    // service.
    other.step(1);
    other.get("Button").getComponent<ScaleTweenManager>()->setEnabled(false);
    other.run(0.3);
    EXPECT_GT(other.get("Button").transform().localScale().x, 1.0f);
}

TEST_F(ShakeTest, ShakesAlongXAndBackToWhereItStarted) {
    shake(R"(, "loopCount": 1)");
    float farthest = 5;
    // 30 frames are 0.3 s, a little more than the 0.25 s of one out-and-back, so the panel is at
    // rest again after the loop.
    for (int i = 0; i < 30; ++i) {
        w.step(1);
        farthest = std::max(farthest, w.get("Panel").transform().localPosition().x);
        EXPECT_FLOAT_EQ(w.get("Panel").transform().localPosition().y, 2.0f) << "x only";
    }
    EXPECT_GT(farthest, 5.0f);
    EXPECT_NEAR(w.get("Panel").transform().localPosition().x, 5.0f, 1e-3f) << "one out-and-back of 0.125 s each";
}

TEST_F(ShakeTest, PlayingTwiceLeavesOneShakeRunning) {
    ShakeTweenManager& s = shake();
    w.step(2);
    const int first = s.tweenId;
    s.PlayShake();
    s.PlayShake();
    EXPECT_NE(s.tweenId, first);
    // The count covers the whole tween service, so the earlier shakes must have been cancelled and
    // not just forgotten.
    EXPECT_EQ(tweens().count(), 1);
    EXPECT_TRUE(tweens().isTweening(s.tweenId));
}

TEST_F(ShakeTest, ResetRestoresThePositionAndStopsTheShake) {
    ShakeTweenManager& s = shake(R"(, "shakeXOnly": false)");
    // 0.05 s lies within the first leg of 0.125 s, so the panel is away from its starting point
    // when it is reset.
    w.run(0.05);
    EXPECT_NE(w.get("Panel").transform().localPosition().y, 2.0f) << "the diagonal moves y too";
    s.ResetShakeTween();
    EXPECT_EQ(w.get("Panel").transform().localPosition(), engine::Vec3(5, 2, 0));
    EXPECT_FALSE(s.enabled());
    EXPECT_EQ(tweens().count(), 0);
}
