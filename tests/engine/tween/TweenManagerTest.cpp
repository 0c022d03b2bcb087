// Tweens on game and real time: eases, delays, ping-pong legs, callbacks and cancelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
// The world is declared first because the members after it are references into it, and members are
// initialised in declaration order. countCompletion captures this, so every tween given it adds to
// the same counter.
struct TweenManagerTest : ::testing::Test {
    TestWorld w;
    TweenManager& tweens = *w.rt().service<TweenManager>();
    SceneObject& o = w.rt().createObject("Panel");
    SceneObject& other = w.rt().createObject("Other");
    int completions = 0;
    std::function<void()> countCompletion = [this] { ++completions; };
};
}  // namespace

TEST_F(TweenManagerTest, EaseOutBackScaleOvershootsThenEndsExactlyOnTarget) {
    o.transform().setLocalScale(Vec3(0));
    tweens.scale(o, Vec3(1.2f), 0.6f).ease("easeOutBack").onComplete(countCompletion);
    float highest = 0;
    // A step is 1/60 s, so 0.6 s takes exactly 36 steps. Sampling after each one catches the
    // overshoot, which a single check at the end would miss.
    for (int i = 0; i < 36; ++i) {
        w.step();
        highest = std::max(highest, o.transform().localScale().x);
    }
    // OutBack rises about 10 percent past its target, here to about 1.32, so 1.25 is a bound that
    // a curve without overshoot can't reach.
    EXPECT_GT(highest, 1.2f + 0.05f);
    EXPECT_EQ(o.transform().localScale(), Vec3(1.2f));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens.isTweening(o));
    // One more second shows that an ended tween neither writes the scale again nor completes
    // twice.
    w.run(1);
    EXPECT_EQ(o.transform().localScale(), Vec3(1.2f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, RealTimeTweenEndsOnTimeAtTimeScaleZeroWhileGameTimeOneStandsStill) {
    w.rt().setTimeScale(0);
    tweens.moveX(o, 10, 0.5f).realTime().onComplete(countCompletion);
    tweens.moveX(other, 10, 0.5f);
    // 0.5 s is 30 steps, so after 29 the tween must still be short of its target, and the next
    // step must end it exactly.
    w.step(29);
    EXPECT_LT(o.transform().position().x, 10);
    EXPECT_EQ(completions, 0);
    w.step();
    EXPECT_EQ(o.transform().position().x, 10);
    EXPECT_EQ(completions, 1);
    w.run(2);
    EXPECT_EQ(other.transform().position().x, 0) << "game time does not pass at time scale 0";
    EXPECT_TRUE(tweens.isTweening(other));
}

TEST_F(TweenManagerTest, GameTimeTweenFollowsTheTimeScale) {
    w.rt().setTimeScale(0.5f);
    tweens.moveX(o, 10, 0.5f).onComplete(countCompletion);
    // At time scale 0.5 this is 0.25 s of game time, half of the tween, so x is 5 of 10.
    w.run(0.5);
    EXPECT_NEAR(o.transform().position().x, 5, 0.01f);
    w.run(0.5);
    EXPECT_EQ(o.transform().position().x, 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, PingPongOfTwoLegsComesBackToItsStartAndStops) {
    // The argument counts legs of 0.5 s each: out to 2, then back to 1. Completion comes once,
    // after the last leg, not after each.
    tweens.scale(o, Vec3(2), 0.5f).ease(Ease::OutBack).pingPong(2).onComplete(countCompletion);
    w.run(0.5);
    EXPECT_NEAR(o.transform().localScale().x, 2, 1e-4f) << "the first leg ends on the target";
    w.run(0.25);
    // The way back retraces the curve in reverse: halfway, OutBack is about 1.088, which puts the
    // scale near 2.09. A fresh OutBack from 2 down to 1 would already be near 0.91 here and fail
    // the lower bound.
    EXPECT_GT(o.transform().localScale().x, 1.0f);
    EXPECT_LT(o.transform().localScale().x, 2.2f);
    w.run(0.25);
    EXPECT_EQ(o.transform().localScale(), Vec3(1));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens.isTweening(o));
    w.run(1);
    EXPECT_EQ(o.transform().localScale(), Vec3(1));
}

TEST_F(TweenManagerTest, EndlessPingPongKeepsGoingWithoutCompletion) {
    // A count of -1 means no last leg, so there is no moment at which completion could be called.
    auto h = tweens.moveLocalX(o, 4, 0.5f).pingPong(-1).onComplete(countCompletion);
    w.run(10);
    EXPECT_TRUE(h.running());
    EXPECT_EQ(completions, 0);
    // Ten seconds are 20 legs, which brings x back to 0; a quarter second later the next leg is
    // halfway to 4.
    w.run(0.25);
    EXPECT_NEAR(o.transform().localPosition().x, 2, 0.1f);
}

TEST_F(TweenManagerTest, CancelByObjectStopsItsTweensWithoutCompletion) {
    tweens.scale(o, Vec3(3), 1).onComplete(countCompletion);
    tweens.move(o, Vec3(0, 5, 0), 1).onComplete(countCompletion);
    tweens.delayedCall(o, 0.5f, countCompletion);
    tweens.scale(other, Vec3(3), 1).onComplete(countCompletion);
    // This is just long enough for the delayed call to run, so two of the three entries on this
    // object are left to cancel and completions is already 1.
    w.run(0.5);
    const Vec3 scaleAtCancel = o.transform().localScale();
    EXPECT_EQ(tweens.cancel(o), 2) << "the delayed call had already run";
    EXPECT_EQ(completions, 1);
    w.run(1);
    EXPECT_EQ(o.transform().localScale(), scaleAtCancel);
    EXPECT_EQ(completions, 2) << "only the other object's tween completed";
    EXPECT_EQ(other.transform().localScale(), Vec3(3));
}

TEST_F(TweenManagerTest, CancelByIdStopsOnlyThatTween) {
    auto shake = tweens.moveLocalX(o, 10, 0.125f).ease("punch").pingPong();
    tweens.scale(o, Vec3(2), 0.5f).onComplete(countCompletion);
    w.run(0.1);
    // Cancelling by id returns whether a running tween was stopped, while cancelling by object
    // returns how many were. An id that was never handed out gives false as well.
    EXPECT_TRUE(tweens.cancel(shake.id()));
    EXPECT_FALSE(tweens.cancel(shake.id())) << "an ended tween cancels nothing";
    EXPECT_FALSE(tweens.cancel(12345));
    w.run(0.5);
    EXPECT_FALSE(shake.running());
    EXPECT_EQ(o.transform().localScale(), Vec3(2));
    EXPECT_EQ(completions, 1);
}

// Punch ends at 0, so each leg finishes at the start value 3 and not at the target 13. Four legs
// of 0.125 s make 30 steps, and the loop adds one to spare because a single leg is 7.5 steps.
TEST_F(TweenManagerTest, PunchShakeDartsOutAndSettlesBackAtItsStart) {
    o.transform().setLocalPosition(Vec3(3, 0, 0));
    tweens.moveLocalX(o, 13, 0.125f).ease("punch").pingPong(4).onComplete(countCompletion);
    float farthest = 3;
    for (int i = 0; i < 31; ++i) {
        w.step();
        farthest = std::max(farthest, o.transform().localPosition().x);
    }
    // The bound stays below 13 since steps only sample the curve and can miss its exact peak.
    EXPECT_GT(farthest, 10);
    EXPECT_EQ(o.transform().localPosition().x, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    tweens.moveX(o, 10, 0.5f).delay(0.5f);
    w.run(0.25);
    // Moves the object while the delay is still running. The tween must start from this 4: a
    // quarter second after the delay it is halfway to 10, at 7. A start value read at creation
    // would give 5.
    o.transform().setPosition(Vec3(4, 1, 0));
    w.run(0.25);
    EXPECT_NEAR(o.transform().position().x, 4, 0.2f);
    w.run(0.25);
    EXPECT_NEAR(o.transform().position().x, 7, 0.2f);
    EXPECT_EQ(o.transform().position().y, 1) << "move x leaves y alone";
    w.run(0.3);
    EXPECT_EQ(o.transform().position().x, 10);
}

TEST_F(TweenManagerTest, ChainedCompletionScalesBackLikeASinglePulse) {
    // The second tween is added to the same object from inside the first one's completion, so the
    // manager has to accept new tweens while it is finishing one.
    tweens.scale(o, Vec3(1.2f), 0.5f).ease("easeOutBack").onComplete([&] {
        tweens.scale(o, Vec3(1), 0.5f).ease("easeOutBack").onComplete(countCompletion);
    });
    w.run(0.5);
    EXPECT_EQ(o.transform().localScale(), Vec3(1.2f));
    // Slightly more than 0.5 s, which leaves a few steps to spare for the second tween.
    w.run(0.55);
    EXPECT_EQ(o.transform().localScale(), Vec3(1));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, ValueTweenHandsEveryStepToItsUpdate) {
    std::vector<float> seen;
    tweens.value(0, 1, 0.5f, [&](float v) { seen.push_back(v); }).onComplete(countCompletion);
    w.run(1);
    // 0.5 s gives 30 updates, one for each step including the last. The run lasts twice as long,
    // so the exact count also shows that updates stop at the end.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, AlphaTweenFadesEveryColourOfTheObjectKeepingItsTint) {
    auto& image = o.addComponent<Image>();
    auto& text = o.addComponent<Text>();
    image.color = Color{1, 0.5f, 0.25f, 0};
    text.color = Color{0, 1, 0, 0};
    // One tween drives the alpha of both the Image and the Text. InOutQuad passes 0.5 at half
    // time, and red, green and blue must come out unchanged.
    tweens.alpha(o, 1, 0.5f).ease("easeInOutQuad");
    w.run(0.25);
    EXPECT_NEAR(image.color.a, 0.5f, 0.05f);
    w.run(0.3);
    EXPECT_EQ(image.color, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(text.color, (Color{0, 1, 0, 1}));
}

TEST_F(TweenManagerTest, DelayedCallsRunOnGameTimeOrRealTime) {
    int gameCalls = 0, realCalls = 0;
    tweens.delayedCall(0.5f, [&] { ++gameCalls; });
    tweens.delayedCall(0.5f, [&] { ++realCalls; }).realTime();
    // Set after both calls were scheduled. The game-time call is held, not dropped: it still needs
    // its 0.5 s once the scale is back at 1.
    w.rt().setTimeScale(0);
    w.run(1);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    w.rt().setTimeScale(1);
    w.run(0.5);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenManagerTest, TweenOfADestroyedObjectEndsSilently) {
    tweens.scale(o, Vec3(2), 1).onComplete(countCompletion);
    // This tween doesn't change the object at all, but it was started for it and so has to end
    // with it.
    tweens.value(o, 0, 1, 1, [&](float) {}).onComplete(countCompletion);
    w.run(0.25);
    w.rt().destroy(o);
    w.run(2);
    // Both tweens are dropped without completion and without an error line, although neither had
    // run its full second.
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

TEST_F(TweenManagerTest, EmptyEasingNameLogsAnErrorAndTweensLinearly) {
    tweens.moveX(o, 10, 1).ease("");
    // The error is logged by the ease call itself, before any step has run.
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "easing"));
    w.run(0.5);
    EXPECT_NEAR(o.transform().position().x, 5, 0.01f);
}

TEST_F(TweenManagerTest, BrokenDurationOrDelayIsRefusedAndTheTweenEndsAtOnce) {
    tweens.moveX(o, 10, std::nanf("")).delay(-1).onComplete(countCompletion);
    // One error for the NaN duration and one for the negative delay. With both refused, the next
    // step puts the tween on its target and completes it.
    EXPECT_EQ(w.log().count(LogLevel::Error), 2);
    w.step();
    EXPECT_EQ(o.transform().position().x, 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, FailingCallbackIsLoggedAndEndsOnlyItsTween) {
    tweens.value(0, 1, 1, [](float) { throw std::runtime_error("label gone"); });
    tweens.scale(o, Vec3(2), 0.5f).onComplete(countCompletion);
    w.run(0.6);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "label gone"));
    EXPECT_EQ(completions, 1);
    // Only 0.6 s of the failing tween's 1 s has passed, so a count of 0 shows that the exception
    // removed it, while the scale tween beside it completed normally.
    EXPECT_EQ(tweens.count(), 0);
}
